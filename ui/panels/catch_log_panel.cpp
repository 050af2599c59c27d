/*
 * Builds the catch log's rows by joining two sources: fish records, which give picture, names and
 * depth, and the profile, which gives the number caught. Init wires the close button and fills the
 * rows once. A count above zero decides whether a row is revealed or kept as a shadow, and the
 * same test feeds the summary line.
 */
#include "ui/panels/catch_log_panel.h"

#include <algorithm>

#include "core/brawn_manager.h"
#include "core/button_sound.h"
#include "engine/core/data_error.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"
#include "engine/ui/image.h"
#include "fishing/records.h"
#include "host/ad_show.h"
#include "ui/ui_manager.h"

namespace deckhand {

// Reads the worth from the fish's scaling template: the number of children under its first
// "scales" child that has a child list, times scaleValue. With 12 scales at 5 each the result is
// 60. A template with no file, no child list or no such child gives 0.
std::int32_t BestValueOf(const FishItem& fish) {
  auto file = engine::Resources::FileFor(fish.scalingTemplate, {".json"});
  if (!file) return 0;
  const auto& body = engine::Resources::LoadJsonFile(*file);
  if (!body.contains("children") || !body["children"].is_array()) return 0;
  for (const auto& child : body["children"]) {
    if (child.value("name", "") == "scales" && child.contains("children") && child["children"].is_array()) {
      return static_cast<std::int32_t>(child["children"].size()) * fish.scaleValue;
    }
  }
  return 0;
}

void CatchLogPanel::Init() {
  OnClick(closeBtn, [] {
    UIManager::Instance().HidePanel<CatchLogPanel>();
    PlayButtonSound();
  });
  Fill();
}

// Pairs fish[i] with rows[i], so both lists must keep the same order. Only the shorter length is
// filled: with 6 kinds and 8 rows, the last two rows are hidden.
void CatchLogPanel::Fill() {
  BrawnManager& profile = BrawnManager::Instance();
  kindsCaught = 0;
  std::size_t shown = std::min(fish.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (engine::GameObject* row = rows[i].Get()) row->SetActive(i < shown);
  }
  for (std::size_t i = 0; i < shown; ++i) {
    engine::GameObject* row = rows[i].Get();
    if (!row) continue;
    std::shared_ptr<const FishItem> kind;
    try {
      // A record that fails to load costs only its own row, which is logged and hidden; the
      // remaining kinds are still filled.
      kind = Records::Load<FishItem>(fish[i]);
    } catch (const engine::DataError& e) {
      engine::Log::Error(std::string("CatchLogPanel: ") + e.what());
      row->SetActive(false);
      continue;
    }
    std::int32_t count = profile.CaughtCount(kind->fishName);
    if (count > 0) ++kindsCaught;
    // A depth of 0 or less counts as unknown and reads "?".
    std::string depth = kind->depth > 0 ? std::to_string(kind->depth) : "?";
    // Gives null when the child or its Text is missing, so a row may leave out any of its parts.
    auto text = [&](const char* child) -> engine::Text* {
      engine::Transform* t = row->transform().Find(child);
      return t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
    };
    if (engine::Transform* icon = row->transform().Find("Icon")) {
      if (auto* image = icon->gameObject().GetComponent<engine::Image>()) {
        image->sprite = kind->sprite;
        // White leaves the sprite's own colours; the dark tint turns the same sprite into the
        // shadow of a kind not yet caught.
        image->color = count > 0 ? engine::Color::White() : engine::Color{0.02f, 0.08f, 0.14f, 0.85f};
      }
    }
    if (engine::Text* name = text("Name")) {
      // Chinese wording goes first and English second; a record without a Chinese name shows
      // fishName in both.
      name->text = count > 0 ? AdShow::AdFanYi(kind->fishNameChinese.empty() ? kind->fishName : kind->fishNameChinese,
                                                kind->fishName)
                             : "???";
    }
    if (engine::Text* info = text("Info")) {
      std::string worth = std::to_string(BestValueOf(*kind)), n = std::to_string(count);
      info->text = count > 0 ? AdShow::AdFanYi("水深约" + depth + "米 · 最高价值" + worth + " · 已钓到" + n + "条",
                                               "Depth about " + depth + " m · worth up to " + worth + " · caught " + n)
                             : AdShow::AdFanYi("水深约" + depth + "米 · 尚未钓到", "Depth about " + depth + " m · not caught yet");
    }
  }
  if (engine::Text* t = summaryText.Get()) {
    std::string k = std::to_string(kindsCaught), all = std::to_string(shown);
    t->text = AdShow::AdFanYi("已钓到" + k + "/" + all + "种鱼", k + " of " + all + " kinds caught");
  }
}

}  // namespace deckhand

using deckhand::CatchLogPanel;
DECKHAND_REGISTER_COMPONENT(deckhand::CatchLogPanel, deckhand::BasePanel,
                            engine::Setting("closeBtn", &CatchLogPanel::closeBtn),
                            engine::Setting("summaryText", &CatchLogPanel::summaryText),
                            engine::Setting("fish", &CatchLogPanel::fish).Note("fish record paths, in the log's order"),
                            engine::Setting("rows", &CatchLogPanel::rows)
                                .Note("one row per kind, each with children Icon, Name and Info"),
                            engine::Setting("kindsCaught", &CatchLogPanel::kindsCaught).ReadOnly());
