#pragma once
// A short-lived picture in the world (a splash, a pop): over `lifetime` seconds of game time it
// grows from `startScale` to `endScale` times the size its template gives it, rises by `rise`
// units, and fades out over the last part of its life (from `fadeFrom`, a share of the
// lifetime); then its object goes, or, when `reuse` is set by whoever made it, is put away
// (deactivated) for them to Restart. Every sprite on it and under it fades together.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class SpriteRenderer;
}

namespace deckhand {

class SpriteBurst : public engine::Component {
 public:
  float lifetime = 0.5f;   // seconds, above 0
  float startScale = 0.6f;
  float endScale = 1.2f;
  float rise = 0;          // units over the lifetime
  float fadeFrom = 0.4f;   // share of the lifetime, 0 to 1
  float age = 0;           // seconds lived
  bool reuse = false;      // put away at the end instead of destroyed (set in code, not data)

  // Starts the burst again from its beginning, where its object is placed next.
  void Restart();

  void Awake() override;
  void Update() override;

 private:
  void Apply(float t);

  engine::Vec3 baseScale_{1, 1, 1};
  engine::Vec3 startPosition_{};
  bool placed_ = false;
  std::vector<engine::Handle<engine::SpriteRenderer>> sprites_;  // on it and under it
  std::vector<float> baseAlpha_;  // theirs at the start, one each
};

}  // namespace deckhand
