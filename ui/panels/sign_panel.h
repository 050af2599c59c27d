#pragma once
// The seven-day sign-in card. The first sign-in is day 0 and fixes the card's reference date; each
// later calendar day moves the card on by one. Today's day is signed for its coins; a missed day
// can be made up for a rewarded video, which pays that day's coins. Past the seventh day a new
// card starts on the day after the last one; a clock set back before the reference date counts as
// day 0, already signed.
//
// Stored: "checkDayCount" (sign-ins so far, 0 = never used), "checkDay" (the reference date, kept
// as "yyyy-mm-dd"; the older short date texts such as "12/23/2026" still read) and
// "CheckInRecord0".."CheckInRecord6" (0 not signed, 1 not yet reached, 2 signed).
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "ui/base_panel.h"

namespace deckhand {

class SignPanel : public BasePanel {
 public:
  static constexpr int kDays = 7;

  engine::Handle<engine::Button> closeBtn;
  // One object per day in day order ("Day1".."Day7"); children 3, 4 and 5 show the day's state
  // (not yet reached, today's "SignBtn", signed), and its "MakeUpBtn" shows on a missed day.
  std::vector<engine::Handle<engine::GameObject>> checkInButtons;
  std::vector<int> checkInRecords = std::vector<int>(kDays, 0);
  int diffDay = 0;  // today's day of the card, 0 to 6
  int signId = 0;   // day index of the last Sign or BuSign
  int rewardDay = 7;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

  // Signs today's day; `id` is the pressed day's number, 1 to 7.
  void Sign(int id);
  // Makes up day `id` (1 to 7) for a rewarded video.
  void BuSign(int id);
  // Pays day `day`'s coins and shows the reward notice.
  void GetReward(int day);

  // Coins of a day index (200 for any index off the card).
  static std::int32_t RewardOf(int day);
  // Today's day is still to be signed (the badges on the menu and the board).
  static bool TodayOpen();
  // A sign-in or make-up changed the card.
  static engine::Event<> cardChanged;

  // The reference date as stored, or nothing when the text is not a date. Reads "yyyy-mm-dd" and
  // the short date texts "M/d/yyyy", "d/M/yyyy" (when the first number is over 12), "yyyy/M/d"
  // and "d.M.yyyy".
  static std::optional<std::chrono::local_days> ReadCheckDay(const std::string& text);
  static std::string CheckDayText(std::chrono::local_days day);

 private:
  void ReadCard();
  void ShowCard();
  void StoreRecords();
  bool clockBack_ = false;  // today lies before the reference date
};

}  // namespace deckhand
