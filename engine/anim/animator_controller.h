#pragma once
// AnimatorController: an animation controller asset, a JSON file under assets/animations/
// ("Animations/Deckhand" is assets/animations/Deckhand.json). It lists clips and the states that
// play them, each state by name playing one clip:
//
//   { "clips": [ { "name": "Walk", "loop": true, "frameRate": 8,
//                  "frames": ["Sprites/world/DeckhandWalk0", {"sprite": "...", "time": 0.2}],
//                  "position": [{"time": 0, "value": [0, 0], "ease": "InOutSine"}, ...],
//                  "rotation": [{"time": 0, "value": 5}], "scale": [...], "color": [...],
//                  "length": 0.5 } ],
//     "states": [ { "name": "Walk", "clip": "Walk" } ] }
//
// A frame given as a plain path shows for 1 / frameRate seconds. `length` defaults to the end of
// the longest track. Without "states", every clip gets a state of its own name. Clip names and
// state names are unique. A fault is one DataError naming the file, the clip and the frame or key.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/setting_codecs.h"

namespace engine {

struct AnimatorState {
  std::string name;
  int clip = 0;  // index into the controller's clips, always valid
};

class AnimatorController {
 public:
  // Cached by resource path. Throws DataError on a missing file or a fault in it.
  static std::shared_ptr<const AnimatorController> Load(const std::string& resource);
  // Reads a controller from JSON; `file` names it in messages. Throws DataError.
  static std::shared_ptr<const AnimatorController> FromJson(const Json& json, const std::string& resource,
                                                            const std::string& file);
  static void ClearCache();

  const std::string& resource() const { return resource_; }
  // How messages name it: "animator controller 'Animations/Deckhand'".
  const std::string& description() const { return description_; }
  const std::vector<AnimationClip>& clips() const { return clips_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  // -1 when there is no such state.
  int FindState(std::string_view name) const;

 private:
  std::string resource_, description_;
  std::vector<AnimationClip> clips_;
  std::vector<AnimatorState> states_;
};

using AnimatorControllerRef = std::shared_ptr<const AnimatorController>;

// In data files a controller is its resource path: "controller": "Animations/Deckhand".
template <>
struct SettingCodec<AnimatorControllerRef> {
  static std::string Kind() { return "animation controller resource path"; }
  static void Read(const Json& j, AnimatorControllerRef& v, LoadContext& ctx);
  static Json Write(const AnimatorControllerRef& v) { return v ? Json(v->resource()) : Json(nullptr); }
  static std::optional<double> Number(const AnimatorControllerRef&) { return std::nullopt; }
};

}  // namespace engine
