#pragma once
// The reward notice: what the player has just received, a picture and an amount or title. Its
// button runs the caller's action once and closes the notice.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/base_panel.h"

namespace deckhand {

class TipsPanel : public BasePanel {
 public:
  engine::Handle<engine::Image> image;
  engine::Handle<engine::Text> countText;
  engine::Handle<engine::Button> getBtn;
  std::vector<engine::Sprite> sprites;  // 0 the coin picture, 1 the stamina picture
  std::function<void()> GetAction;      // set by the caller

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

  // An amount with the picture of its kind (2 stamina, anything else coins).
  void UpdateContext(int type, std::int32_t count, std::function<void()> cellBack);
  // A title with its own picture.
  void UpdateContext(const std::string& name, const engine::Sprite& icon, std::function<void()> cellBack);
  // As above; the action set before stays.
  void UpdateContext(const std::string& name, const engine::Sprite& icon);

  void GetImg(int type);

 private:
  void ShowPicture(const engine::Sprite& picture);
  void Acknowledge();
};

}  // namespace deckhand
