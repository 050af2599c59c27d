#pragma once
// A player-like bot for the fishing station, for playtests and the balance bench. It plays the
// boat through the same held HUD buttons a player uses (pointer down and up on the left, right and
// action buttons) and sees only what is on the screen: the deckhand, the station's indicator, the
// hook and the fish inside the camera's view. It acts on what it saw `reactionSeconds` ago, as a
// person does.
//
// First the bot walks to the fishing spot (to the station's sign, where its indicator shows).
// Then each dive: hold the action button until the hook is out, and steer: chase the fish in view
// that the hook meets soonest (leading a moving fish, sparing a loop for one inside the hook's
// turning circle, keeping its fish until another is clearly quicker), turning while the heading
// would miss its body, until the dive is over and the deckhand is back on deck. Between dives the
// bot hands its catch over (the unscaled queue is emptied), so every dive starts with room for a
// full catch; what a dive caught is the count at its end. With `keepCatch` the catch stays (the
// session bot takes it on to the fish table), and a dive counts what it added.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace deckhand {

class FishAutoplay {
 public:
  struct Settings {
    float reactionSeconds = 0.25f;
    float aimToleranceDegrees = 12;  // the coarsest aim, for a fish close by
    float frameSeconds = 1.0f / 60.0f;
    float walkLimitSeconds = 20;  // to reach the fishing spot
    float diveLimitSeconds = 90;  // from the press to the deckhand's control coming back
    bool trace = false;           // a line every quarter second: the hook, the fish chased, the button held
    bool keepCatch = false;       // leave the catch in the unscaled queue between dives
    std::function<bool()> stopWhen;  // when it holds, a walk or a dive under way ends at once (nullopt)
  };

  struct Dive {
    int fish = 0;
    float seconds = 0;  // from the press of the action button to the launcher's Idle
  };

  struct Report {
    std::vector<Dive> dives;
    float walkSeconds = 0;
    float FishPerDive() const;
    float SecondsPerDive() const;
    float FishPerMinute() const;  // over the dives' own time
  };

  // `runFrame` advances the game by one frame of `frameSeconds`.
  FishAutoplay(Settings settings, std::function<void()> runFrame);

  // Plays `dives` dives in the boat scene. nullopt when they were played; otherwise why not.
  std::optional<std::string> Run(int dives, Report& report);

  // Walks the deckhand to a station's sign (`zone`: an InterationsHandler zone name) until its
  // indicator shows; `seconds` gets the time walked.
  std::optional<std::string> WalkToStation(const std::string& zone, float& seconds);
  // One dive from the fishing spot, from the press to the deckhand's control coming back.
  std::optional<std::string> PlayOneDive(Dive& dive);
  // Holds the HUD's action button until `done` holds or `seconds` have passed; true when it held.
  bool HoldAction(const std::function<bool()>& done, float seconds);

 private:
  struct Sight;
  struct Memory;

  static Sight Look();

  Settings settings_;
  std::function<void()> runFrame_;
};

}  // namespace deckhand
