/*
 * Receives the host's messages by method name and runs the matching member on the one live
 * receiver. Awake claims that role, hooks Dispatch to the host link and then reports ready; from
 * then on Dispatch checks name, size and receiver before calling. Some messages answer an earlier
 * request by taking a waiting callback out of a field or queue, while the others act on the scene:
 * ads, mask, privacy page, camera and canvases. The channel fields hold the last known record,
 * which channel messages update and from which answers are copied. Each scene load also fits the
 * camera and canvas scalers to the screen again.
 */
#include "host/client_ide_message.h"

#include <charconv>
#include <functional>
#include <map>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/error_boundary.h"
#include "engine/core/json_depth.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/repeated_warning.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/single_instance.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "host/ad_mask_view.h"
#include "host/channel_reader.h"
#include "host/client_ide_system.h"
#include "host/host_picture.h"
#include "host/host_scene_loader.h"
#include "host/native_ad_view.h"
#include "host/payload_excerpt.h"
#include "host/privacy_policy_entry.h"
#include "host/q_operate_function.h"

namespace deckhand {
namespace {
// Claimed in Awake and given up in OnDestroy. Dispatch looks it up for each message, and the other
// life-cycle methods compare against it so that a second copy does nothing.
engine::SingleInstance<ClientIdeMessage> instance("ClientIdeMessage");

using Method = void (ClientIdeMessage::*)(const std::string&);
// The keys are the exact, case-sensitive names the host sends, so their spelling is part of the
// protocol. A new host message needs a row here and a member taking one text.
const std::map<std::string, Method>& Methods() {
  static const std::map<std::string, Method> methods = {
      {"callMsg", &ClientIdeMessage::callMsg},
      {"callFail", &ClientIdeMessage::callFail},
      {"callChannel", &ClientIdeMessage::callChannel},
      {"callImgArr", &ClientIdeMessage::callImgArr},
      {"callYSVal", &ClientIdeMessage::callYSVal},
      {"callAbPath", &ClientIdeMessage::callAbPath},
      {"abMask", &ClientIdeMessage::abMask},
      {"callAcceptOperate", &ClientIdeMessage::callAcceptOperate},
      {"callNaviteData", &ClientIdeMessage::callNaviteData},
      {"callIconNaviteData", &ClientIdeMessage::callIconNaviteData},
      {"hideNavite", &ClientIdeMessage::hideNavite},
      {"hideIconNavite", &ClientIdeMessage::hideIconNavite},
      {"IconSetActive", &ClientIdeMessage::IconSetActive},
      {"callSHowPP", &ClientIdeMessage::callSHowPP},
      {"OpenPrivacyPolicy", &ClientIdeMessage::OpenPrivacyPolicy},
      {"AdjustCanvasScalers", &ClientIdeMessage::AdjustCanvasScalers},
  };
  return methods;
}

constexpr std::size_t kMaxPathsBytes = 1u << 20;
const char* const kPictureSeparator = "_Vantor_";

// A whole decimal number, white space around allowed.
bool ParseInt(std::string_view text, int& out) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // from_chars knows no plus sign, so it is removed by hand. Without the second test "+-5" would
  // then be read as -5.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return false;
  }
  if (text.empty()) return false;
  // Trailing characters and overflow both fail: "12abc" stops early and "99999999999" does not fit
  // an int. `out` may still have been written ("12abc" leaves 12), so callers must not use it
  // after false.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// Makes a host-supplied name fit for one log line: a line feed becomes the four characters "\x0a".
// Bytes from 0x80 up pass unchanged, which keeps UTF-8 text readable.
std::string Printable(const std::string& name) {
  std::string out;
  // Must be unsigned: as a signed char, a UTF-8 byte would be negative, count as a control
  // character and index `hex` out of range.
  for (unsigned char c : PayloadExcerpt(name, 64)) {
    if (c < 0x20 || c == 0x7F) {
      static const char* hex = "0123456789abcdef";
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// The buffer holds ordinary pixel sizes ("1080.0"); a huge float such as 1e35 needs more than 32
// characters and gives "?".
std::string OneDecimal(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 1);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

}  // namespace

// The camera size that adaptation starts from; 0 means none is known yet. It is static, so it
// outlives the component and needs the reset registered below to return to 0.
float ClientIdeMessage::OldorthographicSize = 0;

namespace {
// A host writing garbage sends a message for no method with every line: one line a run.
engine::RepeatedWarning& UnknownMethods() {
  static engine::RepeatedWarning warning("host messages with unknown methods refused");
  return warning;
}
const engine::ResetRegistration unknownMethodsReset("ClientIdeMessage unknown methods", [] {
  UnknownMethods() = engine::RepeatedWarning("host messages with unknown methods refused");
});

const engine::ResetRegistration orthographicSizeReset("ClientIdeMessage.OldorthographicSize",
                                                      [] { ClientIdeMessage::OldorthographicSize = 0; });
}  // namespace

ClientIdeMessage* ClientIdeMessage::Instance() { return instance.Get(); }

// Built once from the dispatch table, so the two cannot drift apart. The map sorts by byte value,
// which puts capitals first: "OpenPrivacyPolicy" comes before "abMask".
const std::vector<std::string>& ClientIdeMessage::MethodNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (auto& [name, m] : Methods()) n.push_back(name);
    return n;
  }();
  return names;
}

// Static, so the host link holds no pointer to a component that may be destroyed. Each refusal
// returns before the method runs, leaving any waiting callback in place for a later message.
void ClientIdeMessage::Dispatch(const engine::HostMessage& message) {
  auto it = Methods().find(message.method);
  if (it == Methods().end()) {
    UnknownMethods().Write("host message with unknown method '" + Printable(message.method) + "' refused");
    return;
  }
  if (message.payload.size() > kMaxPayloadBytes) {
    engine::Log::Warning("host message " + message.method + " refused: " + std::to_string(message.payload.size()) +
                         " bytes, over " + std::to_string(kMaxPayloadBytes >> 20) + " MB");
    return;
  }
  ClientIdeMessage* r = Instance();
  if (!r) {
    engine::Log::Warning("host message " + message.method + " arrived with no receiver in the scene");
    return;
  }
  // A fault in a waiting callback must not take the frame down with it.
  engine::CallGuarded([&] { (r->*(it->second))(message.payload); },
                      [&] { return "host message " + message.method; });
}

// A copy that fails to claim returns before touching the link, so the first receiver keeps getting
// the messages.
void ClientIdeMessage::Awake() {
  if (!instance.Claim(*this)) {
    engine::Log::Info("销毁自身");
    return;
  }
  engine::Log::Info("赋值自身instance");
  engine::World::Instance().DontDestroyOnLoad(&gameObject());
  engine::Host::Link().receiver = &ClientIdeMessage::Dispatch;
  ResetConfiguration();
  // Has to come last: the host may answer at once, and that answer needs the receiver hooked up
  // and must not be wiped by ResetConfiguration.
  ClientIdeSystem::Control("onReady");
}

void ClientIdeMessage::Start() {
  // `subscribed_` keeps a repeated Start from connecting twice, which would run the adaptation
  // twice for each scene load.
  if (instance.Get() != this || subscribed_) return;
  subscribed_ = true;
  engine::SceneManager::sceneLoaded().Connect(*this, [this](const engine::Scene&) { OnSceneLoaded(); });
}

void ClientIdeMessage::Update() {
  if (instance.Get() == this) UnknownMethods().Flush();
}

void ClientIdeMessage::OnDestroy() {
  // The link still points at Dispatch, which then finds no receiver and drops messages with a
  // warning until another instance claims the role.
  instance.Release(*this);
}

void ClientIdeMessage::ResetConfiguration() {
  initChannel = Channel::Null;
  showSideCard = showMail = moreGames = ysclBtn = showAdIcon = showLogout = false;
  platform = Platform::Null;
  safeSize = 0;
  mail = "";
}

// Mirror of StoredChannel. callChannel copies the record out, reads into it and stores it back, so
// a new ChannelObj field must be added to both functions or it is lost on the way.
void ClientIdeMessage::StoreChannel(const ChannelObj& c) {
  initChannel = c.initChannel;
  mail = c.mail;
  moreGames = c.moreGames;
  ysclBtn = c.ysclBtn;
  showMail = c.showMail;
  showAdIcon = c.showAdIcon;
  showLogout = c.showLogout;
  showExit = c.showExit;
  showSideCard = c.showSideCard;
  platform = c.platform;
  entranceArr = c.entranceArr;
  SCIauthor = c.SCIauthor;
  SCInumber = c.SCInumber;
  AGE = c.AGE;
  safeSize = c.safeSize;
}

// Returns a separate copy: the reader can change it freely, and a callback's record does not shift
// when a later message arrives.
ChannelObj ClientIdeMessage::StoredChannel() const {
  ChannelObj c;
  c.initChannel = initChannel;
  c.mail = mail;
  c.moreGames = moreGames;
  c.ysclBtn = ysclBtn;
  c.showMail = showMail;
  c.showAdIcon = showAdIcon;
  c.showLogout = showLogout;
  c.showExit = showExit;
  c.showSideCard = showSideCard;
  c.platform = platform;
  c.entranceArr = entranceArr;
  c.SCIauthor = SCIauthor;
  c.SCInumber = SCInumber;
  c.AGE = AGE;
  c.safeSize = safeSize;
  return c;
}

// An empty text leaves the request waiting, unlike callFail, which answers whatever the text is.
// Both share `Action`, so whichever answers first uses it up.
void ClientIdeMessage::callMsg(const std::string& info) {
  engine::Log::Info("接收成功");
  if (!info.empty() && Action) {
    // Taken out and cleared before the call, because the callback may start a new request and set
    // `Action` again; clearing afterwards would erase that one. The explicit null is needed since
    // a moved-from function has no defined content.
    auto cb = std::move(Action);
    Action = nullptr;
    cb(true);
  }
}

void ClientIdeMessage::callFail(const std::string& info) {
  engine::Log::Info("err：" + info);
  if (Action) {
    auto cb = std::move(Action);
    Action = nullptr;
    cb(false);
  }
}

// An empty text is only logged; the waiting callback still runs and gets "".
void ClientIdeMessage::callYSVal(const std::string& text) {
  if (text.empty()) engine::Log::Info("没有接收到参数");
  if (ActionString) {
    auto cb = std::move(ActionString);
    ActionString = nullptr;
    cb(text);
  }
}

// Each message answers at most one request, the one at the front of the queue, so three waiting
// requests need three messages. An empty message answers with the record as stored. A faulty one
// updates the fields read before the fault but answers nobody, and the request waits for the next
// message.
void ClientIdeMessage::callChannel(const std::string& info) {
  if (info.empty()) {
    engine::Log::Info("使用默认参数");
  } else {
    // Reading starts from the stored record, not a blank one, so fields after a fault keep their
    // last known values.
    ChannelObj record = StoredChannel();
    ChannelReader::Outcome outcome = ChannelReader::Read(info, record);
    // What was read before a fault stays read.
    StoreChannel(record);
    if (!outcome.complete) {
      engine::Log::Warning("channel message refused at: " + outcome.error + "; no channel request is answered");
      return;
    }
  }
  if (ActionCh.empty()) return;
  // Removed from the queue before it runs, so a callback that throws or asks again cannot be
  // answered twice or disturb the front entry.
  ChannelCallback cb = std::move(ActionCh.front());
  ActionCh.pop_front();
  ChannelObj answer = StoredChannel();
  if (cb) cb(answer);
}

// The queue must not be empty, which callImgArr checks first. The entry is removed even when its
// callback is empty, so later pictures still meet their own requests.
void ClientIdeMessage::AnswerPicture(const engine::Sprite& picture) {
  ImageCallback cb = std::move(ActionIMG.front());
  ActionIMG.pop_front();
  if (cb) cb(picture);
}

// The payload is a slot number, the separator and Base64 data. The slot picks the built-in picture
// and labels the log lines; it does not pick the request, since the picture goes to the front of
// the queue whatever its number. "2_Vantor_" with nothing after it answers with
// customizeImgArr[1].
void ClientIdeMessage::callImgArr(const std::string& imgStr) {
  std::size_t at = imgStr.find(kPictureSeparator);
  if (at == std::string::npos) {
    engine::Log::Warning("picture message refused: no \"_Vantor_\" after the slot number");
    return;
  }
  std::string_view slotText(imgStr.data(), at);
  std::string_view data = std::string_view(imgStr).substr(at + std::char_traits<char>::length(kPictureSeparator));
  int slot = 0;
  if (!ParseInt(slotText, slot)) {
    engine::Log::Warning("picture message refused: the slot '" + PayloadExcerpt(slotText, 32) + "' is not a number");
    return;
  }
  std::string slotName = "picture message for slot " + std::to_string(slot);
  if (ActionIMG.empty()) {
    engine::Log::Warning(slotName + " refused: no picture was requested");
    return;
  }
  if (!data.empty()) {
    HostPicture::Result r = HostPicture::FromBase64(data, "host picture " + std::to_string(slot));
    // Data that decodes but is no picture is answered with an empty sprite, so the requester can
    // carry on. The other failures leave the request at the front, where the next usable picture
    // message, for whatever slot, will answer it.
    switch (r.status) {
      case HostPicture::Status::Picture: AnswerPicture(r.sprite); return;
      case HostPicture::Status::NotAPicture:
        engine::Log::Warning(slotName + ": " + r.detail + "; answered with no picture");
        AnswerPicture({});
        return;
      case HostPicture::Status::NotBase64:
      case HostPicture::Status::TooManyBytes:
      case HostPicture::Status::TooManyPixels:
        engine::Log::Warning(slotName + " refused: " + r.detail + "; the request stays pending");
        return;
    }
    return;
  }
  // Slots count from 1: with three built-in pictures 1 to 3 are valid. Slot 0 must be stopped
  // here, as the subtraction below would turn it into a huge index.
  if (slot < 1 || static_cast<std::size_t>(slot) > customizeImgArr.size()) {
    engine::Log::Warning(slotName + " refused: there is no built-in picture for it; the request stays pending");
    return;
  }
  // A copy, because the callback could change the list while it still holds the reference it was
  // given.
  engine::Sprite builtIn = customizeImgArr[static_cast<std::size_t>(slot - 1)];
  AnswerPicture(builtIn);
  engine::Log::Info("没有自定义图片使用默认参数");
}

// The list is taken whole or not at all: ["a", null] gives "a" and "", while ["a", 1] is refused
// and the callback keeps waiting. An empty message is a valid answer and delivers an empty list.
void ClientIdeMessage::callAbPath(const std::string& paths) {
  std::vector<std::string> list;
  if (!paths.empty()) {
    if (paths.size() > kMaxPathsBytes) {
      engine::Log::Warning("package path message refused: " + std::to_string(paths.size()) + " bytes, over 1 MB");
      return;
    }
    if (engine::FindJsonTooDeep(paths) != std::string::npos) {
      engine::Log::Warning("package path message refused: " + engine::JsonTooDeepReason());
      return;
    }
    auto doc = nlohmann::json::parse(paths.begin(), paths.end(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_array()) {
      engine::Log::Warning("package path message refused: not a JSON list of texts");
      return;
    }
    for (const auto& e : doc) {
      if (e.is_string()) {
        list.push_back(e.get<std::string>());
      } else if (e.is_null()) {
        list.emplace_back();  // an absent path, skipped by the loader like an empty one
      } else {
        engine::Log::Warning("package path message refused: an entry of the list is not a text");
        return;
      }
    }
  }
  // With nobody waiting the list is dropped, but only after the checks above, so a malformed
  // message is still logged.
  if (!ActionAb) return;
  PathsCallback cb = std::move(ActionAb);
  ActionAb = nullptr;
  cb(list);
}

void ClientIdeMessage::abMask(const std::string& val) {
  if (AdMaskView* mask = AdMaskView::Find()) mask->Show(val);
}

void ClientIdeMessage::callAcceptOperate(const std::string& type) {
  if (auto* op = engine::World::Instance().FindObjectOfType<QOperateFunction>()) op->AcceptOperate(type);
}

// The description is parsed before a view is looked up, so an unreadable one leaves an ad already
// on display untouched. callIconNaviteData follows the same steps for the icon placement.
void ClientIdeMessage::callNaviteData(const std::string& ad) {
  engine::Log::Info("接受到调用命令================>");
  std::string error;
  auto data = VantorNaviteAdData::FromJson(ad, error);
  if (!data) {
    engine::Log::Warning("native ad description unreadable: " + error);
    engine::Log::Info("原生加载失败");
    return;
  }
  if (NativeAdView* view = NativeAdView::Find(NativeAdView::Placement::Full)) {
    view->showNativeAD(*data);
  } else {
    engine::Log::Info("请添加广告预制体");
  }
}

void ClientIdeMessage::callIconNaviteData(const std::string& ad) {
  std::string error;
  auto data = VantorNaviteAdData::FromJson(ad, error);
  if (!data) {
    engine::Log::Warning("icon ad description unreadable: " + error);
    engine::Log::Info("原生ICON加载失败");
    return;
  }
  if (NativeAdView* view = NativeAdView::Find(NativeAdView::Placement::Icon)) {
    view->showNativeAD(*data);
  } else {
    engine::Log::Info("请添加广告预制体");
  }
}

// The payload is ignored: this closes whatever the full placement shows, with no check of which ad
// it is.
void ClientIdeMessage::hideNavite(const std::string&) {
  if (NativeAdView* view = NativeAdView::Find(NativeAdView::Placement::Full)) {
    view->onCallNativeClose();
  } else {
    engine::Log::Info("请添加广告预制体");
  }
}

void ClientIdeMessage::hideIconNavite(const std::string&) {
  if (NativeAdView* view = NativeAdView::Find(NativeAdView::Placement::Icon)) {
    view->onCallNativeClose();
  } else {
    engine::Log::Info("请添加ICON广告预制体");
  }
}

// Only the exact text "true" shows the group; "True", "1" and an empty text hide it. Without an
// icon view nothing happens and nothing is logged.
void ClientIdeMessage::IconSetActive(const std::string& type) {
  if (NativeAdView* view = NativeAdView::Find(NativeAdView::Placement::Icon)) view->SetGroupActive(type == "true");
}

// Any text but "jump", the empty one included, opens the policy scene.
void ClientIdeMessage::callSHowPP(const std::string& j) {
  PrivacyPolicyEntry* entry = PrivacyPolicyEntry::Find();
  if (!entry) return;
  if (j == "jump") {
    entry->openGame();
  } else {
    entry->showPPScene();
  }
}

void ClientIdeMessage::OpenPrivacyPolicy(const std::string&) { HostSceneLoader::LoadByName("QPrivacyPolicy"); }

// A camera kept across the load may still have the enlarged size set here earlier, and taking that
// as the new base would compound it: base 5 grown to 8 would next grow to 12.8. So the base is
// renewed only for another camera, or when something else has changed the size since.
void ClientIdeMessage::OnSceneLoaded() {
  if (engine::Camera* camera = engine::Camera::main()) {
    bool keptAndAdapted = adaptedCamera_.Get() == camera && camera->orthographicSize == adaptedSize_;
    if (!keptAndAdapted) OldorthographicSize = camera->orthographicSize;
  }
  AdjustCanvasScalers("");
}

// Fits camera and canvases to a screen given as "width_height", or to the real screen when the
// text is empty. With a design of 1080x1920 (0.5625) and base size 5, "1080_2400" (0.45) gives
// match 0 and camera size 0.5625 * 5 / 0.45 = 6.25. On a 3:4 screen the formula gives 3.75, so the
// size stays 5 and match is 1.
void ClientIdeMessage::AdjustCanvasScalers(const std::string& info) {
  int screenWidth = engine::Screen::width(), screenHeight = engine::Screen::height();
  if (!info.empty()) {
    std::size_t cut = info.find('_');
    int w = 0, h = 0;
    if (cut == std::string::npos || !ParseInt(std::string_view(info).substr(0, cut), w) ||
        !ParseInt(std::string_view(info).substr(cut + 1), h) || w <= 0 || h <= 0) {
      engine::Log::Warning("screen size '" + PayloadExcerpt(info, 64) +
                           "' refused: expected two whole numbers above 0 joined by \"_\"");
      return;
    }
    screenWidth = w;
    screenHeight = h;
  }
  // The screen's own numbers are tested as well, because both are divided by below: the height
  // directly, the width through the aspect.
  if (width <= 0 || height <= 0 || screenWidth <= 0 || screenHeight <= 0) {
    engine::Log::Error("screen adaptation skipped: the design resolution " + std::to_string(width) + "x" +
                       std::to_string(height) + " is not above 0");
    return;
  }
  // Cast before dividing, since whole-number division would turn every portrait aspect into 0.
  float screenAspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
  float designAspect = static_cast<float>(width) / static_cast<float>(height);
  // A screen narrower than the design matches by width, so the layout's full width still fits; an
  // equal or wider one matches by height.
  float match = screenAspect < designAspect ? 0.0f : 1.0f;

  if (engine::Camera* camera = engine::Camera::main()) {
    // Before any scene load has given a base size, the camera's own size is the base.
    if (OldorthographicSize <= 0) OldorthographicSize = camera->orthographicSize;
    // The visible width is the orthographic size times the aspect, doubled, so this is the size at
    // which the screen shows the design's full width. Taking the larger of the two never shows
    // less height than the base did.
    float size = designAspect * OldorthographicSize / screenAspect;
    camera->orthographicSize = size > OldorthographicSize ? size : OldorthographicSize;
    // Remembered so that OnSceneLoaded can tell a size set here from a scene's own.
    adaptedCamera_ = camera;
    adaptedSize_ = camera->orthographicSize;
  }

  for (engine::Canvas* canvas : engine::World::Instance().FindObjectsOfType<engine::Canvas>()) {
    engine::CanvasScaler* scaler = canvas->GetComponent<engine::CanvasScaler>();
    if (!scaler) continue;
    scaler->matchWidthOrHeight = match;
    engine::Log::Info("Canvas ReferenceResolution: (" + OneDecimal(scaler->referenceResolution.x) + ", " +
                      OneDecimal(scaler->referenceResolution.y) + ")");
  }
}

}  // namespace deckhand

// The order of customizeImgArr matters: its first entry serves slot 1. The two sizes are public
// fields that code can also set directly, so AdjustCanvasScalers tests them again before dividing.
DECKHAND_REGISTER_COMPONENT(deckhand::ClientIdeMessage, engine::Component,
                            engine::Setting("customizeImgArr", &deckhand::ClientIdeMessage::customizeImgArr)
                                .Note("built-in pictures for the slots 1, 2, 3..."),
                            engine::Setting("width", &deckhand::ClientIdeMessage::width)
                                .Note("design resolution, pixels, above 0")
                                .Check(engine::Above(0)),
                            engine::Setting("height", &deckhand::ClientIdeMessage::height)
                                .Note("design resolution, pixels, above 0")
                                .Check(engine::Above(0)));
