/*
 * Turns JSON descriptions into dormant object trees. Build makes one object, either new or from a
 * template, applies its own fields, and calls itself for each child. BuildTemplate finds the file
 * and passes it to BuildDefinition, which gives that template its own LoadContext, resolves its
 * references and drops the objects it made if anything throws. The chain of templates being built
 * and the object budget are process-wide and span nested loads; scope objects maintain both, so
 * they unwind correctly on an exception.
 */
#include "engine/core/object_builder.h"

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/json_depth.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// The templates being built, outermost first: a template that includes itself, directly or through
// others, is a fault of the data and not a reason to recurse until the stack runs out.
std::vector<std::string>& TemplatesBeingBuilt() {
  static std::vector<std::string> chain;
  return chain;
}

// The chain that including `resource` would close, "A -> B -> A"; empty when it closes none.
std::string TemplateCycle(const std::string& resource) {
  const auto& chain = TemplatesBeingBuilt();
  auto first = std::find(chain.begin(), chain.end(), resource);
  if (first == chain.end()) return "";
  std::string path;
  // Starts at the repeated template, not at the outermost one: with A, B, C being built, including
  // B again gives "B -> C -> B".
  for (auto it = first; it != chain.end(); ++it) path += *it + " -> ";
  return path + resource;
}

class TemplateChainEntry {
 public:
  explicit TemplateChainEntry(const std::string& resource) { TemplatesBeingBuilt().push_back(resource); }
  // Entries end in the reverse order of their making, so the last element is this one's own.
  ~TemplateChainEntry() { TemplatesBeingBuilt().pop_back(); }
  TemplateChainEntry(const TemplateChainEntry&) = delete;
  TemplateChainEntry& operator=(const TemplateChainEntry&) = delete;
};

struct BudgetState {
  // Budgets now alive; the count in `built` restarts only when this rises from 0.
  int open = 0;
  std::size_t built = 0;
};
BudgetState& Budgets() {
  static BudgetState state;
  return state;
}

// Levels of objects above a new one under `parent`, counted without recursion.
int LevelsAbove(const Transform* parent) {
  int levels = 0;
  for (const Transform* t = parent; t != nullptr; t = t->parent()) ++levels;
  return levels;
}

// Build refuses a key outside this set, so a new key must be added here as well as read. "comment"
// is accepted and read by nothing.
const std::set<std::string> kObjectKeys = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                           "components", "children", "template", "settings", "comment"};

void ReadSetting(Component& c, const ComponentType& type, const std::string& key, const Json& value,
                 LoadContext& ctx) {
  ctx.settingName = type.name + "." + key;
  // Handled ahead of the type's table, so a table entry named "enabled" would never be reached
  // from data.
  if (key == "enabled") {
    bool enabled = true;
    SettingCodec<bool>::Read(value, enabled, ctx);
    c.SetEnabled(enabled);
    return;
  }
  const SettingInfo* s = type.FindSetting(key);
  if (!s) ctx.Fail("unknown setting of " + type.name + " (its settings: " + type.SettingNames() + ")");
  ApplySetting(*s, c, value, ctx);
}

// A required setting is given where the component is declared, not left to later overrides.
void CheckRequired(const ComponentType& type, const Json& entry, LoadContext& ctx) {
  for (const SettingInfo* s : type.AllSettings()) {
    // Looks only for the key's presence in this entry; its value has already gone through
    // ReadSetting.
    if (!s->required || entry.contains(s->name)) continue;
    ctx.settingName = type.name + "." + s->name;
    ctx.Fail("missing: every " + type.name + " in data needs it" + NoteOf(*s));
  }
}

void ApplyTransform(GameObject& g, const Json& def, LoadContext& ctx) {
  if (def.contains("position")) {
    ctx.settingName = "position";
    Vec3 p;
    SettingCodec<Vec3>::Read(def["position"], p, ctx);
    g.transform().SetLocalPosition(p);
  }
  if (def.contains("rotation")) {
    ctx.settingName = "rotation";
    const Json& r = def["rotation"];
    Vec3 e;
    // A plain number is a turn about z: 90 becomes (0, 0, 90).
    if (r.is_number()) e.z = ReadNumber(r, ctx);
    else SettingCodec<Vec3>::Read(r, e, ctx);
    g.transform().SetLocalEulerAngles(e);
  }
  if (def.contains("scale")) {
    ctx.settingName = "scale";
    const Json& s = def["scale"];
    Vec3 v{1, 1, 1};
    if (s.is_number()) {
      float k = ReadNumber(s, ctx);
      v = {k, k, k};
    } else {
      SettingCodec<Vec3>::Read(s, v, ctx);
      // A flat scale must not flatten z: [2, 3] becomes (2, 3, 1), while the plain number 2
      // becomes (2, 2, 2).
      if (s.size() == 2) v.z = 1;
    }
    g.transform().SetLocalScale(v);
  }
  // Cleared so that a later failure is not reported against this setting.
  ctx.settingName.clear();
}

