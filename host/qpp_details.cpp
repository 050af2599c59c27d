/*
 * Shows a long text from the host in a scrolling view. The open button leads to show, which only
 * sends the request; the view opens later, when the answer reaches ShowText, which sets the text,
 * has FitContent size the scroll content and jumps to the top. Update then moves the scroll
 * position while a key is held.
 */
#include "host/qpp_details.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/text_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "host/client_ide.h"
#include "host/client_ide_system.h"

namespace deckhand {
namespace {

void Wire(engine::GameObject* buttonObject, engine::Handle<QPPDetails> view, void (QPPDetails::*action)()) {
  if (!buttonObject) return;
  if (auto* button = buttonObject->GetComponent<engine::Button>()) {
    button->onClick.Subscribe([view, action] {
      if (QPPDetails* v = view.Get()) (v->*action)();
    });
  }
}

// Line width of the game's font, near enough for sizing the scroll content: CJK characters are
// square, the rest about half as wide.
int ApproximateWidth(std::string_view line, float fontSize) {
  float width = 0;
  for (size_t i = 0; i < line.size();) {
    // Next decodes one character and moves i past it, which is why the loop has no increment of
    // its own.
    char32_t c = engine::TextLayout::Next(line, i);
    // Code points from 0x3000 up include full-width punctuation and count as square too. At font
    // size 20, two CJK characters and "ab" make 40 + 22.4, rounded up to 63.
    width += engine::TextLayout::IsCjk(c) || c >= 0x3000 ? fontSize : fontSize * 0.56f;
  }
  return static_cast<int>(std::ceil(width));
}

constexpr float kLineHeight = 1.35f;  // of the font size
constexpr float kBottomMargin = 24;

}  // namespace

void QPPDetails::Awake() {
  Wire(openButton.Get(), this, &QPPDetails::show);
  Wire(closeButton.Get(), this, &QPPDetails::hide);
}

// Asks anew on each opening. The handle makes an answer that arrives after this component is gone
// do nothing.
void QPPDetails::show() {
  engine::Handle<QPPDetails> self = this;
  ClientIdeSystem::Control(ClientIde::YsclVal, TextCallback([self](const std::string& text) {
                             if (QPPDetails* v = self.Get()) v->ShowText(text);
                           }));
}

void QPPDetails::ShowText(const std::string& text) {
  if (text.size() > kMaxTextBytes) {
    engine::Log::Error("the privacy text is " + std::to_string(text.size()) + " bytes, more than " +
                       std::to_string(kMaxTextBytes) + ": the previous text stays");
  } else if (text != "-1") {
    if (engine::Text* t = contetText.Get()) t->text = text;
  }
  // The view opens in every case, also when the text was kept. The content is sized before the
  // scroll position is set, since that position is a fraction of the scrollable height; 1 is the
  // top.
  if (engine::GameObject* v = View.Get()) v->SetActive(true);
  FitContent();
  if (engine::ScrollRect* s = scrollView.Get()) s->SetVerticalNormalizedPosition(1);
}

// Leaves the text in place, so a later "-1" answer can show it again.
void QPPDetails::hide() {
  if (engine::GameObject* v = View.Get()) v->SetActive(false);
}

void QPPDetails::FitContent() {
  engine::Text* t = contetText.Get();
  engine::ScrollRect* s = scrollView.Get();
  if (!t || !s) return;
  engine::RectTransform* content = s->content.Get();
  if (!content) return;
  float fontSize = t->fontSize;
  int width = static_cast<int>(content->rect().width);
  // Wrapping uses the content's current width and the estimated character widths; only the height
  // is changed. Ten lines at font size 20 give 10 * 20 * 1.35 + 24 = 294.
  auto lines = engine::TextLayout::Wrap(t->text, width, t->wrap,
                                        [fontSize](std::string_view l) { return ApproximateWidth(l, fontSize); });
  content->sizeDelta.y = static_cast<float>(lines.size()) * fontSize * kLineHeight + kBottomMargin;
}

void QPPDetails::Update() {
  engine::GameObject* v = View.Get();
  engine::ScrollRect* s = scrollView.Get();
  if (!v || !v->activeInHierarchy() || !s) return;
  // Up and down held together cancel out.
  float direction = 0;
  if (engine::Input::GetKey("UP") || engine::Input::GetKey("W")) direction += 1;
  if (engine::Input::GetKey("DOWN") || engine::Input::GetKey("S")) direction -= 1;
  if (direction == 0) return;
  engine::RectTransform* content = s->content.Get();
  float overflow = content ? content->rect().height - s->gameObject().GetComponent<engine::RectTransform>()->rect().height : 0;
  // Content that fits has nothing to scroll, and the division below needs a positive overflow.
  if (overflow <= 0) return;
  // The scroll position runs from 0 to 1, so the distance is divided by the overflow: a frame of
  // 0.02 s moves 18 units, which is 0.03 of an overflow of 600. Unscaled time keeps the speed
  // independent of the game's time scale.
  float step = direction * kKeyScrollPerSecond * engine::Time::unscaledDeltaTime() / overflow;
  s->SetVerticalNormalizedPosition(std::clamp(s->verticalNormalizedPosition() + step, 0.0f, 1.0f));
}

}  // namespace deckhand

DECKHAND_REGISTER_COMPONENT(deckhand::QPPDetails, engine::Component,
                            engine::Setting("contetText", &deckhand::QPPDetails::contetText),
                            engine::Setting("View", &deckhand::QPPDetails::View),
                            engine::Setting("scrollView", &deckhand::QPPDetails::scrollView),
                            engine::Setting("openButton", &deckhand::QPPDetails::openButton),
                            engine::Setting("closeButton", &deckhand::QPPDetails::closeButton));
