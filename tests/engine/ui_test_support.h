/*
 * Drives the UI through real frames and turns what happens into strings that tests can compare. A
 * test builds objects with the Make helpers, feeds Input and calls Frame; the event system then
 * delivers the pointer events, and a PointerRecorder writes those it takes into the journal.
 * HitNames asks the ray cast directly and needs no frame. World, input and screen size are shared
 * by the whole process, so a fixture that overrides SetUp or TearDown must call the base version
 * too.
 */
#pragma once
// A small UI fixture: a fresh world with input and the event system installed, a 1920x1080
// screen, and helpers that build canvases and rects in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/process_reset.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_behaviour.h"

namespace uitest {

using namespace engine;

// Notes every pointer event it takes as "name:Kind".
struct PointerRecorder : UIBehaviour {
  // Not owned. While it is null, events are still handled but leave no note.
  std::vector<std::string>* journal = nullptr;
  // One bit for each kind; a kind whose bit is clear is refused and can go to an object further
  // up.
  unsigned handled = ~0u;
  bool HandlesPointer(PointerEventKind k) const override { return handled & static_cast<unsigned>(k); }
  void Note(const char* what) {
    if (journal) journal->push_back(gameObject().name + ":" + what);
  }
  void OnPointerEnter(const PointerEventData&) override { Note("Enter"); }
  void OnPointerExit(const PointerEventData&) override { Note("Exit"); }
  void OnPointerDown(const PointerEventData&) override { Note("Down"); }
  void OnPointerUp(const PointerEventData&) override { Note("Up"); }
  void OnPointerClick(const PointerEventData&) override { Note("Click"); }
  void OnDrag(const PointerEventData&) override { Note("Drag"); }
};

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Read before the reset, so that TearDown restores the size that was there before the test.
    savedWidth_ = Screen::width();
    savedHeight_ = Screen::height();
    ResetForTests();
    Screen::SetSize(1920, 1080);
    EventSystem::Install();
  }
  void TearDown() override {
    ResetForTests();
    Screen::SetSize(savedWidth_, savedHeight_);
  }

  // A fixed step, so 30 calls are half a second of game time.
  static void Frame() { World::Instance().Frame(1.0f / 60.0f); }

  static Canvas* MakeCanvas(Vec2 reference = {1920, 1080}, float match = 0) {
    GameObject* g = World::Instance().CreateGameObject("Canvas");
    g->AddComponent<RectTransform>();
    auto* scaler = g->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = reference;
    scaler->matchWidthOrHeight = match;
    return g->AddComponent<Canvas>();
  }

  static RectTransform* MakeRect(Component* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                                 Vec2 sizeDelta, Vec2 anchoredPosition = {}, Vec2 pivot = {0.5f, 0.5f}) {
    // A null parent makes a root object.
    GameObject* g = World::Instance().CreateGameObject(name, parent ? &parent->transform() : nullptr);
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->sizeDelta = sizeDelta;
    rt->pivot = pivot;
    // Comes last, so the position is taken against the final anchors and pivot.
    rt->SetAnchoredPosition(anchoredPosition);
    return rt;
  }

  // A centred, point-anchored image.
  static Image* MakeImage(Component* parent, const std::string& name, Vec2 size, Vec2 position = {}) {
    RectTransform* rt = MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
    return rt->gameObject().AddComponent<Image>();
  }

  // Takes two frames, one for the down and one for the up, and leaves the mouse hovering at the
  // point.
  static void Tap(Vec2 at) {
    Input::FeedPointerDown(0, at);
    Frame();
    Input::FeedPointerUp(0, at);
    Frame();
  }

  // The names of the objects hit at a screen point, topmost first.
  static std::vector<std::string> HitNames(Vec2 at) {
    std::vector<std::string> out;
    for (auto& r : EventSystem::RaycastAll(at)) out.push_back(r.gameObject->name);
    return out;
  }

  std::vector<std::string> journal;

 private:
  int savedWidth_ = 1920, savedHeight_ = 1080;
};

}  // namespace uitest
