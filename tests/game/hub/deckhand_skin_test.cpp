// The deckhand dressed in the worn skin, also where no state master plays his states (the menu's
// deckhand on the pictured boat): the state already playing goes on in the skin's frames.
#include "hub/deckhand_skin.h"

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/render/sprite_renderer.h"
#include "tests/game/fishing/fishing_fixture.h"

namespace deckhand::testing {
namespace {

class DeckhandSkinTest : public FishingFixture {};

TEST_F(DeckhandSkinTest, AMasterlessDeckhandPlaysItsStateInTheWornSkin) {
  struct Case {
    int worn;
    const char* frame;
  };
  for (const Case& c : {Case{0, "DeckhandIdle0"}, Case{2, "DeckhandSkin2Idle0"}, Case{9, "DeckhandIdle0"}}) {
    SCOPED_TRACE(c.worn);
    engine::Prefs::Instance().SetInt("CurrentMarroSkinNum", c.worn);
    engine::SceneManager::LoadSceneNow("MainScene");
    Frames(2);
    engine::GameObject* deckhand = engine::World::Instance().Find("Backdrop/Deckhand");
    ASSERT_NE(deckhand, nullptr);
    auto* sprite = deckhand->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_NE(sprite->sprite.name().find(c.frame), std::string::npos) << sprite->sprite.name();
  }
}

}  // namespace
}  // namespace deckhand::testing
