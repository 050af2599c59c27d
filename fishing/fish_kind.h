#pragma once
// The fish of the water made from its record alone: the record's `swimTemplate` (the shared
// swimmer, Prefabs/Fish/Fish, unless it names another), with the record's `swim` settings laid
// over it, its `sprite` on the child "Sprite", its `fishName` as the object's name and the record
// itself as what a catch adds. A new kind of fish is so a record and its pictures
// (docs/adding-a-fish.md); ObjectSpawner.fishToSpawn lists the records a spawner draws from.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"

namespace deckhand {

class FishKind {
 public:
  // The instance definition of a record's fish; throws engine::DataError naming the record.
  static engine::Json Definition(const std::string& recordPath);
  // The fish, built and awake; throws engine::DataError naming the record and the setting.
  static engine::GameObject* Spawn(const std::string& recordPath);
  // Builds the fish without keeping it, as the data check does; throws on a fault.
  static void Check(const std::string& recordPath);
  // "Records/Fish/<Name>" of every fish record under assets/records/fish/, sorted.
  static std::vector<std::string> AllRecords();
};

}  // namespace deckhand
