/*
 * Drives one customer through entering, idling, feeding and leaving with a state machine that
 * Update ticks. Outside code switches state through the Set methods, while the steps move on by
 * themselves on arrival or when the meal time is up. A finished meal is announced through
 * OnFeedingComplete, and a finished walk off destroys the object. Sprites are shown only in the
 * hub, but the machine is ticked in any scene.
 */
#include "feeding/customer_movement.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"

namespace deckhand {
namespace {

using State = CustomerMovement::CustomerState;
constexpr float kArrival = 0.1f;
constexpr const char* kHubScene = "GameScene";

}  // namespace

// The machine works on currentState itself, so FacesLeft and the registered setting see its state.
// The steps capture this, which ties them to this very object.
CustomerMovement::CustomerMovement() : machine_(&currentState) {
  machine_.Define(State::Entering, {{}, [this] { EnteringStep(); }, {}});
  machine_.Define(State::Leaving, {{}, [this] { LeavingStep(); }, {}});
  machine_.Define(State::Feeding, {[this] { feedingElapsed = 0; }, [this] { FeedingStep(); }, {}});
  // Idle has no step: the customer stands still until a Set method is called.
  machine_.Define(State::Idle, {[this] { feedingElapsed = 0; }, {}, {}});
}

void CustomerMovement::Start() {
  // A meal may start in the frame the customer is created, before this runs: it is kept.
  if (!machine_.Is(State::Feeding)) machine_.Set(State::Entering);
  spriteRenderers.clear();
  for (engine::SpriteRenderer* r : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    spriteRenderers.emplace_back(r);
  }
  // Taken as shown, so the first Update outside the hub sees a difference and hides them.
  spritesShown_ = true;
}

bool CustomerMovement::FacesLeft() const {
  // True only on the way out: leaving from x 2 towards x -5 faces left, while entering never does.
  return currentState == CustomerState::Leaving && leavePos.x < transform().position().x;
}

void CustomerMovement::Update() {
  SetSpriteRenderersEnabled(InHubWorld());
  machine_.Tick();
}

void CustomerMovement::SetEntering() { machine_.Set(State::Entering); }

void CustomerMovement::SetFeeding(float feedingDuration) {
  feedingTimer = feedingDuration;
  machine_.Set(State::Feeding);
  // Repeated after the state's own reset, so a meal starts from 0 whether or not setting the same
  // state again runs that hook.
  feedingElapsed = 0;
}

void CustomerMovement::SetIdle() {
  machine_.Set(State::Idle);
  feedingElapsed = 0;
}

void CustomerMovement::SetLeaving() { machine_.Set(State::Leaving); }

bool CustomerMovement::InHubWorld() { return engine::SceneManager::GetActiveScene().name == kHubScene; }

void CustomerMovement::SetSpriteRenderersEnabled(bool enabled) {
  // Written every frame: only a change touches the renderers.
  if (enabled == spritesShown_) return;
  spritesShown_ = enabled;
  for (auto& r : spriteRenderers) {
    if (engine::SpriteRenderer* sprite = r.Get()) sprite->SetEnabled(enabled);
  }
}

void CustomerMovement::MoveTowards(engine::Vec3 target) {
  engine::Vec3 position = transform().position();
  engine::Vec3 delta = target - position;
  float distance = delta.Length();
  float step = moveSpeed * engine::Time::deltaTime();
  // At speed 2 and a frame of 0.1 s the step is 0.2: from 1 unit away it covers a fifth of delta,
  // from 0.15 away it lands exactly on the target without overshooting. The second test keeps a
  // zero distance out of the division even if the step is negative.
  transform().SetPosition(distance <= step || distance <= 0 ? target : position + delta * (step / distance));
}

void CustomerMovement::EnteringStep() {
  MoveTowards(feedingPos);
  if ((transform().position() - feedingPos).Length() < kArrival) machine_.Set(State::Idle);
}

void CustomerMovement::LeavingStep() {
  MoveTowards(leavePos);
  if ((transform().position() - leavePos).Length() < kArrival) engine::World::Instance().Destroy(&gameObject());
}

void CustomerMovement::FeedingStep() {
  feedingElapsed += engine::Time::deltaTime();
  // A timer of 2 s with frames of 0.5 s ends on the fourth step; a timer of 0 ends on the first.
  if (feedingElapsed < feedingTimer) return;
  // Idle must be set before the event. CustomerManager's handler may call SetLeaving, and setting
  // Idle afterwards would cancel the walk off.
  machine_.Set(State::Idle);
  OnFeedingComplete.Invoke();
}

}  // namespace deckhand

using deckhand::CustomerMovement;
DECKHAND_REGISTER_COMPONENT(deckhand::CustomerMovement, engine::Component,
                            engine::Setting("currentState", &CustomerMovement::currentState),
                            engine::Setting("feedingPos", &CustomerMovement::feedingPos),
                            engine::Setting("leavePos", &CustomerMovement::leavePos),
                            engine::Setting("moveSpeed", &CustomerMovement::moveSpeed),
                            engine::Setting("feedingTimer", &CustomerMovement::feedingTimer),
                            engine::Setting("feedingElapsed", &CustomerMovement::feedingElapsed));
