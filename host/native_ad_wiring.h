#pragma once
// Small helpers of the native ad views: buttons from the scene data bound to a view's method,
// objects shown and hidden, texts set, each harmless on a reference the data left empty.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace deckhand {

template <typename View>
void WireButtons(const std::vector<engine::Handle<engine::GameObject>>& objects, engine::Handle<View> view,
                 void (View::*action)()) {
  for (const auto& handle : objects) {
    engine::GameObject* object = handle.Get();
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!button) continue;
    button->onClick.Subscribe([view, action] {
      if (View* v = view.Get()) (v->*action)();
    });
  }
}

inline void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

inline void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.Get()) t->text = value;
}

}  // namespace deckhand
