#pragma once
// What the scenario runner and the dump read of the game's state, in one place.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/prefs/key_value_store.h"

namespace deckhand {

using Json = nlohmann::json;

// A stored value as the runner compares it.
std::string PrefText(const engine::KeyValueStore::Value& value);

enum class PanelState { Shown, Hidden, Absent };

class GameProbe {
 public:
  static PanelState StateOfPanel(const std::string& type);
  // False while a shown panel's appearance (or disappearance) still moves it: a tween on its frame
  // or its alpha groups. True for a panel at rest, hidden or absent.
  static bool PanelSettled(const std::string& type);
  static nlohmann::json Panels();  // {"MainPanel": "shown", ...}
  // The catch counts; nullopt when the game has no catch inventory yet.
  static std::optional<int> CatchCount(bool scaled);
  // `Type.field` (the object a live component's reference setting points to) or an object name.
  static engine::GameObject* FindTarget(const std::string& target, std::string& why);
  // The centre of a UI object (or a world object through the main camera), in screen pixels.
  static std::optional<engine::Vec2> ScreenCentreOf(engine::GameObject& object);
  // The shown text of the Text component on the object; nullopt when it has none.
  static std::optional<std::string> TextOf(engine::GameObject& object);
  // The first live component of that type and its setting, as text and (when it reads so) number.
  static bool ReadSetting(const std::string& type, const std::string& field, std::string& text,
                          std::optional<double>& number, std::string& why);
  static nlohmann::json Dump();
};

}  // namespace deckhand
