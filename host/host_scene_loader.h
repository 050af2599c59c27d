#pragma once
// Scene loads the host asks for. The host can name a scene this build does not have; such a
// request is refused with a log line here, instead of failing when the load is applied at the
// end of the frame.
#include <string>

namespace deckhand {

class HostSceneLoader {
 public:
  // Requests the load (it happens at the end of the frame); false, logged, when there is no
  // such scene.
  static bool LoadByName(const std::string& name);
  static bool LoadByBuildIndex(int buildIndex);
};

}  // namespace deckhand
