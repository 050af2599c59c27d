// The menu's background picture from the host: a host's own picture fades in over the world's
// backdrop; the built-in answer, the menu's own picture, leaves the panel clear so the backdrop
// with the deckhand on the pictured deck shows; bytes that are no picture fade it in black.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "host/base64.h"
#include "tests/game/ui/shell_fixture.h"
#include "ui/panels/main_panel.h"

namespace deckhand {
namespace {

class MenuPictureTest : public testing::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    // The built-in pictures, as the start scene gives them.
    for (const char* path : {"Sprites/backgrounds/Splash", "Sprites/backgrounds/Loading", "Sprites/backgrounds/Menu"}) {
      receiver->customizeImgArr.push_back(engine::Sprites::Load(path));
    }
  }

  static std::string FileBase64(const std::string& path) {
    std::ifstream in(std::string(DECKHAND_ASSETS_DIR) + "/" + path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Base64::Encode(bytes.data(), bytes.size());
  }
};

TEST_F(MenuPictureTest, OnlyAPictureOtherThanTheMenusOwnCoversTheWorld) {
  const engine::Sprite menu = engine::Sprites::Load("Sprites/backgrounds/Menu");
  struct Case {
    const char* name;
    std::string data;  // after "3_Vantor_"
    float alpha;       // bgImg's alpha once the fade is over
    bool ownPicture;   // bgImg still shows the menu's own picture
    bool missingLine;  // "未获得主菜单页面图片" logged
  };
  for (const Case& c : {Case{"built-in (the host has none)", "", 0.0f, true, false},
                        Case{"the host's own picture", FileBase64("sprites/fish/Puffer.png"), 1.0f, false, false},
                        Case{"bytes that are no picture", "bm90IGEgcGljdHVyZQ==", 1.0f, true, true}}) {
    SCOPED_TRACE(c.name);
    log.Clear();
    MainPanel* panel = ui().ShowPanel<MainPanel>();
    Frame();
    ASSERT_TRUE(panel->bgImg);
    ASSERT_EQ(receiver->ActionIMG.size(), 1u);
    Deliver("callImgArr", "3_Vantor_" + c.data);
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(panel->bgImg->color.a, c.alpha);
    EXPECT_EQ(panel->bgImg->sprite.picture == menu.picture, c.ownPicture);
    EXPECT_EQ(log.Contains("未获得主菜单页面图片"), c.missingLine);
    ui().HidePanel<MainPanel>();
    Seconds(0.5f);
  }
}

}  // namespace
}  // namespace deckhand
