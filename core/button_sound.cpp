/*
 * Plays the button effect through BKMusic, or nothing while no manager exists.
 */
#include "core/button_sound.h"

#include "core/bk_music.h"

namespace deckhand {
void PlayButtonSound() {
  if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Button");
}
}  // namespace deckhand
