// Feeds the native ad views of the game's own templates arbitrary descriptions through the real
// receiver and frame, then taps every button the views offer and answers their picture downloads
// with fuzzed bytes (the download component is a stub put in at the link: nothing leaves the
// process). It stops when a view shows an ad without reporting it; sanitizers catch the rest.
//
// Input: [answer kind: 1 byte] [picture length: 2 bytes, little-endian] [picture bytes]
// [description]. The answer kind picks what every picture download gets: the picture bytes, an
// HTTP error or a network error.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/net/http_download.h"
#include "engine/platform/host_link.h"
#include "host/ad_canvas_icon_info.h"
#include "host/ad_canvas_info.h"
#include "host/client_ide_message.h"

namespace engine {
extern HttpResult NativeAdFuzzAnswer;
}

namespace {

using deckhand::ADCanvasIconInfo;
using deckhand::ADCanvasInfo;

void Setup() {
  engine::Log::SetConsoleEnabled(false);
  engine::Resources::SetAssetsDir(DECKHAND_FUZZ_GAME_ASSETS);
  engine::World::Reset();
  engine::SceneManager::Reset();
  engine::HostLinkSystem::InstallInto(engine::World::Instance());
  engine::GameObject* receiver = engine::World::Instance().CreateGameObject("Receiver");
  engine::World::Instance().DontDestroyOnLoad(receiver);
  receiver->AddComponent<deckhand::ClientIdeMessage>();
  engine::Resources::Instantiate("UI/ADCanvas");
  engine::Resources::Instantiate("UI/ADCanvasIcon");
  engine::World::Instance().Frame(1.0f / 60);
  if (!ADCanvasInfo::Instance() || !ADCanvasIconInfo::Instance()) {
    std::fprintf(stderr, "the ad templates did not load\n");
    std::abort();
  }
}

// How many times `command` was sent since the link's command number `from`.
std::size_t CountSince(const char* command, std::size_t from) {
  const auto& sent = engine::Host::Link().sent();
  std::size_t n = 0;
  for (std::size_t i = from; i < sent.size(); ++i) n += sent[i].command == command;
  return n;
}

bool Shown(const engine::Handle<engine::GameObject>& o) { return o && o->activeSelf(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (Setup(), true);
  (void)ready;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  if (input.size() < 3) return 0;
  std::uint8_t kind = static_cast<std::uint8_t>(input[0]);
  std::size_t length = static_cast<std::uint8_t>(input[1]) | (static_cast<std::size_t>(static_cast<std::uint8_t>(input[2])) << 8);
  input.remove_prefix(3);
  std::string_view picture = input.substr(0, length);
  std::string_view description = input.substr(picture.size());

  engine::HttpResult& answer = engine::NativeAdFuzzAnswer;
  answer = {};
  switch (kind % 3) {
    case 0:
      answer.status = engine::HttpResult::Status::Ok;
      answer.httpCode = 200;
      answer.body.assign(picture);
      break;
    case 1:
      answer.status = engine::HttpResult::Status::HttpError;
      answer.httpCode = 404;
      answer.error = "HTTP 404";
      break;
    default:
      answer.status = engine::HttpResult::Status::NetworkError;
      answer.error = std::string(picture.substr(0, 64));
  }

  ADCanvasInfo* full = ADCanvasInfo::Instance();
  ADCanvasIconInfo* icon = ADCanvasIconInfo::Instance();
  full->onCallNativeClose();
  icon->onCallNativeClose();
  const std::size_t mark = engine::Host::Link().sent().size();
  engine::Host::Link().Enqueue({"callNaviteData", std::string(description)});
  engine::Host::Link().Enqueue({"callIconNaviteData", std::string(description)});
  engine::World::Instance().Frame(1.0f / 60);
  if (Shown(full->NativeAd) != (CountSince("reportAdShow", mark) == 1) ||
      (Shown(icon->Icon_NativeAd) || Shown(icon->Icon_miniAD)) != (CountSince("icon_reportAdShow", mark) == 1)) {
    std::fprintf(stderr, "an ad was shown without its report, or reported without showing\n");
    std::abort();
  }
  // The pictures arrive, then every button is pressed.
  engine::World::Instance().Frame(1.0f / 60);
  full->clickNativeBtn();
  full->onNativeDownload();
  full->clickNativeCloseBg();
  full->clickNativeTextGroup();
  icon->clickNativeBtn();
  icon->clickNativeCloseBg();
  icon->clickNativeTextGroup();
  engine::Host::Link().Enqueue({"IconSetActive", "true"});
  engine::World::Instance().Frame(1.0f / 60);
  full->onNativeClose();
  icon->onNativeClose();
  return 0;
}
