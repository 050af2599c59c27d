#pragma once
// The receiver: the one scene object the host calls by method name with one string. It parses
// each answer and hands it to the callback waiting for it.
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/platform/host_link.h"
#include "host/host_callbacks.h"

namespace deckhand {

class ClientIdeMessage : public engine::Component {
 public:
  static ClientIdeMessage* Instance();

  VideoCallback Action;
  // Picture and channel requests wait here for the host's answers, which come in order. A host
  // that never answers them would let them pile up: past `kMaxWaitingAnswers` the oldest is
  // given up (said once in the log).
  static constexpr std::size_t kMaxWaitingAnswers = 64;
  std::deque<ImageCallback> ActionIMG;
  std::deque<ChannelCallback> ActionCh;
  bool answersGivenUp = false;  // the log has said it
  TextCallback ActionString;
  PathsCallback ActionAb;

  // The last channel configuration received.
  Channel initChannel = Channel::Null;
  std::string mail;
  bool moreGames = false, ysclBtn = false, showMail = false, showAdIcon = false, showLogout = false,
       showExit = false, showSideCard = false;
  Platform platform = Platform::Null;
  std::vector<bool> entranceArr;
  std::string SCIauthor, SCInumber;
  std::int32_t AGE = 0;
  std::int32_t safeSize = 0;

  std::vector<engine::Sprite> customizeImgArr;  // built-in pictures for slots 1, 2, 3...
  int width = 1920, height = 1080;               // the design resolution
  static float OldorthographicSize;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Incoming methods.
  void callMsg(const std::string& info);
  void callFail(const std::string& info);
  void callChannel(const std::string& info);
  void callImgArr(const std::string& imgStr);
  void callYSVal(const std::string& text);
  void callAbPath(const std::string& paths);
  void abMask(const std::string& val);
  void callAcceptOperate(const std::string& type);
  void callNaviteData(const std::string& ad);
  void callIconNaviteData(const std::string& ad);
  void hideNavite(const std::string& unused);
  void hideIconNavite(const std::string& unused);
  void IconSetActive(const std::string& type);
  void callSHowPP(const std::string& j);
  void OpenPrivacyPolicy(const std::string& j);
  void AdjustCanvasScalers(const std::string& info);

  // Calls the method of that name; an unknown name is refused with one log line.
  static void Dispatch(const engine::HostMessage& message);
  static const std::vector<std::string>& MethodNames();

  ChannelObj StoredChannel() const;

  // Messages longer than this are refused whatever the method (a picture of 16 MB is about
  // 22 MB of Base64).
  static constexpr std::size_t kMaxPayloadBytes = 32u << 20;

 private:
  void ResetConfiguration();
  void StoreChannel(const ChannelObj& c);
  void OnSceneLoaded();
  void AnswerPicture(const engine::Sprite& picture);
  bool subscribed_ = false;
  // The camera size this receiver set last, so that a camera kept across scene loads is not
  // taken for a fresh base size (the view would widen again on every load).
  engine::Handle<engine::Component> adaptedCamera_;
  float adaptedSize_ = 0;
};

}  // namespace deckhand
