// A screen canvas keeps its draw items between frames: whatever changes in its tree shows in the
// next frame exactly as a fresh walk draws it, and a canvas where nothing changed is not walked
// again. Every registered setting of every UI part is changed in turn, so a setting added later
// that the kept items miss fails here.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/load_context.h"
#include "engine/core/registry.h"
#include "engine/render/frame_likeness.h"
#include "engine/render/null_backend.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/text.h"
#include "tests/engine/ui_test_support.h"

using namespace engine;
using uitest::UiFixture;

namespace {

class CanvasCacheTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Build();
  }
  // A fresh world holding the fixture again.
  void Rebuild() {
    UiFixture::TearDown();
    UiFixture::SetUp();
    Build();
  }
  void Build() {
    InstallRenderer(std::make_unique<NullBackend>());
    canvas_ = MakeCanvas();
    panel_ = MakeRect(canvas_, "Panel", {0, 0}, {1, 1}, {-40, -40});
    panel_->gameObject().AddComponent<CanvasGroup>();
    panel_->gameObject().AddComponent<RectMask2D>();
    icon_ = MakeImage(panel_, "Icon", {200, 100}, {-300, 0});
    icon_->sprite = Sprites::Load("Sprites/ui/IconStamina");
    // A plain rectangle too: corners and the like only show without a sprite.
    MakeImage(panel_, "Frame", {120, 60}, {0, -250});
    label_ = MakeRect(panel_, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 80}, {200, 0})
                 ->gameObject()
                 .AddComponent<Text>();
    label_->text = "Coins 420";
    label_->fontSize = 30;
  }

  static Sprite Blank(int w, int h) {
    Sprite sprite;
    sprite.picture = std::make_shared<Picture>(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), "blank");
    sprite.rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    return sprite;
  }
  // What a fresh walk of the canvas draws now.
  DrawList Fresh() const {
    DrawList list;
    canvas_->CollectInto(list, Screen::width(), Screen::height());
    return list;
  }
  static bool Same(const DrawList& a, const DrawList& b) {
    return a.items.size() == b.items.size() && LooksTheSame(a, b, Screen::width(), Screen::height(), {0, 0, 0});
  }

  Canvas* canvas_ = nullptr;
  RectTransform* panel_ = nullptr;
  Image* icon_ = nullptr;
  Text* label_ = nullptr;
};

TEST_F(CanvasCacheTest, AStillCanvasIsNotWalkedAgainAndStillDraws) {
  Frame();
  const std::uint64_t collected = canvas_->collections();
  const DrawList first = Renderer::Instance().lastFrame();
  ASSERT_GE(first.items.size(), 2u);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(canvas_->collections(), collected);
  EXPECT_TRUE(Same(Renderer::Instance().lastFrame(), first)) << "the kept items are drawn every frame";
}

// Each change shows in the very next frame, exactly as a fresh walk draws it.
TEST_F(CanvasCacheTest, EveryKindOfChangeShowsInTheNextFrame) {
  GameObject* extra = nullptr;
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"a text", [&] { label_->text = "Coins 421"; }},
      {"a font size", [&] { label_->fontSize = 31; }},
      {"a colour", [&] { icon_->color = {1, 0, 0, 1}; }},
      {"a tint", [&] { icon_->SetTint({0.5f, 0.5f, 0.5f, 1}); }},
      {"a fill", [&] {
         icon_->type = Image::Type::Filled;
         icon_->SetFillAmount(0.25f);
       }},
      {"a sprite", [&] { icon_->sprite = Blank(8, 8); }},
      {"a position", [&] { icon_->rectTransform()->SetAnchoredPosition({-290, 3}); }},
      {"a rotation", [&] { icon_->transform().SetLocalEulerAngles({0, 0, 15}); }},
      {"a scale", [&] { panel_->transform().SetLocalScale({0.9f, 0.9f, 1}); }},
      {"a size", [&] { panel_->sizeDelta = {-80, -80}; }},
      {"a group's alpha", [&] { panel_->GetComponent<CanvasGroup>()->alpha = 0.5f; }},
      {"a graphic turned off", [&] { icon_->SetEnabled(false); }},
      {"a graphic turned on", [&] { icon_->SetEnabled(true); }},
      {"a child added", [&] {
         extra = &MakeImage(panel_, "Extra", {50, 50}, {0, 200})->gameObject();
       }},
      {"a child hidden", [&] { extra->SetActive(false); }},
      {"a child shown", [&] { extra->SetActive(true); }},
      {"a sibling moved to the top", [&] { icon_->transform().SetAsLastSibling(); }},
      {"a child destroyed", [&] { World::Instance().Destroy(extra); }},
      {"the screen resized", [&] { Screen::SetSize(1280, 720); }},
  };
  Frame();
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    const DrawList before = Renderer::Instance().lastFrame();
    const std::uint64_t collected = canvas_->collections();
    change();
    Frame();
    EXPECT_TRUE(Same(Renderer::Instance().lastFrame(), Fresh()));
    EXPECT_FALSE(Same(Renderer::Instance().lastFrame(), before)) << "the change shows";
    EXPECT_EQ(canvas_->collections(), collected + 1);
  }
}

