// Feeds the host receiver arbitrary messages through the real link and frame, with a request of
// every kind waiting, and stops at the first request answered twice. Sanitizers catch the rest.
//
// Input: NUL-separated parts, read as method, payload, method, payload, ... (at most 8 messages).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/platform/host_link.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "host/ad_mask_view.h"
#include "host/base64.h"
#include "host/client_ide_message.h"
#include "host/native_ad_view.h"
#include "host/privacy_policy_entry.h"
#include "host/q_operate_function.h"

namespace {

using deckhand::ClientIdeMessage;

// A view that reads everything it is handed, so that a bad record shows up as a fault.
struct ReadingAdView : engine::Component, deckhand::NativeAdView {
  Placement where = Placement::Full;
  std::size_t seen = 0;
  Placement placement() const override { return where; }
  void showNativeAD(const deckhand::VantorNaviteAdData& ad) override {
    for (const auto& item : ad.adList) {
      seen += item.adId.size() + item.title.size() + item.imgUrlList.size();
      for (const auto& url : item.imgUrlList) seen += url.size();
    }
    seen += ad.icon.horizontal.size() + static_cast<std::size_t>(ad.config.closeBtnWidth != 0);
  }
  void onCallNativeClose() override { ++seen; }
  void SetGroupActive(bool active) override { seen += active; }
};

struct Mask : engine::Component, deckhand::AdMaskView {
  void Show(const std::string& val) override { last = val.size(); }
  std::size_t last = 0;
};

struct Privacy : engine::Component, deckhand::PrivacyPolicyEntry {};

engine::GameObject* Kept(const char* name) {
  engine::GameObject* g = engine::World::Instance().CreateGameObject(name);
  engine::World::Instance().DontDestroyOnLoad(g);
  return g;
}

// A 2x2 PNG for the built-in picture slots.
engine::Sprite BuiltInPicture() {
  const char* png =
      "iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAYAAABytg0kAAAAEUlEQVR4nGP438DwH4QZYAwAWsoJ+e+uaqEAAAAASUVORK5CYII=";
  std::vector<std::uint8_t> bytes;
  deckhand::Base64::Decode(png, 1 << 20, bytes);
  return engine::Sprites::FromBytes(bytes.data(), bytes.size(), "built-in");
}

engine::GameObject* operations = nullptr;

ClientIdeMessage* Setup() {
  engine::Log::SetConsoleEnabled(false);
  engine::Resources::SetAssetsDir(DECKHAND_FUZZ_ASSETS);
  engine::World::Reset();
  engine::SceneManager::Reset();
  engine::HostLinkSystem::InstallInto(engine::World::Instance());

  auto* receiver = Kept("Receiver")->AddComponent<ClientIdeMessage>();
  receiver->customizeImgArr = {BuiltInPicture(), engine::Sprite{}};
  auto* camera = Kept("Main Camera");
  camera->tag = "MainCamera";
  camera->AddComponent<engine::Camera>();
  auto* canvas = Kept("Canvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::CanvasScaler>();
  Kept("Full ad")->AddComponent<ReadingAdView>();
  Kept("Icon ad")->AddComponent<ReadingAdView>()->where = deckhand::NativeAdView::Placement::Icon;
  Kept("Mask")->AddComponent<Mask>();
  Kept("Privacy")->AddComponent<Privacy>();
  operations = Kept("Operations");
  auto* op = operations->AddComponent<deckhand::QOperateFunction>();
  op->LBR = "Prefabs/Operation";
  op->RP = "Prefabs/Missing";
  engine::World::Instance().Frame(1.0f / 60);
  return receiver;
}

// Each waiting request counts its answers; a second one is the fault this target looks for.
std::shared_ptr<int> Counter(std::vector<std::shared_ptr<int>>& all) {
  auto count = std::make_shared<int>(0);
  all.push_back(count);
  return count;
}

void Answered(const std::shared_ptr<int>& count, const char* kind) {
  if (++*count > 1) {
    std::fprintf(stderr, "a %s request was answered twice\n", kind);
    std::abort();
  }
}

void ArmRequests(ClientIdeMessage& r, std::vector<std::shared_ptr<int>>& counters) {
  auto video = Counter(counters);
  r.Action = [video](bool) { Answered(video, "video"); };
  r.ActionIMG.clear();
  r.ActionCh.clear();
  for (int i = 0; i < 2; ++i) {
    auto picture = Counter(counters);
    r.ActionIMG.push_back([picture](const engine::Sprite&) { Answered(picture, "picture"); });
    auto channel = Counter(counters);
    r.ActionCh.push_back([channel](const deckhand::ChannelObj& c) {
      Answered(channel, "channel");
      // Touch the record as a panel would.
      volatile std::size_t n = c.mail.size() + c.entranceArr.size() + c.SCIauthor.size();
      (void)n;
    });
  }
  auto text = Counter(counters);
  r.ActionString = [text](const std::string&) { Answered(text, "privacy text"); };
  auto paths = Counter(counters);
  r.ActionAb = [paths](const std::vector<std::string>&) { Answered(paths, "paths"); };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ClientIdeMessage* receiver = Setup();
  if (ClientIdeMessage::Instance() != receiver) {
    std::fprintf(stderr, "the receiver was lost\n");
    std::abort();
  }
  std::vector<std::shared_ptr<int>> counters;
  ArmRequests(*receiver, counters);

  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> parts;
  while (parts.size() < 16) {
    std::size_t cut = input.find('\0');
    parts.push_back(input.substr(0, cut));
    if (cut == std::string_view::npos) break;
    input.remove_prefix(cut + 1);
  }
  for (std::size_t i = 0; i < parts.size(); i += 2) {
    engine::Host::Link().Enqueue(
        {std::string(parts[i]), i + 1 < parts.size() ? std::string(parts[i + 1]) : std::string()});
  }
  engine::World::Instance().Frame(1.0f / 60);
  // A second frame applies nothing new but runs what the first one scheduled (scene loads).
  engine::World::Instance().Frame(1.0f / 60);

  // Operation templates pile up otherwise.
  for (int i = operations->transform().childCount() - 1; i >= 0; --i) {
    engine::World::Instance().DestroyImmediate(&operations->transform().GetChild(i)->gameObject());
  }
  return 0;
}
