/*
 * Queues component type makers during static initialisation and turns them into a linked table on
 * the first lookup. Each registry lookup calls BuildPending first, which adds the queued types and
 * then joins them to their bases, so later registrations are picked up too. The setting searches
 * and IsA follow those base links, so they see inherited entries only once a lookup has made the
 * links.
 */
#include "engine/core/registry.h"

#include <cxxabi.h>

#include <deque>
#include <map>

#include "engine/core/game_object.h"

namespace engine {
namespace {

struct RegistryState {
  std::deque<ComponentType> types;  // stable addresses
  std::map<std::string, ComponentType*> byName;
  std::map<std::type_index, ComponentType*> byType;
  std::vector<std::function<ComponentType()>> pending;  // registered before their base
};

RegistryState& State() {
  static RegistryState s;
  return s;
}

void BuildPending() {
  RegistryState& s = State();
  if (s.pending.empty()) return;
  // The queue is emptied before the makers run, so a maker that registers another type cannot
  // disturb this loop.
  auto makers = std::move(s.pending);
  s.pending.clear();
  for (auto& make : makers) ComponentRegistry::Add(make());
  // Bases are linked in a second pass because a derived type may be queued before its base. A base
  // still unknown stays null and is retried when more types arrive.
  for (auto& t : s.types) {
    if (t.baseType != typeid(void) && !t.base) {
      auto it = s.byType.find(t.baseType);
      if (it != s.byType.end()) t.base = it->second;
    }
  }
}

}  // namespace

int detail::NextComponentCastSlot() {
  static int next = 0;
  return next++;
}

ComponentRegistrar::ComponentRegistrar(std::function<ComponentType()> make) {
  State().pending.push_back(std::move(make));
}

ComponentType& ComponentRegistry::Add(ComponentType type) {
  RegistryState& s = State();
  s.types.push_back(std::move(type));
  ComponentType* t = &s.types.back();
  // With a repeated simple name, the later type takes the lookup while the earlier one stays in
  // All().
  s.byName[t->name] = t;
  s.byType[t->type] = t;
  return *t;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
  BuildPending();
  auto it = State().byName.find(name);
  return it == State().byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::FindByType(std::type_index type) {
  BuildPending();
  auto it = State().byType.find(type);
  return it == State().byType.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::All() {
  BuildPending();
  std::vector<const ComponentType*> out;
  for (auto& t : State().types) out.push_back(&t);
  return out;
}

const SettingInfo* ComponentType::FindSetting(const std::string& setting) const {
  // Own settings are searched first, so a derived setting hides a base setting of the same name.
  for (const ComponentType* t = this; t; t = t->base) {
    for (auto& s : t->settings) {
      if (s.name == setting) return &s;
    }
  }
  return nullptr;
}

bool ComponentType::IsA(const std::string& typeName) const {
  for (const ComponentType* t = this; t; t = t->base) {
    if (t->name == typeName) return true;
  }
  return false;
}

std::vector<const SettingInfo*> ComponentType::AllSettings() const {
  std::vector<const SettingInfo*> out;
  for (const ComponentType* t = this; t; t = t->base) {
    for (auto& s : t->settings) out.push_back(&s);
  }
  return out;
}

std::string ComponentType::SettingNames() const {
  std::string out;
  for (const ComponentType* t = this; t; t = t->base) {
    for (auto& s : t->settings) out += (out.empty() ? "" : ", ") + s.name;
  }
  return out.empty() ? "(none)" : out;
}

std::string TypeNameOf(const std::type_info& type) {
  if (const ComponentType* t = ComponentRegistry::FindByType(type)) return t->name;
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  // Keeps what follows the last "::", the same cut MakeType makes, so deckhand::MainPanel matches
  // its registered name MainPanel.
  auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::string ObjectPathOf(const GameObject* object) {
  if (!object) return "";
  std::string path = object->name;
  // Each parent's name goes in front, so Button under Panel under Root gives "Root/Panel/Button".
  for (const Transform* t = object->transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
  return path;
}

}  // namespace engine