// A different value of the same kind, as data would write it.
Json Changed(const SettingInfo& setting, const Json& value) {
  if (setting.kind.rfind("one of ", 0) == 0) {
    // The next name of the enumeration.
    std::string names = setting.kind.substr(7) + " ";
    std::string current = value.get<std::string>();
    size_t at = names.find(current + " ");
    size_t next = at == std::string::npos ? 0 : at + current.size() + 1;
    if (next >= names.size()) next = 0;
    return names.substr(next, names.find(' ', next) - next);
  }
  if (setting.kind == "sprite resource path") {
    return value == "Sprites/ui/IconCoins" ? "Sprites/ui/IconStamina" : "Sprites/ui/IconCoins";
  }
  if (value.is_boolean()) return !value.get<bool>();
  if (value.is_number_integer()) return value.get<long long>() + 1;
  if (value.is_number()) return value.get<double>() * 0.5 + 0.3;
  if (value.is_string()) return value.get<std::string>() + "x";
  if (value.is_array()) {
    Json out = Json::array();
    for (const Json& v : value) out.push_back(v.is_number() ? Json(v.get<double>() * 0.5 + 0.3) : v);
    return out;
  }
  return value;
}

TEST_F(CanvasCacheTest, EverySettingOfEveryUiPartReachesTheKeptItems) {
  // One of every registered graphic type beside the image and the label.
  const ComponentType* graphic = ComponentRegistry::FindByType(typeid(Graphic));
  std::vector<const ComponentType*> graphics;
  for (const ComponentType* type : ComponentRegistry::All()) {
    bool isGraphic = false;
    for (const ComponentType* t = type; t; t = t->base) isGraphic = isGraphic || t == graphic;
    if (isGraphic && type->create && type->type != typeid(Image) && type->type != typeid(Text)) graphics.push_back(type);
  }
  auto build = [&] {
    for (const ComponentType* type : graphics) {
      MakeRect(panel_, type->name, {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 80}, {0, 250})->gameObject().AddComponent(*type);
    }
    // Every part of every object, in tree order.
    std::vector<Component*> parts;
    std::function<void(GameObject&)> gather = [&](GameObject& object) {
      for (const auto& c : object.components()) parts.push_back(c.get());
      for (Transform* child : object.transform().children()) gather(child->gameObject());
    };
    gather(canvas_->gameObject());
    return parts;
  };
  const size_t count = build().size();
  for (size_t p = 0; p < count; ++p) {
    for (size_t i = 0;; ++i) {
      // Settings can depend on each other as data reads them (edges and sizes): each change is
      // made on a fresh copy of the fixture.
      Rebuild();
      Component* part = build()[p];
      const ComponentType* type = part->type();
      ASSERT_NE(type, nullptr);
      const auto settings = type->AllSettings();
      if (i >= settings.size()) break;
      const SettingInfo& setting = *settings[i];
      if (setting.readOnly || !setting.write) continue;
      SCOPED_TRACE(type->name + "." + setting.name + " of " + part->gameObject().name);
      Frame();
      LoadContext ctx("test.json", false);
      try {
        setting.read(*part, Changed(setting, setting.write(*part)), ctx);
      } catch (const std::exception& e) {
        ADD_FAILURE() << "could not be changed: " << e.what();
        continue;
      }
      Frame();
      EXPECT_TRUE(Same(Renderer::Instance().lastFrame(), Fresh()));
    }
  }
}

}  // namespace
