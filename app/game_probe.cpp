/*
 * Answers questions about the running game by name: which panels are up, where an object sits on
 * the screen, what a component's setting holds. Names are resolved afresh on each call, through
 * the UI manager, the world or the component registry, and no state is kept here between calls. A
 * component type is represented by the first live component that matches it, so settings,
 * references and the dump all speak of the same one. The text lookups explain a failure in `why`,
 * while the simpler queries return an empty optional or a state of their own.
 */
#include "app/game_probe.h"

#include <cstdio>

#include "engine/core/registry.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/host_link.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "fishing/player_inventory.h"
#include "ui/base_panel.h"
#include "ui/ui_manager.h"

namespace deckhand {
namespace {

Json ValueJson(const engine::KeyValueStore::Value& v) {
  if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
  if (auto* f = std::get_if<float>(&v)) return *f;
  return std::get<std::string>(v);
}

// Matches through IsA, so a component of a derived type also answers to its base's name. Whether
// its object is active is not checked. The pointer is borrowed from the object, so use it before
// the next frame can destroy it.
engine::Component* FirstLive(const std::string& type) {
  for (auto& o : engine::World::Instance().AllObjects()) {
    if (!o->Alive().lock() || o->isDestroyed()) continue;
    for (auto& c : o->components()) {
      if (c->type() && c->type()->IsA(type) && c->Alive().lock()) return c.get();
    }
  }
  return nullptr;
}

// The run-time state of the live components, as their read-only settings give it:
// {"HookLauncher": {"launcherState": "Idle", "currentDepth": 0}, ...}.
Json RunTimeState() {
  Json out = Json::object();
  for (const engine::ComponentType* type : engine::ComponentRegistry::All()) {
    Json fields = Json::object();
    engine::Component* c = nullptr;
    for (const engine::SettingInfo* s : type->AllSettings()) {
      if (!s->readOnly || !s->write) continue;
      // The world is searched only once a type proves to have a readable read-only setting, and
      // the component found then serves the type's other fields. With none live the type is left
      // out of the result.
      if (!c && !(c = FirstLive(type->name))) break;
      fields[s->name] = s->write(*c);
    }
    if (!fields.empty()) out[type->name] = fields;
  }
  return out;
}

}  // namespace

std::string PrefText(const engine::KeyValueStore::Value& v) {
  if (auto* i = std::get_if<std::int32_t>(&v)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&v)) {
    char buf[32];
    // %g keeps six significant digits: 0.1f gives "0.1", but 1234567 gives "1.23457e+06".
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(*f));
    return buf;
  }
  return std::get<std::string>(v);
}

PanelState GameProbe::StateOfPanel(const std::string& type) {
  BasePanel* p = UIManager::Instance().FindPanel(type);
  if (!p) return PanelState::Absent;
  return p->gameObject().activeInHierarchy() ? PanelState::Shown : PanelState::Hidden;
}

namespace {

// Nothing in the subtree is moved by a tween that will end (a looping glow does not count).
bool AtRest(const engine::GameObject& g, const engine::TweenManager& tweens) {
  // Tweens are looked up by the life token of what they move, so the transform and the components
  // each have to be asked.
  if (tweens.IsTweeningToAnEnd(g.transform().Alive())) return false;
  for (const auto& c : g.components()) {
    if (tweens.IsTweeningToAnEnd(c->Alive())) return false;
  }
  for (const engine::Transform* child : g.transform().children()) {
    if (!AtRest(child->gameObject(), tweens)) return false;
  }
  return true;
}

}  // namespace

bool GameProbe::PanelSettled(const std::string& type) {
  BasePanel* p = UIManager::Instance().FindPanel(type);
  // An absent or hidden panel counts as settled, so waiting on one that has closed ends. True
  // therefore does not mean the panel is shown.
  if (!p || !p->gameObject().activeInHierarchy()) return true;
  return AtRest(p->gameObject(), engine::TweenManager::Instance());
}

Json GameProbe::Panels() {
  Json out = Json::object();
  for (auto& [name, handle] : UIManager::Instance().panelDic) {
    if (!handle) continue;
    out[name] = handle->gameObject().activeInHierarchy() ? "shown" : "hidden";
  }
  return out;
}

// nullopt means there is no inventory, which differs from an empty catch of 0.
std::optional<int> GameProbe::CatchCount(bool scaled) {
  PlayerInventory* inventory = PlayerInventory::Instance();
  if (!inventory) return std::nullopt;
  return static_cast<int>(scaled ? inventory->GetScaledFishList().size() : inventory->GetUnscaledFishList().size());
}

