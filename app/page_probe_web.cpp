// What a test on the page reads of the game (tests/web/): the same probe as the scenario runner's
// `dump`, `expect` and `tap` use, called from JavaScript as deckhandPage.probe(query):
//   "dump"                  the state dump (scene, panels, profile, catch, sent commands, state)
//   "centre NAME"           {"x":..,"y":..} of a UI object (or `Type.field`) in drawable pixels
//   "setting Type.field"    {"text":..} of a live component's setting
// Anything not found answers {"error": why}. Reading never changes the game.
#include <emscripten/emscripten.h>

#include <string>

#include "app/game_probe.h"

namespace {

std::string Answer(const std::string& query) {
  using deckhand::GameProbe;
  using deckhand::Json;
  const std::size_t space = query.find(' ');
  const std::string verb = query.substr(0, space);
  const std::string arg = space == std::string::npos ? "" : query.substr(space + 1);
  if (verb == "dump") return GameProbe::Dump().dump();
  std::string why;
  if (verb == "centre") {
    engine::GameObject* object = GameProbe::FindTarget(arg, why);
    if (!object) return Json{{"error", why}}.dump();
    if (!object->activeInHierarchy()) return Json{{"error", arg + " is not active"}}.dump();
    auto centre = GameProbe::ScreenCentreOf(*object);
    if (!centre) return Json{{"error", arg + " has no place on the screen"}}.dump();
    return Json{{"x", centre->x}, {"y", centre->y}}.dump();
  }
  if (verb == "setting") {
    const std::size_t dot = arg.find('.');
    std::string text;
    std::optional<double> number;
    if (dot == std::string::npos) return Json{{"error", "expected Type.field"}}.dump();
    if (!GameProbe::ReadSetting(arg.substr(0, dot), arg.substr(dot + 1), text, number, why)) {
      return Json{{"error", why}}.dump();
    }
    return Json{{"text", text}}.dump();
  }
  return Json{{"error", "unknown query '" + verb + "': dump, centre or setting"}}.dump();
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* deckhand_probe(const char* query) {
  static std::string answer;
  try {
    answer = Answer(query);
  } catch (const std::exception& e) {
    answer = deckhand::Json{{"error", e.what()}}.dump();
  }
  return answer.c_str();
}
