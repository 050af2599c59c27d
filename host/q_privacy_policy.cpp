/*
 * Enters the game at once on start through the inherited openGame, and forwards the policy and
 * quit requests to the host.
 */
#include "host/q_privacy_policy.h"

#include "engine/core/registry.h"
#include "engine/prefs/prefs.h"
#include "host/client_ide.h"
#include "host/client_ide_system.h"
#include "host/qpp.h"

namespace deckhand {

void QPrivacyPolicy::Start() { openGame(); }

void QPrivacyPolicy::showPP() { ClientIdeSystem::Control(ClientIde::Yscl); }

void QPrivacyPolicy::onExit() { ClientIdeSystem::Control(ClientIde::Quit); }

void QPrivacyPolicy::onEnter() {
  // Same key and value as QPP, so consent given here also satisfies the check in QPP::Start.
  engine::Prefs::Instance().SetString(QPP::kAgreeKey, QPP::kAgreed);
  openGame();
}

}  // namespace deckhand

DECKHAND_REGISTER_COMPONENT(deckhand::QPrivacyPolicy, engine::Component,
                            engine::Setting("view", &deckhand::QPrivacyPolicy::view));
