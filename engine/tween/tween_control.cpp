/*
 * Carries out a handle's queries and settings by looking up its node in TweenManager at the time
 * of the call, so a dead ref reads as empty. IsActive, IsPlaying and IsComplete go through Live,
 * which also treats an expired target as dead. Delay, loops and relative go through Unlocked,
 * which refuses them once the layout is fixed. Playback controls pass to the manager, which must
 * order them around running callbacks.
 */
#include "engine/tween/tween_control.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

TweenNode* Find(TweenRef ref) { return TweenManager::Instance().Find(ref); }

// A tween whose target is gone is dead already, even before the next pass removes it.
const TweenNode* Live(TweenRef ref) {
  const TweenNode* node = Find(ref);
  return node && !node->life.Expired() ? node : nullptr;
}

// The node, if its layout may still change.
TweenNode* Unlocked(TweenRef ref, const char* what) {
  // Null means dead (silent) or locked (warned). A sequence stores a child's length when it is
  // placed, so a later change of delay or loops would no longer match that length.
  TweenNode* node = Find(ref);
  if (node && node->Locked()) {
    Log::Warning(std::string(what) + ": the tween has already run or sits in a sequence; ignored");
    return nullptr;
  }
  return node;
}

}  // namespace

bool TweenControl::IsActive() const { return Live(ref_) != nullptr; }

// The root alone decides whether time moves; a nested tween's own playing flag is not consulted. A
// child placed at 2 s is not playing while its sequence stands at 1 s, because it has not started.
// A root counts as playing during its delay too.
bool TweenControl::IsPlaying() const {
  const TweenNode* node = Live(ref_);
  const TweenNode* root = TweenManager::Instance().RootOf(ref_);
  if (!node || !root || root->life.Expired() || !root->head.playing || root->head.complete) return false;
  return node == root || (node->head.started && !node->head.complete);
}

bool TweenControl::IsComplete() const {
  const TweenNode* node = Live(ref_);
  return node && node->head.complete;
}

// Uses Find, not Live, so a tween whose target is gone still reports its last time until it is
// removed.
float TweenControl::Elapsed() const {
  const TweenNode* node = Find(ref_);
  return node ? static_cast<float>(node->head.elapsed) : 0.0f;
}

float TweenControl::Duration(bool includeLoops) const {
  const TweenNode* node = Find(ref_);
  if (!node) return 0;
  return static_cast<float>(includeLoops ? node->timing.FullLength() : node->timing.duration);
}

void TweenControl::Kill(bool complete) const { TweenManager::Instance().Kill(ref_, complete); }
void TweenControl::Complete() const { TweenManager::Instance().Complete(ref_); }
void TweenControl::Pause() const { TweenManager::Instance().SetPlaying(ref_, false); }
void TweenControl::Play() const { TweenManager::Instance().SetPlaying(ref_, true); }
void TweenControl::Restart() const { TweenManager::Instance().Restart(ref_); }

void TweenControl::ApplyEase(EaseFunction ease) const {
  TweenNode* node = Find(ref_);
  if (!node) return;
  // The stored ease must never be null, since the player calls it untested. An ease is not part of
  // the layout, so it may change mid-run and shows at the next move.
  if (!ease) ease = node->IsSequence() ? &easing::Linear : EaseFunctionOf(kDefaultEase);
  node->timing.ease = ease;
}

void TweenControl::ApplyUnscaledTime(bool unscaled) const {
  // Read for root tweens only; a child in a sequence moves on its sequence's clock.
  if (TweenNode* node = Find(ref_)) node->life.unscaledTime = unscaled;
}

void TweenControl::ApplyDelay(float seconds) const {
  TweenNode* node = Unlocked(ref_, "SetDelay");
  if (!node) return;
  // The negated comparison catches NaN as well as negatives; isfinite catches infinity.
  if (!(seconds >= 0) || !std::isfinite(seconds)) {
    Log::Warning("SetDelay: " + std::to_string(seconds) + " is not a delay; using 0");
    seconds = 0;
  }
  node->timing.delay = seconds;
}

void TweenControl::ApplyLoops(int count, LoopType type) const {
  TweenNode* node = Unlocked(ref_, "SetLoops");
  if (!node) return;
  if (count == 0) count = 1;  // "no loops" still plays once
  // -1 stands for endless, so -5 is folded into it.
  if (count < -1) count = -1;
  if (node->IsSequence() && type == LoopType::Incremental) {
    Log::Warning("SetLoops: a sequence cannot loop incrementally; it restarts instead");
    type = LoopType::Restart;
  }
  node->timing.loops = count;
  node->timing.loopType = type;
}

void TweenControl::ApplyAutoKill(bool autoKill) const {
  // Turning this on for a finished root tween does not remove it at once; the next Update() does.
  if (TweenNode* node = Find(ref_)) node->life.autoKill = autoKill;
}

void TweenControl::ApplyRelative(bool relative) const {
  TweenNode* node = Unlocked(ref_, "SetRelative");
  if (!node) return;
  // Tells tracks apart by whether they have a `relative` member, so no list of track types needs
  // upkeep here.
  const bool applied = std::visit(
      [relative](auto& track) {
        if constexpr (requires { track.relative; }) {
          track.relative = relative;
          return true;
        }
        return false;
      },
      node->track);
  if (!applied) Log::Warning("SetRelative: only a property tween can be relative; ignored");
}

void TweenControl::ApplyId(std::string id) const {
  if (TweenNode* node = Find(ref_)) node->life.id = std::move(id);
}

void TweenControl::ApplyTarget(WeakLiveness target) const {
  TweenNode* node = Find(ref_);
  if (!node) return;
  // Compares ownership with an empty handle instead of asking expired(), which is true both for no
  // target and for one already gone. A gone target must count, so that the tween dies with it.
  // This has to come before the move below empties `target`.
  node->life.hasTarget = target.owner_before(WeakLiveness{}) || WeakLiveness{}.owner_before(target);
  node->life.target = std::move(target);
}

// Each event has one slot, so a second call replaces the first. A callback may replace itself: the
// player moves the running one out of its slot and puts it back only if the slot is still empty.
void TweenControl::ApplyCallback(Event event, std::function<void()> callback) const {
  TweenNode* node = Find(ref_);
  if (!node) return;
  switch (event) {
    case Event::Complete: node->callbacks.onComplete = std::move(callback); break;
    case Event::Update: node->callbacks.onUpdate = std::move(callback); break;
    case Event::StepComplete: node->callbacks.onStepComplete = std::move(callback); break;
  }
}

}  // namespace engine
