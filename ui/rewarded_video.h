#pragma once
// The rewarded videos of the reward dialogs (stamina, free coins, unlock, starter pack, the bonus
// board's screens) in one
// place: asks the host for the video in its test form (the bridge sends "TestADShowVideo" with
// the reward name) and, when the answer comes, runs the reward if the video was watched to the
// end, or alerts the dialog's failure text in the game's language if it was not. The answer may
// come after the dialog is gone, so the reward must hold nothing of the dialog but handles.
#include <functional>
#include <optional>

namespace deckhand {

// The reward names the host is asked for.
namespace VideoReward {
inline constexpr const char* Brawns = "Brawns";
inline constexpr const char* Coins = "Coins";
inline constexpr const char* UnLock = "unLock";
inline constexpr const char* GetPackItem = "GetPackItem";
inline constexpr const char* Sign = "sign";                  // a missed sign-in day
inline constexpr const char* Draws = "Draws";                // five spins of the prize wheel
inline constexpr const char* GirdDraw = "GirdDraw";          // one of the nine boxes
inline constexpr const char* GetDrawCount = "GetDrawCount";  // five lucky-draw chances
}  // namespace VideoReward

// An alert in both languages (AdShow::AdAlert picks one).
struct AlertText {
  const char* ch;
  const char* en;
};

struct RewardedVideo {
  const char* reward;                // a VideoReward name
  AlertText notWatched;              // alerted when the video ended early; nothing is granted
  std::optional<AlertText> granted;  // alerted after `grant`, when given
};

// Asks for `video`; a watched answer runs `grant`, then the `granted` alert.
void ShowRewardedVideo(const RewardedVideo& video, std::function<void()> grant);

// True while a watched video's `grant` runs: what it pays is a video's reward (the session bot
// counts coins by source with it).
bool GrantingVideoReward();

}  // namespace deckhand
