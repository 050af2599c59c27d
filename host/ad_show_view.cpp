/*
 * Wires two menu buttons to ad commands and fits the menu to the channel record. Awake subscribes
 * the clicks, Start sends the channel request, and Apply runs when the answer comes.
 */
#include "host/ad_show_view.h"

#include "core/language_manager.h"
#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "host/ad_show.h"
#include "host/client_ide.h"
#include "host/client_ide_system.h"

namespace deckhand {
namespace {

// The click may come after this view is gone (the button lives elsewhere): then nothing happens.
void Wire(engine::GameObject* buttonObject, engine::Handle<AdShowView> view, void (AdShowView::*action)()) {
  // An unassigned button object, or one without a Button component, is left unwired without a log
  // line.
  if (!buttonObject) return;
  if (auto* button = buttonObject->GetComponent<engine::Button>()) {
    button->onClick.Subscribe([view, action] {
      if (AdShowView* v = view.Get()) (v->*action)();
    });
  }
}

// An unassigned or destroyed object is skipped, so each entry of the menu is optional.
void Show(const engine::Handle<engine::GameObject>& object, bool show) {
  if (engine::GameObject* g = object.Get()) g->SetActive(show);
}

}  // namespace

void AdShowView::Awake() {
  Wire(policyButton.Get(), this, &AdShowView::OnClickPolicyButton);
  Wire(moreButton.Get(), this, &AdShowView::OnClickMoreButton);
}

void AdShowView::Start() {
  // The callback captures a handle instead of `this`, because the answer can arrive after the view
  // is destroyed.
  engine::Handle<AdShowView> self = this;
  ClientIdeSystem::Control(ClientIde::ChannelInfo, ChannelCallback([self](const ChannelObj& channel) {
                             if (AdShowView* v = self.Get()) v->Apply(channel);
                           }));
}

void AdShowView::Apply(const ChannelObj& channel) {
  Show(policyButton, channel.ysclBtn);
  Show(moreButton, channel.moreGames);
  Show(resButton, channel.showLogout);
  if (engine::Text* text = emailText.Get()) {
    text->gameObject().SetActive(channel.showMail);
    // The text is set even while the line is hidden. An empty mail leaves just the label, which is
    // "Email:" for every language but Chinese.
    text->text = (LanguageManager::mLanguage == Language::Chinese ? "客服邮箱:" : "Email:") + channel.mail;
  }
}

void AdShowView::OnClickPolicyButton() { AdShow::AdYscl(); }

void AdShowView::OnClickMoreButton() { AdShow::AdMore(); }

}  // namespace deckhand

DECKHAND_REGISTER_COMPONENT(deckhand::AdShowView, engine::Component,
                            engine::Setting("policyButton", &deckhand::AdShowView::policyButton),
                            engine::Setting("moreButton", &deckhand::AdShowView::moreButton),
                            engine::Setting("resButton", &deckhand::AdShowView::resButton),
                            engine::Setting("emailText", &deckhand::AdShowView::emailText));
