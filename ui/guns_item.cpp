/*
 * Registers the gun shop's item component, giving each field a setting name, a note and either a
 * check or a read-only mark.
 */
#include "ui/guns_item.h"

#include "engine/core/registry.h"

using deckhand::GunsItem;
// A list read through IdOrderedList fails to load when entry i holds a gun of another id, so
// renumbering a gun means moving it in the list too. The five stats are fractions: 75 percent is
// written 0.75, and 75 is refused.
DECKHAND_REGISTER_COMPONENT(
    deckhand::GunsItem, engine::Component,
    engine::Setting("id", &GunsItem::id).Note("the gun's number, also its place in the shop's list, at least 0").Check(engine::AtLeast(0)),
    engine::Setting("name", &GunsItem::name).Note("English name").Check(engine::NotEmpty()),
    engine::Setting("nameCh", &GunsItem::nameCh).Note("Chinese name").Check(engine::NotEmpty()),
    engine::Setting("price", &GunsItem::price).Note("coins, at least 0").Check(engine::AtLeast(0)),
    engine::Setting("state", &GunsItem::state).Note("1 when owned, read from the store when shown").ReadOnly(),
    engine::Setting("Damage", &GunsItem::Damage).Note("bar fill, 0 to 1").Check(engine::Between(0, 1)),
    engine::Setting("Accuracy", &GunsItem::Accuracy).Note("bar fill, 0 to 1").Check(engine::Between(0, 1)),
    engine::Setting("FireRate", &GunsItem::FireRate).Note("bar fill, 0 to 1").Check(engine::Between(0, 1)),
    engine::Setting("Portablity", &GunsItem::Portablity).Note("bar fill, 0 to 1").Check(engine::Between(0, 1)),
    engine::Setting("Bullets", &GunsItem::Bullets).Note("bar fill, 0 to 1").Check(engine::Between(0, 1)));
