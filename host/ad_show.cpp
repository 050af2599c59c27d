/*
 * Translates calls from the game into commands for ClientIdeSystem::Control and keeps no state of
 * its own. Most operations send a fixed command with a fixed code or an empty text. AdQuitFrom and
 * AdIsOppo pass a callback instead and act on the channel record it receives. AdDayDiff and
 * DateText are plain date helpers that send nothing.
 */
#include "host/ad_show.h"

#include <cstdio>

#include "core/language_manager.h"
#include "engine/core/log.h"
#include "engine/core/setting_codecs.h"
#include "host/client_ide.h"
#include "host/client_ide_system.h"

namespace deckhand {

void AdShow::AdCom() { ClientIdeSystem::Control(ClientIde::Native, "101"); }
void AdShow::AdLoad() { ClientIdeSystem::Control(ClientIde::Native, "102"); }
// Win and lost go out under TestNative, unlike the other numbered placements, which use Native.
void AdShow::AdWin() { ClientIdeSystem::Control(ClientIde::TestNative, "103"); }
void AdShow::AdLost() { ClientIdeSystem::Control(ClientIde::TestNative, "104"); }
void AdShow::AdLevelChoose() { ClientIdeSystem::Control(ClientIde::Native, "105"); }
void AdShow::AdHome() { ClientIdeSystem::Control(ClientIde::Native, "106"); }
void AdShow::AdOther() { ClientIdeSystem::Control(ClientIde::Native, "107"); }
void AdShow::AdInGame() { ClientIdeSystem::Control(ClientIde::Native, "108"); }
void AdShow::AdInGamePause() { ClientIdeSystem::Control(ClientIde::Native, "109"); }
void AdShow::AdStartToGame() { ClientIdeSystem::Control(ClientIde::Native, "110"); }
void AdShow::AdLoadEnd() { ClientIdeSystem::Control(ClientIde::Native, "144"); }

void AdShow::AdPause() {
  AdCom();
  ClientIdeSystem::Control(ClientIde::TestInterstitial, "");
}

void AdShow::AdQuit() { ClientIdeSystem::Control(ClientIde::Quit, ""); }
void AdShow::AdLogout() { ClientIdeSystem::Control(ClientIde::Logout, ""); }
void AdShow::AdYscl() { ClientIdeSystem::Control(ClientIde::Yscl, ""); }
void AdShow::AdMore() { ClientIdeSystem::Control(ClientIde::MoreExciting, ""); }
void AdShow::AdSideBar() { ClientIdeSystem::Control(ClientIde::onSideBar, ""); }
void AdShow::AdVibShort() { ClientIdeSystem::Control(ClientIde::vibShort, ""); }
void AdShow::AdVibLong() { ClientIdeSystem::Control(ClientIde::vibLong, ""); }

void AdShow::AdAlert(const std::string& ch, const std::string& en) {
  ClientIdeSystem::Control(ClientIde::Alert, AdFanYi(ch, en));
}

// Every language other than Chinese gets the `en` text. The language is read at each call, so a
// switch applies from the next one.
std::string AdShow::AdFanYi(const std::string& ch, const std::string& en) {
  return LanguageManager::mLanguage == Language::Chinese ? ch : en;
}

void AdShow::AdQuitFrom(std::function<void()> action, std::function<void()> exitAction) {
  // Both actions are moved into the callback, which then owns them, so they stay usable if the
  // answer arrives after this method has returned.
  ClientIdeSystem::Control(ClientIde::ChannelInfo,
                           ChannelCallback([action = std::move(action), exitAction = std::move(exitAction)](
                                               const ChannelObj& channel) {
                             // The choice is made before the test for an empty action: with
                             // showExit true and no `action`, nothing runs, and `exitAction` does
                             // not step in.
                             const auto& run = channel.showExit ? action : exitAction;
                             if (run) run();
                           }));
}

void AdShow::AdIsOppo(std::function<void()> action) {
  ClientIdeSystem::Control(ClientIde::ChannelInfo, ChannelCallback([action = std::move(action)](const ChannelObj& channel) {
                             // Logged for every channel, before the test that limits the action to
                             // oppo.
                             engine::Log::Info(engine::EnumName(channel.initChannel));
                             if (channel.initChannel == Channel::oppo && action) action();
                           }));
}

int AdShow::AdDayDiff(DateTime dateStart, DateTime dateEnd) {
  using std::chrono::days;
  // Each time is cut to its midnight before subtracting, so calendar days count, not 24-hour
  // spans: 23:59:59 to 00:00:00 the next day gives 1, and 00:00:00 to 23:59:59 on one day gives 0.
  auto startDay = std::chrono::floor<days>(dateStart);
  auto endDay = std::chrono::floor<days>(dateEnd);
  int diff = static_cast<int>((endDay - startDay).count());
  engine::Log::Info(DateText(dateEnd) + "-" + DateText(dateStart) + "=" + std::to_string(diff));
  return diff;
}

std::string AdShow::DateText(DateTime t) {
  // Rounding down keeps the remainder between 0 and 86399 seconds, even for times before the
  // epoch; 3661 seconds past midnight print as 01:01:01.
  auto day = std::chrono::floor<std::chrono::days>(t);
  std::chrono::year_month_day ymd{day};
  std::chrono::hh_mm_ss<std::chrono::seconds> time{t - day};
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return buf;
}

}  // namespace deckhand
