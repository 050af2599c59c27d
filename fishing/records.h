#pragma once
// Game records by resource path: "Records/Fish/Tuna" is assets/records/fish/Tuna.json (the
// folders in lower case, the name as written). A record is a JSON object of its fields; fields
// left out keep their defaults, unknown ones are refused. Each file is read once and the record
// shared, read-only (a caught fish is a clone). Every fault is an engine::DataError naming the
// file and the field.
//
//   HookItemPtr hook = Records::Load<HookItem>("Records/Hooks/Hook1");
//
// Kinds and their folders: FishItem "Fish", HookItem "Hooks", RodItem "Rods", Knife "Knives",
// Customer "Customers"; the upgrade lines HookUpgradeLine, RodUpgradeLine and KnifeUpgradeLine
// share "Upgrades" (fishing/upgrade_records.h).
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/data_error.h"
#include "fishing/items.h"

namespace deckhand {

class Records {
 public:
  template <typename R>
  static std::shared_ptr<const R> Load(const std::string& resource);

  // The file of a record path; throws DataError when the path is malformed or names no file.
  static std::filesystem::path FileOf(const std::string& resource);
  // The path a shared record was loaded from; empty for records made in code and for clones.
  static std::string PathOf(const void* record);
  static void ClearCache();
};

}  // namespace deckhand
