/*
 * Puts the brawn count on screen: the change signal and Refresh both end in Show, which alone
 * writes the Text.
 */
#include "ui/stamina_count.h"

#include <string>

#include "core/brawn_manager.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/ui/text.h"

namespace deckhand {

void StaminaCount::Awake() {
  if (!GetComponent<engine::Text>())
    engine::Log::Error(gameObject().name + ": StaminaCount has no Text on its object; the stamina is not shown");
  BrawnManager::brawnsChanged.Connect(*this, [this](std::int32_t brawns) { Show(brawns); });
}

void StaminaCount::OnEnable() { Refresh(); }

void StaminaCount::Refresh() { Show(BrawnManager::Instance().Brawns()); }

void StaminaCount::Show(std::int32_t brawns) {
  // Looked up on each call, so an object without a Text, already logged in Awake, is simply
  // skipped.
  if (auto* text = GetComponent<engine::Text>()) text->text = std::to_string(brawns);
}

}  // namespace deckhand

DECKHAND_REGISTER_COMPONENT(deckhand::StaminaCount, engine::Component);
