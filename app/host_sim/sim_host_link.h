#pragma once
// The simulated host SDK: answers the game's commands inside the process, so that the game is
// fully playable on a desktop. Channel record, pictures, privacy text and package paths come from
// its settings; a rewarded video is a screen over the game with a countdown (and, when the player
// decides, a close button); alerts are toasts, vibrations a shake, interstitial placements a small
// banner, native placements a banner or (with "nativeAds") a sample native ad whose pictures it
// serves itself over loopback HTTP, and quitting ends the program. N sends the next sample ad.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/host_sim/sim_host_config.h"
#include "app/host_sim/sim_host_overlay.h"
#include "app/host_sim/sim_picture_server.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/platform/host_link.h"

namespace deckhand {

class SimHostLink : public engine::HostLink {
 public:
  explicit SimHostLink(SimHostConfig config);
  ~SimHostLink() override;
  SimHostLink(const SimHostLink&) = delete;
  SimHostLink& operator=(const SimHostLink&) = delete;

  std::string kind() const override { return "sim"; }
  // Advances the video, the toasts and the shake on real time and reads the close button.
  void Poll() override;

  const SimHostConfig& config() const { return config_; }
  const SimHostOverlay& overlay() const { return overlay_; }
  bool videoShowing() const { return video_.active; }

 protected:
  void Transmit(const engine::HostCommand& command) override;

 private:
  void StartVideo(const std::string& reason);
  void EndVideo(bool rewarded);
  void AnswerPicture(const std::string& slot);
  void ReadCloseButton();
  void BlockUi(bool block);
  // The screen boxes of the usable buttons on screen, which toasts leave visible (none asked
  // for while no toast shows).
  std::vector<engine::Rect> ButtonsOnScreen();
  // Sends the next sample native ad (of that view, or of either), its pictures on the server.
  void SendNativeAd(int view);

  struct VideoState {
    bool active = false;
    std::string reason;
    double endsAt = 0;
    bool pressInside = false;
  };

  SimHostConfig config_;
  SimHostOverlay overlay_;
  VideoState video_;
  // A full-screen, invisible UI graphic on top of every canvas while the video shows: the game's
  // buttons under the ad screen get no clicks, the close button's included.
  engine::Handle<engine::GameObject> blocker_;
  std::unique_ptr<SimPictureServer> pictures_;  // started with the first sample ad
  std::size_t nextNativeAd_[3] = {0, 0, 0};  // where each view's turn (full, icon, either) is
};

}  // namespace deckhand
