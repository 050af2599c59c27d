#include "hub/bonus_chest.h"

#include "core/bk_music.h"
#include "engine/core/registry.h"

namespace deckhand {

void BonusChest::Start() {
  if (engine::Button* b = chestBtn.Get()) b->onClick.Connect(*this, [this] { Open(); });
}

void BonusChest::Open() {
  if (opened) return;
  opened = true;
  // Tagged only now: the lucky bag the host may open meanwhile also removes "FD" when it closes,
  // and must not take a chest nobody has opened.
  gameObject().tag = "FD";
  if (engine::Button* b = chestBtn.Get()) b->interactable = false;
  if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Button");
  if (engine::GameObject* g = game.Get()) g->SetActive(true);
}

}  // namespace deckhand

using deckhand::BonusChest;
DECKHAND_REGISTER_COMPONENT(deckhand::BonusChest, engine::Component,
                            engine::Setting("chestBtn", &BonusChest::chestBtn),
                            engine::Setting("game", &BonusChest::game),
                            engine::Setting("opened", &BonusChest::opened).ReadOnly());
