/*
 * Puts the worn skin's animation controller on the deckhand once, when the component awakes; an id
 * stored later is not picked up by this object. The stored id is used directly as an index into
 * `skinControllers`.
 */
#include "hub/deckhand_skin.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/prefs/prefs.h"

namespace deckhand {

void DeckhandSkin::Awake() {
  wornSkin = engine::Prefs::Instance().GetInt(wornSkinKey);
  auto* animator = gameObject().GetComponent<engine::Animator>();
  if (!animator) {
    engine::Log::Error(gameObject().name + ": DeckhandSkin has no Animator to dress");
    return;
  }
  // The negative test comes first because the cast would turn -1 into a huge number. With three
  // controllers ids 0 to 2 pass, unless that entry is empty.
  if (wornSkin < 0 || static_cast<std::size_t>(wornSkin) >= skinControllers.size() || !skinControllers[wornSkin]) {
    engine::Log::Warning(gameObject().name + ": no look for skin " + std::to_string(wornSkin) +
                         "; the deckhand keeps the template's own");
    // Only the field is reset: the stored id stays, and controller 0 is not put on.
    wornSkin = 0;
    return;
  }
  // The state already playing goes on in the new skin: a deckhand with no master to play states
  // (the menu's) would otherwise keep the old skin's frame.
  std::string playing(animator->currentState());
  animator->controller = skinControllers[wornSkin];
  // Empty means no state was playing, so there is nothing to carry over.
  if (!playing.empty()) animator->Play(playing);
}

}  // namespace deckhand

using deckhand::DeckhandSkin;
DECKHAND_REGISTER_COMPONENT(deckhand::DeckhandSkin, engine::Component,
                            engine::Setting("skinControllers", &DeckhandSkin::skinControllers)
                                .Note("animation controller of each skin, entry i for skin i"),
                            engine::Setting("wornSkinKey", &DeckhandSkin::wornSkinKey)
                                .Note("key of the worn skin's id")
                                .Check(engine::NotEmpty()),
                            engine::Setting("wornSkin", &DeckhandSkin::wornSkin).Note("the skin put on").ReadOnly());
