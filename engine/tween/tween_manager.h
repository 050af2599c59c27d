#pragma once
// Owns every running tween and advances each by its own clock once a frame.
//
// Tweens created at any time (inside a tween callback too) join at the next Update(). Callbacks may
// create, kill or complete tweens, their own included: kills take effect at once, memory is reused
// only after the frame's tween pass, and controls a tween asks of itself from inside its own callback
// run as soon as that callback returns.
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/tween/tween_player.h"
#include "engine/tween/tween_pool.h"

namespace engine {

class TweenManager {
 public:
  static TweenManager& Instance();

  TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Scaled tweens move by `scaledDelta` (0 while the game is paused), unscaled ones by
  // `unscaledDelta`. The engine calls this once a frame, after late update.
  void Update(float scaledDelta, float unscaledDelta);

  // Kill every running tween with this id or target; with `complete` each first jumps to its end
  // and fires its callbacks. Tweens inside sequences are controlled through their sequence. Return
  // how many were killed.
  int KillById(std::string_view id, bool complete = false);
  int KillTarget(const WeakLiveness& target, bool complete = false);
  int KillTarget(const Object& target, bool complete = false) { return KillTarget(target.Alive(), complete); }

  bool IsTweening(const WeakLiveness& target) const;
  // The same, counting only tweens that come to an end (not those that loop for ever).
  bool IsTweeningToAnEnd(const WeakLiveness& target) const;
  int ActiveCount() const;  // alive tweens not nested in a sequence, finished ones kept included

  // Kills every tween silently (tests, leaving a mode).
  void Clear();
  // Clear(), and the pool's memory is given back.
  void Reset();

  // For handles, sequences and factories.
  TweenRef Create();
  TweenNode* Find(TweenRef ref) { return pool_.Find(ref); }
  const TweenNode* Find(TweenRef ref) const { return pool_.Find(ref); }
  const TweenNode* RootOf(TweenRef ref) const;
  void Kill(TweenRef ref, bool complete);
  void Complete(TweenRef ref);
  void Restart(TweenRef ref);
  void SetPlaying(TweenRef ref, bool playing);

 private:
  // A root tween `what` may act on; nested tweens are refused with a warning.
  TweenNode* Controllable(TweenRef ref, const char* what);
  void Advance(TweenNode& node, double time);
  void CompleteNow(TweenNode& node);
  void RestartNow(TweenNode& node);
  template <typename Match>
  int KillMatching(Match&& match, bool complete);
  void RecycleIfIdle();

  TweenPool pool_;
  TweenPlayer player_;
  std::vector<TweenRef> roots_;    // tweens that Update() advances
  std::vector<TweenRef> pending_;  // created since the last Update()
  int depth_ = 0;                  // tween code on the stack: Update() or a control running callbacks
};

}  // namespace engine
