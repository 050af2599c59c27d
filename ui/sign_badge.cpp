/*
 * Keeps the dot in step with the sign-in card: the signal reports only later changes, so Start
 * also refreshes once for the current state.
 */
#include "ui/sign_badge.h"

#include "engine/core/registry.h"
#include "ui/panels/sign_panel.h"

namespace deckhand {

void SignBadge::Start() {
  SignPanel::cardChanged.Connect(*this, [this] { Refresh(); });
  Refresh();
}

void SignBadge::Refresh() {
  if (engine::GameObject* d = dot.Get()) d->SetActive(SignPanel::TodayOpen());
}

}  // namespace deckhand

using deckhand::SignBadge;
DECKHAND_REGISTER_COMPONENT(deckhand::SignBadge, engine::Component,
                            engine::Setting("dot", &SignBadge::dot).Required());
