/*
 * Fills a reusable notice with text, a picture and an optional action, then runs that action when
 * the button is pressed. Callers show the panel and then call UpdateContext, which replaces what
 * the previous use left behind. Missing widgets are skipped, so the action still works without a
 * label or an image.
 */
#include "ui/panels/tips_panel.h"

#include "core/button_sound.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/ui/rect_transform.h"
#include "host/ad_show.h"
#include "ui/ui_manager.h"

namespace deckhand {

void TipsPanel::Init() {
  OnClick(getBtn, [this] {
    Acknowledge();
    PlayButtonSound();
  });
}

void TipsPanel::Acknowledge() {
  // Cleared before it runs: a second tap while the notice fades out finds nothing to run.
  if (GetAction) {
    auto action = std::move(GetAction);
    GetAction = nullptr;
    // Runs before HidePanel, so the notice is still up while the caller's action executes.
    action();
  }
  UIManager::Instance().HidePanel<TipsPanel>();
}

void TipsPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom();
}

void TipsPanel::HidePanel(std::function<void()> cellBack) { BasePanel::HidePanel(std::move(cellBack)); }

// Replaces any action still waiting from an earlier use, which is then dropped without running. An
// empty function is allowed and makes the button just close the notice.
void TipsPanel::UpdateContext(int type, std::int32_t count, std::function<void()> cellBack) {
  if (engine::Text* t = countText.Get()) t->text = std::to_string(count);
  GetImg(type);
  GetAction = std::move(cellBack);
}

void TipsPanel::UpdateContext(const std::string& name, const engine::Sprite& icon, std::function<void()> cellBack) {
  UpdateContext(name, icon);
  GetAction = std::move(cellBack);
}

void TipsPanel::UpdateContext(const std::string& name, const engine::Sprite& icon) {
  if (engine::Text* t = countText.Get()) t->text = name;
  ShowPicture(icon);
}

// Type 2 picks index 1, other types index 0. If the list is too short, the image keeps its
// previous picture while the new amount is already shown.
void TipsPanel::GetImg(int type) {
  std::size_t index = type == 2 ? 1 : 0;
  if (index >= sprites.size()) {
    engine::Log::Warning("TipsPanel: no picture for reward type " + std::to_string(type));
    return;
  }
  ShowPicture(sprites[index]);
}

// A 128 by 96 picture sets the size to 128 by 96. An empty sprite is assigned too, but leaves the
// size as it was.
void TipsPanel::ShowPicture(const engine::Sprite& picture) {
  engine::Image* img = image.Get();
  if (!img) return;
  img->sprite = picture;
  // Natural size: one canvas unit per pixel of the picture.
  if (picture) {
    if (auto* rt = img->gameObject().GetComponent<engine::RectTransform>()) {
      rt->sizeDelta = {picture.rect.width, picture.rect.height};
    }
  }
}

}  // namespace deckhand

using deckhand::TipsPanel;
DECKHAND_REGISTER_COMPONENT(deckhand::TipsPanel, deckhand::BasePanel, engine::Setting("image", &TipsPanel::image),
                            engine::Setting("countText", &TipsPanel::countText),
                            engine::Setting("getBtn", &TipsPanel::getBtn),
                            engine::Setting("sprites", &TipsPanel::sprites));
