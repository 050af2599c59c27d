/*
 * Picks the launcher's sprite from the stored gun choice, once, on creation. The choice passes an
 * ownership test and then a picture test: failing the first falls back to gun 0, failing the
 * second leaves the sprite as it was.
 */
#include "hub/launcher_gun_look.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/prefs/prefs.h"
#include "engine/render/sprite_renderer.h"

namespace deckhand {

void LauncherGunLook::Awake() {
  auto& store = engine::Prefs::Instance();
  std::int32_t gun = store.GetInt(gunInUseKey);
  // With the default prefix, gun 3 is looked up as "TarnwickGun3", and a value other than 1 shows
  // gun 0. Only the local number changes; the stored choice stays.
  if (gun != 0 && store.GetInt(ownedKeyPrefix + std::to_string(gun)) != 1) {
    engine::Log::Warning("LauncherGunLook: gun " + std::to_string(gun) + " is in use but not owned; gun 0 is shown");
    gun = 0;
  }
  // The range tests come before the indexing, so a negative or too large number never reaches the
  // list.
  if (gun < 0 || static_cast<std::size_t>(gun) >= gunSprites.size() || !gunSprites[gun]) {
    engine::Log::Warning("LauncherGunLook: no picture for gun " + std::to_string(gun) + "; the launcher keeps its own");
    return;
  }
  auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>();
  if (!renderer) {
    engine::Log::Error(gameObject().name + ": LauncherGunLook has no SpriteRenderer");
    return;
  }
  renderer->sprite = gunSprites[gun];
  // Reached only once the sprite is set; the early returns leave this field as it was.
  shownGun = gun;
}

}  // namespace deckhand

using deckhand::LauncherGunLook;
DECKHAND_REGISTER_COMPONENT(deckhand::LauncherGunLook, engine::Component,
                            engine::Setting("gunSprites", &LauncherGunLook::gunSprites)
                                .Note("picture of each gun, entry i for gun i"),
                            engine::Setting("gunInUseKey", &LauncherGunLook::gunInUseKey)
                                .Note("key of the gun in use")
                                .Check(engine::NotEmpty()),
                            engine::Setting("ownedKeyPrefix", &LauncherGunLook::ownedKeyPrefix)
                                .Note("key prefix of gun ownership")
                                .Check(engine::NotEmpty()),
                            engine::Setting("shownGun", &LauncherGunLook::shownGun).Note("the gun shown").ReadOnly());
