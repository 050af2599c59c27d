#pragma once
// The table of component types and their settings. Each component type registers its settings
// once, as entries of the one settings-table facility (engine/core/setting_table.h): name,
// field, kind, a unit or range note, a check, required or read-only. The same table serves the
// data loader, the scenario runner (`expect Type.field`, dump) and the error messages.
//
//   DECKHAND_REGISTER_COMPONENT(HookMovement, Component,
//       Setting("moveSpeed", &HookMovement::moveSpeed).Note("units per second").Check(AtLeast(0)),
//       Setting("isRetracting", &HookMovement::isRetracting).ReadOnly());
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/setting_codecs.h"
#include "engine/core/setting_table.h"

namespace engine {

using Json = nlohmann::json;
class LoadContext;

// One setting of a component type; `read` and friends take the component as its registered type.
using SettingInfo = SettingDef<Component>;

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  const ComponentType* base = nullptr;
  std::type_index baseType = typeid(void);  // resolved to `base` once every type is known
  std::vector<SettingInfo> settings;
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
  bool hasUpdate = true, hasFixedUpdate = true, hasLateUpdate = true;
  mutable ComponentCastMemo castMemo;  // what its components are, as Component::As learns it

  // Searches this type and then its bases.
  const SettingInfo* FindSetting(const std::string& setting) const;
  bool IsA(const std::string& typeName) const;
  void ApplyHookFlags(Component& c) const {
    c.wantsUpdate = hasUpdate;
    c.wantsFixedUpdate = hasFixedUpdate;
    c.wantsLateUpdate = hasLateUpdate;
  }
  std::string SettingNames() const;
  // Every setting of this type and its bases, own ones first.
  std::vector<const SettingInfo*> AllSettings() const;
};

class ComponentRegistry {
 public:
  static ComponentType& Add(ComponentType type);
  static const ComponentType* Find(const std::string& name);
  static const ComponentType* FindByType(std::type_index type);
  static std::vector<const ComponentType*> All();
};

// An entry of a component type's table: Setting("speed", &Boat::speed).Note("units per second").
template <typename C, typename T>
auto Setting(std::string name, T C::*field) {
  return SettingOf<Component>(std::move(name), field);
}

namespace detail {
// A hook counts as overridden when the type or any base between it and Component defines it.
template <typename C, typename Base, typename M, typename R, typename... A>
constexpr bool Overrides(R (Component::*)(A...), R (M::*)(A...)) {
  return !std::is_same_v<M, Component>;
}

template <typename C, typename Base>
ComponentType MakeType(const char* name, std::vector<SettingInfo> settings) {
  ComponentType t;
  t.name = name;
  // Registered as "deckhand::MainPanel": data files use the simple name.
  if (auto colon = t.name.rfind("::"); colon != std::string::npos) t.name = t.name.substr(colon + 2);
  t.type = typeid(C);
  if constexpr (!std::is_same_v<Base, Component>) t.baseType = typeid(Base);
  t.settings = std::move(settings);
  if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>) {
    t.create = [] { return std::make_unique<C>(); };
  }
  t.hasUpdate = Overrides<C, Base>(&Component::Update, &C::Update);
  t.hasFixedUpdate = Overrides<C, Base>(&Component::FixedUpdate, &C::FixedUpdate);
  t.hasLateUpdate = Overrides<C, Base>(&Component::LateUpdate, &C::LateUpdate);
  return t;
}
}  // namespace detail

// Registration happens at static initialisation, in no particular order; the table is built
// on first lookup, when every registrar has run.
struct ComponentRegistrar {
  explicit ComponentRegistrar(std::function<ComponentType()> make);
};

}  // namespace engine

#define DECKHAND_CAT2(a, b) a##b
#define DECKHAND_CAT(a, b) DECKHAND_CAT2(a, b)
#define DECKHAND_REGISTER_COMPONENT(Type, Base, ...)                                       \
  static ::engine::ComponentRegistrar DECKHAND_CAT(registrar_, __LINE__)([] {              \
    return ::engine::detail::MakeType<Type, Base>(#Type, std::vector<::engine::SettingInfo>{__VA_ARGS__}); \
  })
