/*
 * Builds a swimming fish from its record by composing a template definition in JSON. Spawn and
 * Check both go through Definition, so a check covers the same settings a spawn would use, and
 * AllRecords lists the record paths that can be given to either.
 */
#include "fishing/fish_kind.h"

#include <algorithm>
#include <filesystem>

#include "engine/render/sprite.h"
#include "fishing/records.h"

namespace deckhand {
namespace {

const std::string kSharedSwimmer = "Prefabs/Fish/Fish";

std::string ShownName(const std::string& recordPath) {
  return engine::Resources::ShownName(Records::FileOf(recordPath)) + " (its swimming fish)";
}

}  // namespace

engine::Json FishKind::Definition(const std::string& recordPath) {
  auto record = Records::Load<FishItem>(recordPath);
  // Works on a copy of the record's own settings; anything but an object is replaced by an empty
  // one. The two entries written next override the same keys in the record, so the catch and the
  // picture always come from this record.
  engine::Json settings = record->swim.settings.is_object() ? record->swim.settings : engine::Json::object();
  settings["FishHealth"]["FishItem"] = recordPath;
  settings["Sprite:SpriteRenderer"]["sprite"] = engine::SettingCodec<engine::Sprite>::Write(record->sprite);
  const std::string& swimmer = record->swimTemplate.empty() ? kSharedSwimmer : record->swimTemplate;
  return {{"template", swimmer}, {"name", record->fishName}, {"settings", settings}};
}

engine::GameObject* FishKind::Spawn(const std::string& recordPath) {
  return engine::Resources::InstantiateDefinition(Definition(recordPath), ShownName(recordPath));
}

void FishKind::Check(const std::string& recordPath) {
  engine::Resources::CheckDefinition(Definition(recordPath), ShownName(recordPath));
}

std::vector<std::string> FishKind::AllRecords() {
  std::vector<std::string> out;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(engine::Resources::AssetsDir() / "records" / "fish", ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") {
      out.push_back("Records/Fish/" + entry.path().stem().string());
    }
  }
  // Directory order is unspecified, so sorting keeps the list the same from run to run.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace deckhand
