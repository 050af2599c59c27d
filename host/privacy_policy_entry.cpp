/*
 * Supplies the default scene loads of a privacy step and its lookup; QPP replaces openGame but
 * keeps the default showPPScene.
 */
#include "host/privacy_policy_entry.h"

#include "engine/core/world.h"
#include "host/host_scene_loader.h"

namespace deckhand {

void PrivacyPolicyEntry::openGame() { HostSceneLoader::LoadByBuildIndex(1); }

void PrivacyPolicyEntry::showPPScene() { HostSceneLoader::LoadByName("QPrivacyPolicy"); }

PrivacyPolicyEntry* PrivacyPolicyEntry::Find() {
  return engine::World::Instance().FindObjectOfType<PrivacyPolicyEntry>();
}

}  // namespace deckhand
