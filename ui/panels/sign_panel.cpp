/*
 * Keeps a seven-day sign-in card in the prefs store, pays coins for signed days and draws the day
 * objects. The store holds a count of sign-ins, the date of the card's day 0 and one record per
 * day: 0 is open, 1 not yet reached, 2 signed. ReadCard turns that date into diffDay, today's
 * place on the card, and begins a new card when the old one is used up; signing and drawing rely
 * on its result, so it must run before them. Sign and BuSign save a record together with its
 * coins, redraw the card and raise cardChanged. TodayOpen answers from the store alone and needs
 * no panel.
 */
#include "ui/panels/sign_panel.h"

#include <cstdio>

#include "core/brawn_manager.h"
#include "core/button_sound.h"
#include "core/saturating.h"
#include "core/wall_clock.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/prefs/prefs.h"
#include "host/ad_show.h"
#include "ui/reward_notice.h"
#include "ui/rewarded_video.h"
#include "ui/ui_manager.h"

namespace deckhand {

// Static, so listeners need no panel to connect to, and a video answered after the panel is gone
// can still raise it.
engine::Event<> SignPanel::cardChanged;

namespace {

// A count of at least 1 means a card has been started and the stored date applies; below that the
// date is ignored.
constexpr const char* kCountKey = "checkDayCount";
constexpr const char* kDayKey = "checkDay";
// Days are numbered from 0 in the keys, while the buttons' ids start at 1.
std::string RecordKey(int day) { return "CheckInRecord" + std::to_string(day); }

// Uses local days, so the card moves on at the player's own midnight.
std::chrono::local_days Today() { return std::chrono::floor<std::chrono::days>(WallClock::Now()); }

std::optional<std::chrono::local_days> MakeDay(int y, int m, int d) {
  using namespace std::chrono;
  // The ranges are checked before the casts, because a negative number would turn into a huge
  // unsigned one. The ok() test below then refuses dates the calendar lacks, such as 31 April.
  if (y < 1 || m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
  year_month_day ymd{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
  if (!ymd.ok()) return std::nullopt;
  return local_days{ymd};
}

// Three whole numbers split by `sep`, nothing else.
bool ThreeNumbers(const std::string& text, char sep, int& a, int& b, int& c) {
  char s1 = 0, s2 = 0;
  int used = 0;
  // %n is not counted in the result, so a full match returns 5. It records how much was read:
  // "2026-1-5 x" yields all three numbers but stops at 8 of 10 characters, and is refused.
  if (std::sscanf(text.c_str(), "%d%c%d%c%d%n", &a, &s1, &b, &s2, &c, &used) != 5) return false;
  return s1 == sep && s2 == sep && static_cast<size_t>(used) == text.size();
}

}  // namespace

// The separator decides the order: dashes are year first, as CheckDayText writes them, and dots
// are day first. Slashes are told apart by size: 23/12/2026 can only be day first, while 5/6/2026
// fits both orders and is read as May 6. Text with a time after the date is refused.
std::optional<std::chrono::local_days> SignPanel::ReadCheckDay(const std::string& text) {
  int a = 0, b = 0, c = 0;
  if (ThreeNumbers(text, '-', a, b, c)) return MakeDay(a, b, c);
  if (ThreeNumbers(text, '.', a, b, c)) return MakeDay(c, b, a);
  if (ThreeNumbers(text, '/', a, b, c)) {
    if (a > 31) return MakeDay(a, b, c);  // yyyy/M/d
    if (a > 12) return MakeDay(c, b, a);  // d/M/yyyy
    return MakeDay(c, a, b);              // M/d/yyyy
  }
  return std::nullopt;
}

// Writes the year-first form with zero padding, which ReadCheckDay reads back to the same day.
std::string SignPanel::CheckDayText(std::chrono::local_days day) {
  std::chrono::year_month_day ymd{day};
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()));
  return buf;
}

std::int32_t SignPanel::RewardOf(int day) {
  static constexpr std::int32_t kCoins[kDays] = {200, 400, 600, 700, 900, 1000, 5000};
  // Takes a day counted from 0, so the last day, 6, pays 5000; a day off the card pays the same
  // 200 as day 0.
  return day >= 0 && day < kDays ? kCoins[day] : 200;
}

// Tells whether a sign-in is waiting today. With day 0 on 1 March, 4 March is day 3 and its record
// decides. A stored 1 still counts as open, because it was written before that day was reached.
// Seven days or more means a new card is due, and a clock standing before the card gives nothing
// to sign.
bool SignPanel::TodayOpen() {
  auto& store = engine::Prefs::Instance();
  if (store.GetInt(kCountKey) < 1) return true;
  auto reference = ReadCheckDay(store.GetString(kDayKey));
  if (!reference) return true;  // the card starts again when it is opened
  int days = static_cast<int>((Today() - *reference).count());
  if (days < 0) return false;
  if (days >= kDays) return true;
  return store.GetInt(RecordKey(days)) != 2;
}

void SignPanel::Init() {
  OnClick(closeBtn, [] {
    UIManager::Instance().HidePanel<SignPanel>();
    PlayButtonSound();
  });
  for (size_t i = 0; i < checkInButtons.size(); ++i) {
    engine::GameObject* day = checkInButtons[i].Get();
    if (!day) continue;
    // Ids passed to Sign and BuSign run from 1, as on the card; both subtract 1 again for the
    // records.
    int id = static_cast<int>(i) + 1;
    if (engine::Transform* t = day->transform().Find("SignBtn")) {
      OnClick(engine::Handle<engine::Button>(t->gameObject().GetComponent<engine::Button>()), [this, id] {
        Sign(id);
        PlayButtonSound();
      });
    }
    if (engine::Transform* t = day->transform().Find("MakeUpBtn")) {
      OnClick(engine::Handle<engine::Button>(t->gameObject().GetComponent<engine::Button>()), [this, id] {
        BuSign(id);
        PlayButtonSound();
      });
    }
  }
  // Must come before ShowCard, which indexes checkInRecords and so needs the list filled to seven
  // entries.
  ReadCard();
  ShowCard();
}

void SignPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom();
}

void SignPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

// Loads the records and places today on the card. A missing or unreadable date starts a new card
// today, but this applies just when a sign-in has been counted; before the first one there is no
// date to read.
void SignPanel::ReadCard() {
  auto& store = engine::Prefs::Instance();
  checkInRecords.assign(kDays, 0);
  for (int i = 0; i < kDays; ++i) checkInRecords[i] = store.GetInt(RecordKey(i));
  clockBack_ = false;
  if (store.GetInt(kCountKey) >= 1) {
    std::string text = store.GetString(kDayKey);
    std::chrono::local_days today = Today();
    std::optional<std::chrono::local_days> reference = ReadCheckDay(text);
    bool newCard = false;
    if (!reference) {
      engine::Log::Warning("SignPanel: the sign-in date '" + text + "' is not a date; a new card starts today");
      reference = today;
      newCard = true;
    }
    int days = AdShow::AdDayDiff(*reference, today);
    if (days < 0) {
      clockBack_ = true;  // the clock went back: today counts as day 0, signed
      diffDay = 0;
    } else if (days >= kDays) {
      // The card is used up: a new one starts on the day after the last one, so today keeps its
      // place in the week of the new card.
      *reference += std::chrono::days{days / kDays * kDays};
      // With 16 days passed, the reference moves on by 16 / 7 * 7 = 14 days and today becomes day
      // 2 of the new card.
      diffDay = days % kDays;
      newCard = true;
      engine::Log::Info("SignPanel: a new seven-day card from " + CheckDayText(*reference));
    } else {
      diffDay = std::min(days, rewardDay);
    }
    if (newCard) {
      checkInRecords.assign(kDays, 0);
      const std::string referenceText = CheckDayText(*reference);
      // The date and the cleared records go in as one batch, so the store does not pair a new date
      // with the old card's signed days.
      engine::Prefs::Batch([&] {
        store.SetString(kDayKey, referenceText);
        for (int i = 0; i < kDays; ++i) store.SetInt(RecordKey(i), 0);
      });
    }
  }
  engine::Log::Info(std::to_string(diffDay));
  // These changes stay in memory; StoreRecords writes them with the next sign-in or make-up.
  for (int i = 0; i < kDays; ++i) {
    // Every sign-in stores the later days as not yet reached; once reached they are open again, and
    // once passed unsigned they are missed.
    if (i <= diffDay && checkInRecords[i] == 1) checkInRecords[i] = 0;
    if (i > diffDay && checkInRecords[i] != 2) checkInRecords[i] = 1;
  }
}

void SignPanel::ShowCard() {
  // Bounded by both lengths: a template with more than seven day objects would otherwise read past
  // the records.
  for (size_t i = 0; i < checkInButtons.size() && i < static_cast<size_t>(kDays); ++i) {
    engine::GameObject* day = checkInButtons[i].Get();
    if (!day) continue;
    engine::Transform& t = day->transform();
    if (t.childCount() < 6) {
      engine::Log::Warning("SignPanel: day object '" + day->name + "' has fewer than six children");
      continue;
    }
    // These three children are found by position, so their order in the template matters. Child 5
    // marks a signed day, child 4 today while it is open, and child 3 a day still ahead.
    engine::GameObject& c3 = t.GetChild(3)->gameObject();
    engine::GameObject& c4 = t.GetChild(4)->gameObject();
    engine::GameObject& c5 = t.GetChild(5)->gameObject();
    int entry = checkInRecords[i];
    bool today = static_cast<int>(i) == diffDay;
    if (entry == 0 && today) {
      c3.SetActive(false);
      c4.SetActive(true);
      c5.SetActive(false);
    } else if (entry == 1) {
      c3.SetActive(!today);
      c4.SetActive(today);
      c5.SetActive(false);
    } else if (entry == 2) {
      c3.SetActive(false);
      c4.SetActive(false);
      c5.SetActive(true);
    }
    if (engine::Transform* makeUp = t.Find("MakeUpBtn")) {
      // A passed day left unsigned leaves the three marks as they are and offers the make-up
      // button instead.
      makeUp->gameObject().SetActive(entry == 0 && static_cast<int>(i) < diffDay);
    }
  }
}

