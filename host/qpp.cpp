/*
 * Runs the privacy step from consent to the game scene. Awake wires the buttons, then Start either
 * shows the consent view or goes straight to openGame, which is also where onEnter leads. From
 * there the health advice is shown while two things run side by side: the host's channel record,
 * which fills in the badge and lines, and a timer that loads the next scene without waiting for
 * it.
 */
#include "host/qpp.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "host/client_ide.h"
#include "host/client_ide_system.h"
#include "host/host_scene_loader.h"

namespace deckhand {
namespace {

// The subscription holds a handle to the step, so a click that comes after its destruction does
// nothing.
void Wire(engine::GameObject* buttonObject, engine::Handle<QPP> step, void (QPP::*action)()) {
  if (!buttonObject) return;
  if (auto* button = buttonObject->GetComponent<engine::Button>()) {
    button->onClick.Subscribe([step, action] {
      if (QPP* s = step.Get()) (s->*action)();
    });
  }
}

void Show(engine::GameObject* object, bool show) {
  if (object) object->SetActive(show);
}

// Hides the line's whole object when there is no text, and shows it again once there is.
void ShowLine(const engine::Handle<engine::Text>& line, const std::string& text) {
  engine::Text* t = line.Get();
  if (!t) return;
  t->gameObject().SetActive(!text.empty());
  if (!text.empty()) t->text = text;
}

}  // namespace

void QPP::Awake() {
  Wire(policyButton.Get(), this, &QPP::showPP);
  Wire(leaveButton.Get(), this, &QPP::onExit);
  Wire(agreeButton.Get(), this, &QPP::onEnter);
}

void QPP::Start() {
  // Hidden before the consent check, because openGame shows this view again when consent is
  // already stored.
  Show(hdView.Get(), false);
  if (engine::Prefs::Instance().GetString(kAgreeKey) == kAgreed) {
    openGame();
  } else {
    Show(ppView.Get(), true);
  }
}

void QPP::onEnter() {
  engine::Prefs::Instance().SetString(kAgreeKey, kAgreed);
  openGame();
}

void QPP::showPP() { ClientIdeSystem::Control(ClientIde::Yscl); }

void QPP::onExit() { ClientIdeSystem::Control(ClientIde::Quit); }

void QPP::openGame() {
  if (opened_) return;
  // Set before anything else happens, so a second tap on accept neither notifies the host again
  // nor starts a second timer.
  opened_ = true;
  ClientIdeSystem::Control(ClientIde::EnterGame);
  showHealthAdvice();
}

void QPP::showHealthAdvice() {
  // The badge and both lines start hidden because the record may come late or not at all. This
  // must precede the request: an answer delivered at once would otherwise be hidden again.
  Show(ppView.Get(), false);
  Show(AGE.Get(), false);
  if (engine::Text* t = SCI_author.Get()) t->gameObject().SetActive(false);
  if (engine::Text* t = SCI_number.Get()) t->gameObject().SetActive(false);
  Show(hdView.Get(), true);
  engine::Handle<QPP> self = this;
  ClientIdeSystem::Control(ClientIde::ChannelInfo, ChannelCallback([self](const ChannelObj& channel) {
                             if (QPP* s = self.Get()) s->ApplyChannel(channel);
                           }));
  Invoke("JumpGameScene", kHealthAdviceSeconds, [this] { JumpGameScene(); });
}

void QPP::ApplyChannel(const ChannelObj& channel) {
  // Ratings 1 to 4 map to entries 0 to 3, so rating 3 needs at least three pictures in AGEImgArr.
  // Any other rating leaves the badge hidden, while the two lines below are still filled.
  if (channel.AGE >= 1 && channel.AGE <= 4) {
    auto index = static_cast<std::size_t>(channel.AGE - 1);
    engine::GameObject* badge = AGE.Get();
    if (index >= AGEImgArr.size()) {
      engine::Log::Error("the age badge " + std::to_string(channel.AGE) + " has no picture: not shown");
    } else if (badge) {
      if (auto* image = badge->GetComponent<engine::Image>()) image->sprite = AGEImgArr[index];
      badge->SetActive(true);
    }
  }
  ShowLine(SCI_author, channel.SCIauthor);
  ShowLine(SCI_number, channel.SCInumber);
}

void QPP::JumpGameScene() { HostSceneLoader::LoadByBuildIndex(1); }

}  // namespace deckhand

DECKHAND_REGISTER_COMPONENT(deckhand::QPP, engine::Component,
                            engine::Setting("ppView", &deckhand::QPP::ppView),
                            engine::Setting("hdView", &deckhand::QPP::hdView),
                            engine::Setting("AGE", &deckhand::QPP::AGE),
                            engine::Setting("SCI_author", &deckhand::QPP::SCI_author),
                            engine::Setting("SCI_number", &deckhand::QPP::SCI_number),
                            engine::Setting("AGEImgArr", &deckhand::QPP::AGEImgArr),
                            engine::Setting("policyButton", &deckhand::QPP::policyButton),
                            engine::Setting("leaveButton", &deckhand::QPP::leaveButton),
                            engine::Setting("agreeButton", &deckhand::QPP::agreeButton));