// Touches only the keys that are present, so an instance keeps its template's values for the rest.
void ApplyHeader(GameObject& g, const Json& def, LoadContext& ctx) {
  if (def.contains("name")) {
    ctx.settingName = "name";
    SettingCodec<std::string>::Read(def["name"], g.name, ctx);
  }
  if (def.contains("tag")) {
    ctx.settingName = "tag";
    SettingCodec<std::string>::Read(def["tag"], g.tag, ctx);
  }
  if (def.contains("layer")) {
    ctx.settingName = "layer";
    SettingCodec<int>::Read(def["layer"], g.layer, ctx);
  }
  if (def.contains("active")) {
    ctx.settingName = "active";
    bool active = true;
    SettingCodec<bool>::Read(def["active"], active, ctx);
    g.SetActive(active);  // dormant: no hooks run
  }
  ctx.settingName.clear();
  ApplyTransform(g, def, ctx);
}

void AddComponents(GameObject& g, const Json& list, LoadContext& ctx) {
  ctx.settingName = "components";
  if (!list.is_array()) ctx.Fail("expected a list of components, got " + JsonKindName(list));
  for (const Json& entry : list) {
    ctx.settingName.clear();
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
      ctx.Fail("a component needs \"type\": the name of a component type");
    }
    std::string typeName = entry["type"].get<std::string>();
    const ComponentType* type = ComponentRegistry::Find(typeName);
    if (!type) ctx.Fail("unknown component '" + typeName + "'");
    if (!type->create) ctx.Fail("component '" + typeName + "' cannot be placed by data");
    Component* c = g.AddComponent(*type);
    for (auto& [key, value] : entry.items()) {
      if (key == "type" || key == "comment") continue;
      ReadSetting(*c, *type, key, value, ctx);
    }
    CheckRequired(*type, entry, ctx);
  }
  ctx.settingName.clear();
}

// Works with the context of the file that holds the instance, not the template's. Messages
// therefore name that file, and references deferred through it are looked up among that load's
// objects.
void ApplyOverrides(GameObject& g, const Json& settings, LoadContext& ctx) {
  ctx.settingName = "settings";
  if (!settings.is_object()) ctx.Fail("expected { \"Type\": { \"setting\": value } }");
  for (auto& [key, values] : settings.items()) {
    // "Type" sets a component of the template's root; "Child/Path:Type" one of a descendant.
    std::string typeName = key, path;
    // Splits at the last colon: "Label:Text" gives path "Label" and type "Text". Without a colon
    // the whole key is the type, and the root is the owner.
    if (auto colon = key.rfind(':'); colon != std::string::npos) {
      path = key.substr(0, colon);
      typeName = key.substr(colon + 1);
    }
    ctx.settingName = key;
    GameObject* owner = &g;
    if (!path.empty()) {
      Transform* t = g.transform().Find(path);
      if (!t) ctx.Fail("the template has no object at '" + path + "'");
      owner = &t->gameObject();
    }
    Component* c = owner->GetComponentByTypeName(typeName);
    if (!c) ctx.Fail("the template has no component '" + typeName + "' to set" + (path.empty() ? "" : " at '" + path + "'"));
    if (!values.is_object()) ctx.Fail("expected { \"setting\": value }");
    for (auto& [name, value] : values.items()) ReadSetting(*c, *c->type(), name, value, ctx);
  }
  ctx.settingName.clear();
}

}  // namespace

ObjectBuilder::Budget::Budget() {
  // Only the outermost budget resets the count. Build opens one per call, so nested calls find
  // `open` above 0 and go on counting, and so do successive root objects inside a scene's budget.
  if (Budgets().open++ == 0) Budgets().built = 0;
}
ObjectBuilder::Budget::~Budget() { --Budgets().open; }

std::string ObjectBuilder::TooManyObjectsReason() {
  return "makes more than " + std::to_string(kMaxObjects) + " objects, templates included";
}