// Called inside the profile's batches, so the records are written along with the coins they were
// paid for.
void SignPanel::StoreRecords() {
  auto& store = engine::Prefs::Instance();
  for (int i = 0; i < kDays; ++i) store.SetInt(RecordKey(i), checkInRecords[i]);
  store.Flush();
}

// The id is checked and kept in signId, but the day that gets signed and paid is diffDay,
// whichever sign button was pressed.
void SignPanel::Sign(int id) {
  if (id < 1 || id > kDays) {
    engine::Log::Warning("SignPanel: no day " + std::to_string(id) + " on the card (days 1 to 7)");
    return;
  }
  signId = id - 1;
  auto& store = engine::Prefs::Instance();
  int count = store.GetInt(kCountKey);
  // Day 0 of a used card is signed already (its first sign-in began the card); so is any day
  // while the clock stands before the card.
  if (count >= 1 && diffDay <= 0 && (clockBack_ || checkInRecords[0] == 2)) {
    AdShow::AdAlert("今日已签到!", "Signed in!");
    return;
  }
  bool pay = checkInRecords[diffDay] == 0 || checkInRecords[diffDay] == 1;
  BrawnManager::Instance().Batch([&] {
    if (pay) {
      checkInRecords[diffDay] = 2;
      // Days ahead hold 1, so this counts passed days still unsigned: on day 3 with only day 0
      // signed before, it gives 2.
      int open = 0;
      for (int r : checkInRecords) open += r == 0;
      engine::Log::Info("今日签到成功，未签到天数为" + std::to_string(open));
      // Saturating, since a count that wrapped to a negative number would read as no card at all.
      store.SetInt(kCountKey, SaturatingAdd(count, 1));
      // Signing day 0 fixes the date the other days are counted from; on later days the stored
      // date must stay as it is.
      if (diffDay == 0) store.SetString(kDayKey, CheckDayText(Today()));
      BrawnManager::Instance().AddCoins(RewardOf(diffDay));
    } else {
      engine::Log::Info("今日已签到");
    }
    StoreRecords();
  });
  if (pay) ShowRewardNotice(1, RewardOf(diffDay));
  ShowCard();
  // Raised after the records are written, so a listener that calls TodayOpen reads the new state.
  cardChanged.Invoke();
}

void SignPanel::BuSign(int id) {
  if (id < 1 || id > kDays) {
    engine::Log::Warning("SignPanel: no day " + std::to_string(id) + " to make up (days 1 to 7)");
    return;
  }
  signId = id - 1;
  engine::Log::Info("补签" + std::to_string(signId));
  if (checkInRecords[signId] == 2) {
    engine::Log::Warning("SignPanel: day " + std::to_string(id) + " is signed already; nothing to make up");
    return;
  }
  // Copied for the callback, because another press can change signId before the video ends.
  const int day = signId;
  engine::Handle<SignPanel> self = Self<SignPanel>();
  ShowRewardedVideo({VideoReward::Sign, {"观看完整视频才能补签成功!",
                                         "Only by watching the complete video can the endorsement be successful!"},
                     std::nullopt},
                    [self, day] {
                      auto& store = engine::Prefs::Instance();
                      // Two videos asked for one day pay once.
                      if (store.GetInt(RecordKey(day)) == 2) return;
                      SignPanel* panel = self.Get();
                      BrawnManager::Instance().Batch([&] {
                        // With the panel alive its own list must be changed too; otherwise its
                        // next StoreRecords would write the old value back over the signed day.
                        // Without it the one record goes straight to the store, and the coins are
                        // still paid.
                        if (panel) {
                          panel->checkInRecords[day] = 2;
                          panel->StoreRecords();
                        } else {
                          store.SetInt(RecordKey(day), 2);
                          store.Flush();
                        }
                        BrawnManager::Instance().AddCoins(RewardOf(day));
                      });
                      ShowRewardNotice(1, RewardOf(day));
                      if (panel) panel->ShowCard();
                      cardChanged.Invoke();
                    });
}

// Pays a day, counted from 0, without marking it: the records stay as they are and cardChanged is
// not raised.
void SignPanel::GetReward(int day) {
  BrawnManager::Instance().AddCoins(RewardOf(day));
  ShowRewardNotice(1, RewardOf(day));
}

}  // namespace deckhand

using deckhand::SignPanel;
// The records and diffDay are worked out by ReadCard and signId by the presses, so they are
// registered read-only; a template fills in the close button and the day objects.
DECKHAND_REGISTER_COMPONENT(deckhand::SignPanel, deckhand::BasePanel,
                            engine::Setting("closeBtn", &SignPanel::closeBtn),
                            engine::Setting("checkInButtons", &SignPanel::checkInButtons),
                            engine::Setting("checkInRecords", &SignPanel::checkInRecords).ReadOnly(),
                            engine::Setting("diffDay", &SignPanel::diffDay).ReadOnly(),
                            engine::Setting("signId", &SignPanel::signId).ReadOnly(),
                            engine::Setting("rewardDay", &SignPanel::rewardDay).ReadOnly());
