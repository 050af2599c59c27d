/*
 * Holds the root tweens and moves each one along by its own clock. Create queues a tween in
 * pending_, Update takes the queue into roots_ and advances every live, playing root through
 * player_. Complete, Restart and a completing Kill act at once from outside, but when called from
 * the tween's own callbacks they are noted in head.pending and carried out by Advance once the
 * player returns. While depth_ is above zero no node is recycled, so node pointers held further up
 * the stack stay usable.
 */
#include "engine/tween/tween_manager.h"

#include <string>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

// Compares ownership rather than the object, so two handles to one target still match after it is
// gone. Two empty handles match as well, which IsNoTarget relies on.
bool SameTarget(const WeakLiveness& a, const WeakLiveness& b) { return !a.owner_before(b) && !b.owner_before(a); }
bool IsNoTarget(const WeakLiveness& w) { return SameTarget(w, WeakLiveness{}); }

// Marks tween code on the stack, so that no memory is reused under a running callback.
class DepthGuard {
 public:
  explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  int& depth_;
};

}  // namespace

TweenManager& TweenManager::Instance() {
  static TweenManager instance;
  return instance;
}

TweenManager::TweenManager() : player_(pool_) {}

TweenRef TweenManager::Create() {
  const TweenRef ref = pool_.Create();
  pending_.push_back(ref);
  return ref;
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
  if (depth_ > 0) {
    Log::Error("TweenManager::Update called from inside a tween callback; ignored");
    return;
  }
  {
    DepthGuard guard(depth_);
    roots_.insert(roots_.end(), pending_.begin(), pending_.end());
    pending_.clear();
    // Tweens created by the callbacks below go to pending_, so this list neither grows nor moves.
    const size_t count = roots_.size();
    for (size_t i = 0; i < count; ++i) {
      TweenNode* node = pool_.Find(roots_[i]);
      // Looked up anew for each entry, since an earlier callback may have killed this tween or
      // placed it in a sequence. A nested tween is moved by its sequence and would otherwise
      // advance twice.
      if (!node || node->Nested()) continue;
      if (node->life.Expired()) {
        pool_.Kill(*node);  // dies with its target, without a word
        continue;
      }
      if (node->head.complete) {
        if (node->life.autoKill) pool_.Kill(*node);  // kept, then released by SetAutoKill(true)
        continue;
      }
      if (!node->head.playing) continue;
      const float delta = node->life.unscaledTime ? unscaledDelta : scaledDelta;
      // A scaled delta of 0 leaves scaled tweens where they are while unscaled ones run on.
      // Written as a negation, the test also turns away NaN.
      if (!(delta > 0)) continue;
      Advance(*node, node->head.elapsed + delta);
    }
    std::erase_if(roots_, [this](TweenRef ref) {
      const TweenNode* node = pool_.Find(ref);
      return !node || node->Nested();
    });
  }
  // Runs after the guard's scope has closed, when no node pointer from the walk is in use.
  pool_.Recycle();
}

void TweenManager::Advance(TweenNode& node, double time) {
  // While busy is set, a control called from this tween's callbacks leaves a request instead of
  // entering the player again.
  node.head.busy = true;
  const bool alive = player_.Goto(node, time, true);
  node.head.busy = false;
  if (!alive) return;
  // The request is cleared before it is carried out, because CompleteNow calls Advance again and
  // would find it a second time. There is one slot, so if a callback calls Complete and then
  // Restart, only Restart happens.
  switch (std::exchange(node.head.pending, PendingControl::None)) {
    case PendingControl::None: break;
    case PendingControl::Complete: CompleteNow(node); break;
    case PendingControl::CompleteAndKill:
      CompleteNow(node);
      pool_.Kill(node);
      break;
    case PendingControl::Restart: RestartNow(node); break;
  }
  if (node.alive && node.head.complete && node.life.autoKill) pool_.Kill(node);
}

void TweenManager::CompleteNow(TweenNode& node) {
  if (!node.alive || node.timing.Endless()) return;  // an endless tween has no end to jump to
  Advance(node, node.timing.FullLength());
}

void TweenManager::RestartNow(TweenNode& node) {
  if (!node.alive) return;
  node.head.busy = true;
  const bool alive = player_.Goto(node, 0, false);
  node.head.busy = false;
  if (!alive) return;
  // Left set, this flag would make the next Update skip the tween or kill it. Setting playing also
  // wakes a tween that was paused.
  node.head.complete = false;
  node.head.playing = true;
}

TweenNode* TweenManager::Controllable(TweenRef ref, const char* what) {
  TweenNode* node = pool_.Find(ref);
  if (!node) return nullptr;
  if (node->Nested()) {
    Log::Warning(std::string(what) + ": a tween inside a sequence is controlled through its sequence; ignored");
    return nullptr;
  }
  return node;
}