GameObject* ObjectBuilder::Build(const Json& def, Transform* parent, LoadContext& ctx) {
  const Budget budget;
  std::string parentPath = ctx.objectPath;
  if (!def.is_object()) ctx.Fail("expected an object description, got " + JsonKindName(def));
  // Counted before anything is created: with a limit of 5000, count 5000 passes and 5001 fails.
  if (++Budgets().built > kMaxObjects) ctx.Fail(TooManyObjectsReason());
  // Each file is held to the JSON limit when read; templates inside templates could still stack
  // levels past it, and every walk of the tree (activation, drawing, lookups) recurses per level.
  if (LevelsAbove(parent) >= kMaxJsonDepth) {
    ctx.Fail("objects nested more than " + std::to_string(kMaxJsonDepth) + " levels deep, templates included");
  }
  // Worked out before the key checks so that their messages can say which object is at fault. A
  // name that is not a string falls back here and is left to ApplyHeader's codec.
  std::string name = def.contains("name") && def["name"].is_string() ? def["name"].get<std::string>() : "GameObject";
  ctx.objectPath = parentPath.empty() ? name : parentPath + "/" + name;
  for (auto& [key, value] : def.items()) {
    (void)value;
    if (!kObjectKeys.count(key)) {
      ctx.settingName = key;
      ctx.Fail("unknown key (an object has: name, tag, layer, active, position, rotation, scale, "
               "components, children, template, settings)");
    }
  }

  GameObject* g = nullptr;
  if (def.contains("template")) {
    ctx.settingName = "template";
    if (!def["template"].is_string()) ctx.Fail("expected a resource path");
    std::string resource = def["template"].get<std::string>();
    // Must come before BuildTemplate, which would otherwise recurse through the same files without
    // end.
    if (std::string cycle = TemplateCycle(resource); !cycle.empty()) {
      ctx.Fail("the template includes itself: " + cycle);
    }
    // The template comes back complete, with its own references resolved. The fields, overrides,
    // components and children applied below therefore go on top of what it brought.
    g = BuildTemplate(resource, parent);
    ctx.settingName.clear();
    ApplyHeader(*g, def, ctx);
    if (def.contains("settings")) ApplyOverrides(*g, def["settings"], ctx);
  } else {
    if (def.contains("settings")) {
      ctx.settingName = "settings";
      ctx.Fail("\"settings\" overrides go with \"template\"; put settings into \"components\"");
    }
    g = World::Instance().CreateDormant(name, parent);
    ApplyHeader(*g, def, ctx);
  }
  if (def.contains("components")) AddComponents(*g, def["components"], ctx);
  if (def.contains("children")) {
    const Json& kids = def["children"];
    ctx.settingName = "children";
    if (!kids.is_array()) ctx.Fail("expected a list of objects");
    ctx.settingName.clear();
    // Children are built after their parent's components, in list order. A reference to a later
    // sibling cannot be resolved yet, which is why references are deferred.
    for (const Json& kid : kids) Build(kid, &g->transform(), ctx);
  }
  // Restores the parent's path, or the next sibling would be reported as a child of this object.
  ctx.objectPath = parentPath;
  return g;
}

GameObject* ObjectBuilder::BuildTemplate(const std::string& resource, Transform* parent) {
  auto file = Resources::FileFor(resource, {".json"});
  if (!file) throw DataError("no template at resource path '" + resource + "'");
  // Lives until the nested build returns, so every template included from this one sees it in the
  // chain.
  const TemplateChainEntry entry(resource);
  // The definition is a reference into the resource cache. Nested templates may add entries, since
  // a std::map leaves existing ones in place, but the cache must not be cleared during a build.
  return BuildDefinition(Resources::LoadJsonFile(*file), Resources::ShownName(*file), parent);
}

GameObject* ObjectBuilder::BuildDefinition(const Json& def, const std::string& shownName, Transform* parent) {
  LoadContext ctx(shownName, false);
  GameObject* root = nullptr;
  World& world = World::Instance();
  // Objects past this index belong to this load. When a nested template fails it drops its own,
  // then the rethrow lets each enclosing load drop from its earlier mark.
  size_t mark = world.AllObjects().size();
  try {
    // The root's own name comes from the file; paths inside it start below it.
    ctx.objectPath.clear();
    root = Build(def, parent, ctx);
    ctx.SetRoots({root});
    // Kept inside the try so that a reference that throws while resolving also drops the finished
    // tree.
    ctx.ResolveAll();
  } catch (...) {
    world.DropDormantSince(mark);
    throw;
  }
  return root;
}

}  // namespace engine
