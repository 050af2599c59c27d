/*
 * Converts one group entry between JSON and its record, leaving the name and the handler to their
 * own codecs, and registers AnimationHandler as a component type.
 */
#include "animation/animation_handler.h"

#include "engine/core/registry.h"

namespace engine {

void SettingCodec<deckhand::AnimationGroupEntry>::Read(const Json& j, deckhand::AnimationGroupEntry& v,
                                                       LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail("expected {\"animationName\", \"animationHandler\"}, got " + JsonKindName(j));
  // Keys may come in either order, and a key left out leaves its field of v unchanged; an entry
  // still without a name or handler gets length -1 from EntryLength.
  for (auto& [key, value] : j.items()) {
    if (key == "animationName") {
      SettingCodec<std::string>::Read(value, v.animationName, ctx);
    } else if (key == "animationHandler") {
      SettingCodec<Handle<deckhand::AnimationHandler>>::Read(value, v.animationHandler, ctx);
    } else {
      ctx.Fail("unknown key '" + key + "' in a group entry (an entry has: animationName, animationHandler)");
    }
  }
}

Json SettingCodec<deckhand::AnimationGroupEntry>::Write(const deckhand::AnimationGroupEntry& v) {
  return {{"animationName", v.animationName},
          {"animationHandler", SettingCodec<Handle<deckhand::AnimationHandler>>::Write(v.animationHandler)}};
}

}  // namespace engine

DECKHAND_REGISTER_COMPONENT(deckhand::AnimationHandler, engine::Component);
