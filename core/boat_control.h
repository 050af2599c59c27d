#pragma once
// BoatControl: the boat's control intents, where the input meets the gameplay. Each input source
// (the HUD's touch buttons; later the keys and a gamepad) writes what it holds now under its own
// name; the walking and the hook read the union, so several sources can feed the same held
// intents and one letting go does not release what another still holds. Plain object, created on
// first access, lives for the run.
#include <array>
#include <cstddef>
#include <cstdint>

namespace deckhand {

enum class ControlSource : std::uint8_t { Hud, Keys, Gamepad };

// What one source holds.
struct ControlIntents {
  bool left = false;
  bool right = false;
  bool action = false;  // the HUD's enter button
  bool operator==(const ControlIntents&) const = default;
};

// A horizontal intent after one of the rules for both arrows held.
enum class Heading : std::int8_t { None = 0, Left = -1, Right = 1 };

class BoatControl {
 public:
  static BoatControl& Instance();
  static void Reset();  // nothing held by anyone (tests, relaunch in-process)

  // Replaces what `source` holds.
  void Write(ControlSource source, const ControlIntents& intents);
  // `source` holds nothing (it went away, or can no longer see its release).
  void Release(ControlSource source) { Write(source, {}); }
  const ControlIntents& HeldBy(ControlSource source) const;

  // Held by any source.
  bool LeftHeld() const;
  bool RightHeld() const;
  bool ActionHeld() const;
  ControlIntents Held() const { return {LeftHeld(), RightHeld(), ActionHeld()}; }

  // Walking: left is looked at first, so left wins when both are held.
  Heading LeftWins() const;
  // Steering: both held cancel out.
  Heading BothCancel() const;

 private:
  static constexpr std::size_t kSources = 3;
  static std::size_t Index(ControlSource source) { return static_cast<std::size_t>(source); }
  std::array<ControlIntents, kSources> held_{};
};

}  // namespace deckhand