// A dot selects the "Type.field" form, split at the first dot, and a failure there returns at once
// without trying object names. Otherwise the order is the world's own Find, a path below an active
// object, then inactive objects. `why` is written only on failure.
engine::GameObject* GameProbe::FindTarget(const std::string& target, std::string& why) {
  size_t dot = target.find('.');
  if (dot != std::string::npos) {
    std::string type = target.substr(0, dot), field = target.substr(dot + 1);
    engine::Component* c = FirstLive(type);
    if (!c) {
      why = "no live " + type;
      return nullptr;
    }
    // Asks the found component's own type, which may be derived from the one named.
    const engine::SettingInfo* s = c->type()->FindSetting(field);
    if (!s) {
      why = type + " has no setting '" + field + "' (its settings: " + c->type()->SettingNames() + ")";
      return nullptr;
    }
    if (!s->target) {
      why = target + " is not a reference to an object";
      return nullptr;
    }
    if (engine::GameObject* g = s->target(*c)) return g;
    why = target + " refers to no object";
    return nullptr;
  }
  engine::World& world = engine::World::Instance();
  if (engine::GameObject* g = world.Find(target)) return g;
  // "Day2/SignBtn": a path from any active object of that name, when no root has it.
  if (size_t slash = target.find('/'); slash != std::string::npos) {
    const std::string first = target.substr(0, slash), rest = target.substr(slash + 1);
    for (auto& o : world.AllObjects()) {
      if (o->name != first || !o->activeInHierarchy() || o->isDestroyed()) continue;
      // Several active objects can share the first name, so one without the child does not end the
      // search.
      if (engine::Transform* t = o->transform().Find(rest)) return &t->gameObject();
    }
  }
  // Comes last so that a hidden object does not win over an active one of the same name.
  if (engine::GameObject* g = world.FindIncludingInactive(target)) return g;
  why = "no object named '" + target + "'";
  return nullptr;
}

std::optional<engine::Vec2> GameProbe::ScreenCentreOf(engine::GameObject& object) {
  // A UI object already has a screen rectangle: x 100 and width 40 give 120. Others need the main
  // camera, and without one there is no answer. The point may lie off the screen.
  if (auto* rt = object.GetComponent<engine::RectTransform>()) {
    engine::Rect r = rt->ScreenRect();
    return engine::Vec2{r.x + r.width / 2, r.y + r.height / 2};
  }
  if (engine::Camera* cam = engine::Camera::main()) {
    return cam->WorldToScreenPoint(object.transform().position());
  }
  return std::nullopt;
}

std::optional<std::string> GameProbe::TextOf(engine::GameObject& object) {
  // The object's own text wins over one further down, so a button without text of its own answers
  // with its label.
  if (auto* t = object.GetComponent<engine::Text>()) return t->text;
  if (auto* t = object.GetComponentInChildren<engine::Text>(true)) return t->text;
  return std::nullopt;
}

bool GameProbe::ReadSetting(const std::string& type, const std::string& field, std::string& text,
                            std::optional<double>& number, std::string& why) {
  engine::Component* c = FirstLive(type);
  if (!c) {
    why = "no live " + type;
    return false;
  }
  const engine::SettingInfo* s = c->type()->FindSetting(field);
  if (!s) {
    why = type + " has no setting '" + field + "' (its settings: " + c->type()->SettingNames() + ")";
    return false;
  }
  Json v = s->write(*c);
  // A string is taken as it is, since dump() would put quotes around it; other values become their
  // JSON text, such as "true".
  text = v.is_string() ? v.get<std::string>() : v.dump();
  number = s->number(*c);
  return true;
}

Json GameProbe::Dump() {
  Json out;
  out["scene"] = engine::SceneManager::GetActiveScene().name;
  out["timeScale"] = engine::Time::timeScale();
  out["time"] = engine::Time::realtimeSinceStartup();
  out["panels"] = Panels();
  Json prefs = Json::object();
  for (auto& e : engine::Prefs::Instance().Entries()) prefs[e.key] = ValueJson(e.value);
  out["prefs"] = prefs;
  auto unscaled = CatchCount(false), scaled = CatchCount(true);
  out["catch"] = {{"unscaled", unscaled ? Json(*unscaled) : Json(nullptr)},
                  {"scaled", scaled ? Json(*scaled) : Json(nullptr)}};
  // Starts as an array so that no messages gives [] rather than null; each entry is a [command,
  // parameter] pair.
  Json sent = Json::array();
  for (auto& c : engine::Host::Link().sent()) sent.push_back({c.command, c.parameter});
  out["sent"] = sent;
  out["state"] = RunTimeState();
  return out;
}

}  // namespace deckhand
