#pragma once
// Gives the hook launcher the look of the harpoon gun in use: on creation its sprite takes the
// picture of the gun whose id is stored under `gunInUseKey` by the gun shop
// (ui/panels/gun_shop_panel.h), but only while that gun is owned (`ownedKeyPrefix` + id holds 1;
// gun 0 always is). The gun changes nothing of the fishing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace deckhand {

class LauncherGunLook : public engine::Component {
 public:
  std::vector<engine::Sprite> gunSprites;  // entry i: gun i
  std::string gunInUseKey = "TarnwickGunInUse";
  std::string ownedKeyPrefix = "TarnwickGun";
  std::int32_t shownGun = 0;  // read-only: the gun whose look is shown

  void Awake() override;
};

}  // namespace deckhand
