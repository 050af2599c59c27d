/*
 * Plays a two-step scale tween on the card and a sound beside it. Awake records the card's resting
 * scale once, and each Play starts from that record, so Awake must run before the first Play.
 */
#include "ui/purchase_pop.h"

#include <algorithm>

#include "core/bk_music.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_tweens.h"

namespace deckhand {

// A scale set on the card after this point is not picked up: the next Play returns the card to the
// size stored here.
void PurchasePop::Awake() { home_ = transform().localScale(); }

void PurchasePop::Play() {
  using T = engine::UiTweens;
  // The swell takes 0.6 of a half and the settling 1.4, which together make the full duration.
  // With 0.3 s, half is 0.15 s, so the card grows for 0.09 s and shrinks for 0.21 s. A negative
  // duration counts as 0.
  float half = std::max(duration, 0.0f) / 2;
  transform().SetLocalScale(home_);
  engine::Sequence(Alive())
      .Append(T::Scale(transform(), home_ * pop, half * 0.6f))
      .Append(T::Scale(transform(), home_, half * 1.4f))
      .SetUpdate(true);
  if (BKMusic* music = BKMusic::Instance(); music && !sound.empty()) music->PlaySound(sound);
}

PurchasePop* PurchasePop::Of(engine::Component& from) { return from.gameObject().GetComponentInParent<PurchasePop>(); }

}  // namespace deckhand

using deckhand::PurchasePop;
DECKHAND_REGISTER_COMPONENT(deckhand::PurchasePop, engine::Component,
                            engine::Setting("pop", &PurchasePop::pop)
                                .Note("how much the card swells, times its own size, at least 1")
                                .Check(engine::AtLeast(1)),
                            engine::Setting("duration", &PurchasePop::duration)
                                .Note("seconds to swell and settle, at least 0")
                                .Check(engine::AtLeast(0)),
                            engine::Setting("sound", &PurchasePop::sound).Note("the clip played; empty: none"));
