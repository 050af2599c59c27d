#pragma once
// Builds object trees from their JSON description (templates and scenes share the format):
//
//   { "name": "PlayBtn", "tag": "...", "layer": 0, "active": true,
//     "position": [x, y], "rotation": 0, "scale": [1, 1],
//     "components": [ { "type": "Image", "color": "#ffffff" }, ... ],
//     "children": [ ... ] }
//
// or an instance of another template, whose fields above override the template's root:
//
//   { "template": "UI/Btn/RoundButton", "name": "PlayBtn", "position": [0, -80],
//     "settings": { "Image": { "color": "#ffcc00" }, "Label:Text": { "text": "Play" } } }
#include <cstddef>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/load_context.h"
#include "engine/core/resources.h"

namespace engine {

class ObjectBuilder {
 public:
  // Objects one load may make: a scene, or a template with the templates inside it. The game's
  // largest scene makes a few hundred; a package with 700,000 would stop the frame for seconds.
  static constexpr std::size_t kMaxObjects = 5000;
  static std::string TooManyObjectsReason();

  // While one lives, every object built counts against one kMaxObjects (the outermost wins):
  // a scene opens one around its root objects.
  class Budget {
   public:
    Budget();
    ~Budget();
    Budget(const Budget&) = delete;
    Budget& operator=(const Budget&) = delete;
  };

  // Builds the object (and its subtree) dormant: no hooks run until World::Activate.
  static GameObject* Build(const Json& def, Transform* parent, LoadContext& ctx);
  // Builds a whole template file dormant, with its references resolved.
  static GameObject* BuildTemplate(const std::string& resource, Transform* parent);
  // The same for a definition made in memory (an instance of a template with settings of its
  // own); `shownName` stands for the file in messages.
  static GameObject* BuildDefinition(const Json& def, const std::string& shownName, Transform* parent);
};

}  // namespace engine
