/*
 * Turns knife contacts into the fate of one scale: it wears down and comes off, or breaks and
 * stays on the fish. Start copies the durability from the table's manager; OnTriggerEnter2D then
 * filters each contact, lets a too-fast one draw for a break, and otherwise takes the knife's
 * damage off. At zero or below, Despawn reports to the manager, leaves a falling copy behind and
 * switches the scale off. The flags removed_ and isBroken are both final, and the damage paths
 * check them first.
 */
#include "scaling/scale_health.h"

#include <algorithm>
#include <cmath>

#include "core/bk_music.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_tweens.h"
#include "host/ad_show.h"
#include "scaling/knife_movement.h"
#include "scaling/scaling_scene_manager.h"

namespace deckhand {
namespace {

constexpr engine::Color kBroken{1, 0, 0, 1};
// Shared by the flake's three tweens and its delayed destruction, so that they end together.
constexpr float kFlySeconds = 0.55f;
// One flag for all scales, outside the class instances, so a new fish or a reloaded scene does not
// repeat the notice; the registered reset clears it.
bool saidWhyBroken = false;
engine::ResetRegistration resetSaidWhy("ScaleHealth.saidWhyBroken", [] { saidWhyBroken = false; });

}  // namespace

void ScaleHealth::Start() {
  startTime = engine::Time::time();
  ScalingSceneManager* manager = ScalingSceneManager::Find();
  sceneManager = manager;
  // With no manager the durability setting stays in force. The value kept in startDurability_ is
  // the full amount LookWorn measures wear against.
  if (manager) durability = manager->GetFishScaleDurability();
  startDurability_ = durability;
  spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void ScaleHealth::OnTriggerEnter2D(engine::Collider2D& other) {
  // A scale started at 10 s with the default delay ignores contacts until 11.2 s.
  if (removed_ || engine::Time::time() < startTime + enableColliderAfter) return;
  engine::GameObject& knifeObject = other.gameObject();
  if (!knifeObject.CompareTag("Knife")) return;
  KnifeMovement* knife = knifeObject.GetComponent<KnifeMovement>();
  if (!knife) return;
  ScalingSceneManager* manager = sceneManager.Get();
  if (manager && manager->finished()) return;
  engine::Vec3 own = transform().position();
  engine::Vec2 nearest = other.ClosestPoint({own.x, own.y});
  // With the scale at x = 2, a knife whose nearest point is at 1.8 counts and one at 2.1 does not.
  if (nearest.x > own.x) return;

  if (knife->GetMouseSpeed() > static_cast<float>(knife->knifeMaxSpeed)) {
    // The draw comes before the isBroken test, so a fast contact on a broken scale uses up a
    // seeded value too; swapping them would shift the later draws. At the default chance 0.3
    // breaks the scale, while 0.7 lets the contact go on as an ordinary stroke.
    float r = engine::Random::Value();
    if (r <= breakScaleChance && !isBroken) {
      isBroken = true;
      if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->color = kBroken;
      LookBroken();
      engine::Log::Info("A scale broke: the knife was too fast");
      SayWhyBroken();
      // A flash: the scale swells and settles.
      engine::Transform* t = &transform();
      // The Alive() token ties the tween to the transform, whose raw pointer the lambdas hold.
      engine::Punch([t] { return t->localScale(); }, [t](engine::Vec3 s) { t->SetLocalScale(s); },
                    engine::Vec3{0.35f, 0.35f, 0}, 0.3f, 6, 1, t->Alive());
    }
  }
  // Stands after the speed test so that the contact that breaks a scale takes no durability and
  // plays no hit sound, like every later contact.
  if (isBroken) return;
  if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Hit");
  // May pass below zero: durability 3 against damage 2 goes 3, 1, -1, and the second contact takes
  // the scale off.
  durability -= knife->knifeDamage;
  if (durability <= 0) Despawn();
  else LookWorn();
}

void ScaleHealth::SayWhyBroken() {
  if (saidWhyBroken) return;
  saidWhyBroken = true;
  AdShow::AdAlert("太快了！碎掉的鳞片刮不下来", "Too fast! Broken scales can't come off");
}

// Cracked across and knocked askew: broken for good, unlike a scale still to come off.
void ScaleHealth::LookBroken() {
  engine::Vec3 e = transform().localEulerAngles();
  e.z += 18;
  transform().SetLocalEulerAngles(e);
  if (!crackSprite) return;
  engine::GameObject* crack = engine::World::Instance().CreateGameObject("Crack");
  // Keeping the local values (false) puts the crack at the scale's own place, tilt and size, and
  // it follows the scale from then on.
  crack->transform().SetParent(&transform(), false);
  auto* drawn = crack->AddComponent<engine::SpriteRenderer>();
  drawn->sprite = crackSprite;
  engine::SpriteRenderer* own = spriteRenderer.Get();
  drawn->sortingOrder = own ? own->sortingOrder + 1 : 21;
}

// One stroke taken, more to come: the scale pales with each stroke it has taken, so the next
// stroke has something to show. Only the look changes: its trigger stays as it was.
void ScaleHealth::LookWorn() {
  engine::SpriteRenderer* sprite = spriteRenderer.Get();
  if (!sprite || startDurability_ <= 0) return;
  // Taken at the first stroke and not in Start, so that a tint added by RandomScaleColor on start
  // is included. Each stroke blends from this colour, not from the already paled one, so the
  // paling does not compound.
  if (!wornFrom_) wornFrom_ = sprite->color;
  float taken = 1.0f - static_cast<float>(durability) / static_cast<float>(startDurability_);
  // After one of three strokes taken is 0.33, and the default wornPaleness gives k = 0.3: a
  // channel of 0.5 becomes 0.65 and an alpha of 1 becomes 0.895.
  float k = std::clamp(taken * wornPaleness, 0.0f, 1.0f);
  engine::Color c = *wornFrom_;
  sprite->color = {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a * (1 - 0.35f * k)};
}

// Wears the scale without a knife: the delay, side and speed tests of a contact do not apply, and
// neither sound nor look changes before it comes off.
void ScaleHealth::ApplyDamage(std::int32_t damage) {
  if (removed_ || isBroken) return;
  durability -= damage;
  if (durability <= 0) Despawn();
}

// The flag is set before the manager is told, so a repeated call cannot add the scale's worth
// twice. A broken scale is not turned away here; the callers check for that.
void ScaleHealth::Despawn() {
  if (removed_) return;
  removed_ = true;
  if (ScalingSceneManager* manager = sceneManager.Get()) manager->IncrementTotalValue();
  FlyOff();
  gameObject().SetActive(false);
}

// A loose copy of the scale's picture falls off the fish, turning and fading; the scale itself
// is gone at once, so nothing touches it again.
void ScaleHealth::FlyOff() {
  engine::SpriteRenderer* sprite = spriteRenderer.Get();
  if (!sprite || !sprite->sprite) return;
  engine::World& world = engine::World::Instance();
  engine::GameObject* flake = world.CreateGameObject(gameObject().name + " (off)");
  engine::Transform& ft = flake->transform();
  engine::Vec3 from0 = transform().position();
  ft.SetPosition(from0);
  // The flake has no parent, so it takes the scale's world size and turn to look the same at the
  // moment it comes loose.
  ft.SetLocalScale(transform().lossyScale());
  ft.SetLocalEulerAngles({0, 0, transform().rotationZ()});
  auto* copy = flake->AddComponent<engine::SpriteRenderer>();
  copy->sprite = sprite->sprite;
  copy->color = sprite->color;
  copy->sortingOrder = sprite->sortingOrder + 5;

  // Which way it falls comes from where it sat, not from the seeded draws the game's rules use.
  float side = std::sin(from0.x * 12.9898f + from0.y * 78.233f);
  engine::Vec3 from = ft.position();
  engine::Vec3 to = from + engine::Vec3{1.2f * side - 0.6f, -2.6f, 0};
  engine::Transform* t = &ft;
  engine::SpriteRenderer* c = copy;
  engine::To([t] { return t->position(); }, [t](engine::Vec3 p) { t->SetPosition(p); }, to, kFlySeconds, t->Alive())
      .SetEase(engine::Ease::InQuad);
  engine::UiTweens::LocalRotate(ft, {0, 0, ft.localEulerAngles().z + 200 * (side < 0 ? -1.0f : 1.0f)}, kFlySeconds);
  engine::To([c] { return c->color; }, [c](engine::Color col) { c->color = col; }, copy->color.WithAlpha(0),
             kFlySeconds, c->Alive())
      .SetEase(engine::Ease::InCubic);
  // The extra 0.05 s lets the fall and the fade finish before the flake goes.
  world.Destroy(flake, kFlySeconds + 0.05f);
}

}  // namespace deckhand

using deckhand::ScaleHealth;
// The durability set here lasts only until Start finds a manager.
DECKHAND_REGISTER_COMPONENT(deckhand::ScaleHealth, engine::Component,
                            engine::Setting("durability", &ScaleHealth::durability),
                            engine::Setting("isBroken", &ScaleHealth::isBroken),
                            engine::Setting("enableColliderAfter", &ScaleHealth::enableColliderAfter),
                            engine::Setting("breakScaleChance", &ScaleHealth::breakScaleChance),
                            engine::Setting("crackSprite", &ScaleHealth::crackSprite)
                                .Note("drawn over a broken scale; empty leaves it red only"),
                            engine::Setting("wornPaleness", &ScaleHealth::wornPaleness)
                                .Note("how far a scale pales towards white as its strokes are taken, 0 to 1")
                                .Check(engine::Between(0, 1)));
