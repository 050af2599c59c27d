#pragma once
// A player-like bot for a whole session, for playtests and the balance benches. It plays from the
// main menu through the same inputs a player uses: taps on the menus, the HUD's held buttons on
// the boat, one finger's strokes on the fish table; it waits `reactionSeconds` before acting on
// what it sees, as a person does.
//
// The loop: optionally take the bonus board's free gifts first (today's sign-in and the free
// boxes of the nine-box grid), and optionally watch each of its video offers once; then Play (or, for a level, the level select's button). On the
// boat: feed the scaled fish to the customers, buy the cheapest next upgrade the coins pay for,
// fish (the fishing bot's dives, keeping the catch) until the catch holds `scaleAt` fish or is
// full, then walk to the fish table and scrape each fish with strokes from its tail to its head
// at a safe share of the knife's rated speed, row by row until no scale is left, and finish it.
// In a level it feeds only when the scaled queue is full (the clock runs on the deck) and stops
// when the level is won or lost.
//
// It reports a line per event with the game time since it started (first fish, first scaled fish,
// first coin, each purchase, each kind's first catch), and a summary: coins by source (customers;
// the bonus board, its video offers included, as they pay through its screens; videos, what a
// watched video's own grant pays), fish caught, scaled and sold.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/fish_autoplay.h"

namespace deckhand {

class SessionAutoplay {
 public:
  struct Settings {
    float minutes = 20;        // game time from the bot's start
    bool gifts = false;        // take the bonus board's free gifts before playing
    bool videos = false;       // then watch each of the board's video offers once (lucky draw, wheel, a box)
    std::int32_t levelId = 0;  // 0: free play from the menu's Play; n: level n through the level select
    int scaleAt = 3;           // go to the fish table with this many fish (or a full catch)
    float strokeShare = 0.75f;  // stroke speed as a share of the knife's rated speed
    FishAutoplay::Settings fish;
  };

  struct Event {
    float seconds = 0;
    std::string text;
  };

  struct Report {
    std::vector<Event> events;
    std::int64_t customers = 0, bonus = 0, videos = 0, spent = 0;
    int caught = 0, scaled = 0, sold = 0, dives = 0, purchases = 0;
    std::map<std::string, float> firstCatch;  // fish kind -> game time of its first catch
    std::string levelResult;                  // "won", "lost" or "" (no level, or not ended)
    float levelSecondsLeft = 0;
    int levelCaught = 0;
    float seconds = 0;
  };

  // `runFrame` advances the game by one frame of `settings.fish.frameSeconds`.
  SessionAutoplay(Settings settings, std::function<void()> runFrame);

  // Plays from the main menu. nullopt when the session ran its time (or its level ended).
  std::optional<std::string> Run(Report& report);

 private:
  enum class Context { Play, Board };  // where the bot is: coins there come from customers or the board

  void Step();
  void Wait(float seconds);
  bool WaitFor(float seconds, const std::function<bool()>& condition);
  bool Tap(const std::string& target);
  bool TimeUp() const;
  bool Stopped() const;  // the time is up or the level has ended
  void Note(const std::string& text);

  std::optional<std::string> TakeGifts();
  void WatchBoardVideos();
  std::optional<std::string> EnterBoat();
  std::optional<std::string> PlayBoat();
  std::optional<std::string> PlayTable();
  std::optional<std::string> Feed();
  std::optional<std::string> BuyUpgrades();
  std::optional<std::string> ScrapeFish();

  Settings settings_;
  std::function<void()> runFrame_;
  FishAutoplay fishing_;
  Report* report_ = nullptr;
  float clock_ = 0;
  Context context_ = Context::Play;
  std::int32_t lastCoins_ = 0;
  bool firstCoin_ = false;
};

}  // namespace deckhand
