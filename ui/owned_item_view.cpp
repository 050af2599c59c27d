/*
 * Switches a shelf place between two objects by a stored flag, which is read afresh at start and
 * on each itemWon event.
 */
#include "ui/owned_item_view.h"

#include "engine/core/registry.h"
#include "engine/core/setting_table.h"
#include "engine/prefs/prefs.h"
#include "ui/panels/draw_panel.h"

namespace deckhand {

void OwnedItemView::Start() {
  // The draw panel stores the flag before it raises this event, so the read in Refresh sees the
  // new item. The event does not say which item, so each view checks its own key.
  DrawPanel::itemWon.Connect(*this, [this] { Refresh(); });
  Refresh();
}

bool OwnedItemView::Owned() const { return engine::Prefs::Instance().GetInt(key) == 1; }

void OwnedItemView::Refresh() {
  bool owned = Owned();
  if (engine::GameObject* p = picture.Get()) p->SetActive(owned);
  if (engine::GameObject* m = missing.Get()) m->SetActive(!owned);
}

}  // namespace deckhand

using deckhand::OwnedItemView;
DECKHAND_REGISTER_COMPONENT(deckhand::OwnedItemView, engine::Component,
                            engine::Setting("key", &OwnedItemView::key).Required().Check(engine::NotEmpty()),
                            engine::Setting("picture", &OwnedItemView::picture).Required(),
                            engine::Setting("missing", &OwnedItemView::missing));
