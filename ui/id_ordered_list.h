#pragma once
// The setting codec of a shop's item list whose entry i must be the item with id i (the skins,
// the guns): read like a list of object paths, and once the tree is built each entry is checked,
// so an entry out of order is a data error at load naming the template, the setting and the
// entry, not a wrong item sold later.
//
//   SettingOf<Component, IdOrderedList<SkinItem>>("skinItems", &SkinShopPanel::skinItems)
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/load_context.h"
#include "engine/core/setting_codecs.h"

namespace deckhand {

template <typename T>
struct IdOrderedList {
  using Base = engine::SettingCodec<std::vector<engine::Handle<T>>>;

  static std::string Kind() { return "list of paths of objects, entry i holding the item of id i"; }
  static void Read(const engine::Json& j, std::vector<engine::Handle<T>>& v, engine::LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list, got " + engine::JsonKindName(j));
    v.clear();
    v.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_string()) ctx.Fail("entry " + std::to_string(i) + ": expected the path of an object, got " +
                                      engine::JsonKindName(j[i]));
      engine::Handle<T>* slot = &v[i];
      std::string path = j[i].template get<std::string>();
      ctx.DeferReference(path, [slot, i, path](engine::GameObject* target, const engine::LoadContext& c) {
        T* item = target->GetComponent<T>();
        if (!item) c.Fail("entry " + std::to_string(i) + " ('" + path + "') has no " + engine::TypeNameOf(typeid(T)));
        if (item->id != static_cast<decltype(item->id)>(i)) {
          c.Fail("entry " + std::to_string(i) + " ('" + path + "') has id " + std::to_string(item->id) +
                 ": entry i must be the item of id i");
        }
        slot->Reset(item);
      });
    }
  }
  static engine::Json Write(const std::vector<engine::Handle<T>>& v) { return Base::Write(v); }
  static std::optional<double> Number(const std::vector<engine::Handle<T>>&) { return std::nullopt; }
};

}  // namespace deckhand