void TweenManager::Kill(TweenRef ref, bool complete) {
  TweenNode* node = Controllable(ref, "Kill");
  if (!node) return;
  if (complete && !node->timing.Endless()) {
    // Completing here would re-enter the player, so the kill waits too. A plain kill does not wait
    // and takes effect even inside the tween's own callback.
    if (node->head.busy) {
      node->head.pending = PendingControl::CompleteAndKill;
      return;
    }
    DepthGuard guard(depth_);
    CompleteNow(*node);
  }
  pool_.Kill(*node);
  RecycleIfIdle();
}

void TweenManager::Complete(TweenRef ref) {
  TweenNode* node = Controllable(ref, "Complete");
  if (!node) return;
  if (node->head.busy) {
    node->head.pending = PendingControl::Complete;
    return;
  }
  {
    // The inner scope ends the guard before RecycleIfIdle, which does nothing while depth_ is
    // above zero.
    DepthGuard guard(depth_);
    CompleteNow(*node);
  }
  RecycleIfIdle();
}

void TweenManager::Restart(TweenRef ref) {
  TweenNode* node = Controllable(ref, "Restart");
  if (!node) return;
  if (node->head.busy) {
    node->head.pending = PendingControl::Restart;
    return;
  }
  {
    DepthGuard guard(depth_);
    RestartNow(*node);
  }
  RecycleIfIdle();
}

void TweenManager::SetPlaying(TweenRef ref, bool playing) {
  if (TweenNode* node = Controllable(ref, playing ? "Play" : "Pause")) node->head.playing = playing;
}

// Climbs from a child to the outermost sequence; a root yields itself, and a dead reference or a
// missing parent yields null.
const TweenNode* TweenManager::RootOf(TweenRef ref) const {
  const TweenNode* node = pool_.Find(ref);
  while (node && node->Nested()) node = pool_.Find(node->parent);
  return node;
}

template <typename Match>
int TweenManager::KillMatching(Match&& match, bool complete) {
  // Collected first: completing one may kill, create or complete others.
  std::vector<TweenRef> matched;
  // Both lists are searched, so tweens made since the last Update are found as well.
  for (const std::vector<TweenRef>* list : {&roots_, &pending_})
    for (TweenRef ref : *list)
      if (const TweenNode* node = pool_.Find(ref); node && !node->Nested() && match(*node)) matched.push_back(ref);
  int killed = 0;
  for (TweenRef ref : matched) {
    // If completing the first of two matches kills the second, the second is skipped and the
    // result is 1.
    if (!pool_.Find(ref)) continue;
    Kill(ref, complete);
    ++killed;
  }
  return killed;
}

int TweenManager::KillById(std::string_view id, bool complete) {
  return KillMatching([id](const TweenNode& node) { return node.life.id == id; }, complete);
}

int TweenManager::KillTarget(const WeakLiveness& target, bool complete) {
  // An empty target matches nothing, rather than every tween made without one.
  if (IsNoTarget(target)) return 0;
  return KillMatching([&target](const TweenNode& node) { return node.life.hasTarget && SameTarget(node.life.target, target); },
                      complete);
}

// Paused tweens and finished ones that were kept count too, as neither state is looked at.
bool TweenManager::IsTweening(const WeakLiveness& target) const {
  if (IsNoTarget(target)) return false;
  for (const std::vector<TweenRef>* list : {&roots_, &pending_})
    for (TweenRef ref : *list)
      if (const TweenNode* node = pool_.Find(ref); node && !node->Nested() && !node->life.Expired() &&
                                                   node->life.hasTarget && SameTarget(node->life.target, target))
        return true;
  return false;
}

// Leaves out tweens whose loop count is -1: a target with only an endless pulse gives false here
// but true from IsTweening.
bool TweenManager::IsTweeningToAnEnd(const WeakLiveness& target) const {
  if (IsNoTarget(target)) return false;
  for (const std::vector<TweenRef>* list : {&roots_, &pending_})
    for (TweenRef ref : *list)
      if (const TweenNode* node = pool_.Find(ref); node && !node->Nested() && !node->life.Expired() &&
                                                   node->timing.loops != -1 && node->life.hasTarget &&
                                                   SameTarget(node->life.target, target))
        return true;
  return false;
}

// Tweens whose target has gone are left out at once, though they stay listed until the next
// Update. A sequence counts as one, whatever it holds.
int TweenManager::ActiveCount() const {
  int count = 0;
  for (const std::vector<TweenRef>* list : {&roots_, &pending_})
    for (TweenRef ref : *list)
      if (const TweenNode* node = pool_.Find(ref); node && !node->Nested() && !node->life.Expired()) ++count;
  return count;
}

void TweenManager::Clear() {
  pool_.KillAll();
  // Inside Update() the root list is being walked; it drops the dead entries itself afterwards.
  if (depth_ > 0) return;
  roots_.clear();
  pending_.clear();
  pool_.Recycle();
}

void TweenManager::Reset() {
  Clear();
  // Called from a callback, Reset only kills the tweens; the pool's storage is kept because code
  // on the stack still uses it.
  if (depth_ > 0) return;
  pool_.Release();
  roots_ = {};
  pending_ = {};
}

void TweenManager::RecycleIfIdle() {
  if (depth_ == 0) pool_.Recycle();
}

}  // namespace engine
