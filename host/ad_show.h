#pragma once
// The ad placements and host services: the game tells the host which moment of the interface it
// has reached, and the host decides what to show. Each operation sends one command.
#include <chrono>
#include <functional>
#include <string>

namespace deckhand {

class AdShow {
 public:
  static void AdCom();          // "ADShowNative" "101": a shop, reward or dialog panel opens
  static void AdLoad();         // "ADShowNative" "102": start panel set up, loading starts
  static void AdWin();          // "TestADShowNative" "103": win or settings panel opens
  static void AdLost();         // "TestADShowNative" "104": lost panel opens
  static void AdLevelChoose();  // "ADShowNative" "105": level panel opens
  static void AdHome();         // "ADShowNative" "106": main menu or start panel opens, ...
  static void AdOther();        // "ADShowNative" "107"
  static void AdInGame();       // "ADShowNative" "108": an in-game panel opens or closes
  static void AdInGamePause();  // "ADShowNative" "109"
  static void AdStartToGame();  // "ADShowNative" "110"
  static void AdLoadEnd();      // "ADShowNative" "144": loading has finished
  static void AdPause();        // AdCom(), then "TestADInterstitial"
  static void AdQuit();         // "ADShowQuit"
  static void AdLogout();       // "onLogout"
  static void AdYscl();         // "YinSiZhengCe": the host shows its privacy policy
  static void AdMore();         // "ADShowMoreExciting"
  static void AdSideBar();      // "onShowSideCardView"
  static void AdVibShort();     // "onVibrateShort"
  static void AdVibLong();      // "onVibrateLong"
  // "ADShowAlert" with `ch` when the game's language is Chinese, else `en`.
  static void AdAlert(const std::string& ch, const std::string& en);

  // `ch` when the game's language is Chinese, else `en`.
  static std::string AdFanYi(const std::string& ch, const std::string& en);
  // Asks for the channel record; on the answer runs `action` when it offers the exit dialog
  // (showExit), else `exitAction`. An empty action is skipped.
  static void AdQuitFrom(std::function<void()> action, std::function<void()> exitAction);
  // Asks for the channel record; on the answer logs the channel and runs `action` for oppo.
  static void AdIsOppo(std::function<void()> action);

  using DateTime = std::chrono::local_seconds;  // a wall-clock date and time, no zone
  // Whole days from `dateStart` to `dateEnd` by calendar date (negative when the end is earlier);
  // logs "<end>-<start>=<days>".
  static int AdDayDiff(DateTime dateStart, DateTime dateEnd);
  // "yyyy-MM-dd HH:mm:ss", the form AdDayDiff logs.
  static std::string DateText(DateTime t);
};

}  // namespace deckhand
