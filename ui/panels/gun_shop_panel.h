#pragma once
// The gun shop: one harpoon gun at a time with its name, five stat bars and its price, sold for
// coins. Ownership is kept under `saveGunName` followed by the gun's id (1 once owned); gun 0 is
// always owned. The gun in use, whose look the hook launcher on the deck takes
// (hub/launcher_gun_look.h), is kept under `saveGunInUseName`: a gun bought is put in use, and an
// owned gun shown can be put in use with `useBtn`. Guns change nothing but that look.
// Showing a gun restarts its five bars from 0; each grows by 0.01 every 0.01 s of scaled time.
// `gunsItems` entry i must be gun i: anything else is a data error at load. GetGun and BuyGun
// with an id outside the list do nothing but a log line.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/base_panel.h"

namespace deckhand {

class GunsItem;

class GunShopPanel : public BasePanel {
 public:
  std::vector<engine::Handle<GunsItem>> gunsItems;
  engine::Handle<engine::Button> buyBtn;
  engine::Handle<engine::Text> GunName;
  engine::Handle<engine::Text> GunPrice;
  engine::Handle<engine::Image> damageBar;
  engine::Handle<engine::Image> accuracyBar;
  engine::Handle<engine::Image> fireRateBar;
  engine::Handle<engine::Image> portablityBar;
  engine::Handle<engine::Image> bulletsBar;
  engine::Handle<engine::Text> coins;
  engine::Handle<engine::Button> coinsBtn;
  engine::Handle<engine::Button> closeBtn;
  std::string saveGunName = "TarnwickGun";
  std::int32_t selectGunId = 0;
  // Optional: puts the shown owned gun in use; shown only for an owned gun not in use.
  engine::Handle<engine::Button> useBtn;
  // Optional: marks the shown gun as the one in use.
  engine::Handle<engine::GameObject> inUseObj;
  std::string saveGunInUseName = "TarnwickGunInUse";
  // Optional: one button per gun, entry i showing gun i.
  std::vector<engine::Handle<engine::Button>> gunButtons;

  void Awake() override;
  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

  void GetGun(std::int32_t id);
  void BuyGun(std::int32_t id);
  void UseGun(std::int32_t id);
  void ChangeCoins();
  // Fills `image` from 0 towards `value`, 0.01 every 0.01 s.
  engine::Routine SetFiller(engine::Handle<engine::Image> image, float value);

  std::int32_t GunInUse() const;

 private:
  GunsItem* ItemOf(std::int32_t id, const char* action) const;
  void ShowUse(const GunsItem& gun);
  std::array<engine::RoutineId, 5> fills_{};
};

}  // namespace deckhand
