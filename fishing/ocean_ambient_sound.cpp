/*
 * Finds the hook launcher under the boat and connects a handler to each of its idle and firing
 * events. Start searches once; Update searches again while no launcher is held and the active
 * scene is "GameScene".
 */
#include "fishing/ocean_ambient_sound.h"

#include "engine/core/registry.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "fishing/hook_launcher.h"

namespace deckhand {

void OceanAmbientSound::Start() { FindHookLauncher(); }

void OceanAmbientSound::Update() {
  if (!HookLauncher && engine::SceneManager::GetActiveScene().name == "GameScene") FindHookLauncher();
}

void OceanAmbientSound::FindHookLauncher() {
  engine::GameObject* boat = engine::World::Instance().FindWithTag("PlayerBoat");
  deckhand::HookLauncher* launcher = boat ? boat->GetComponentInChildren<deckhand::HookLauncher>() : nullptr;
  // Leaves the handle empty, which makes Update try again next frame.
  if (!launcher) return;
  // Holding the launcher ends the search in Update, so its events are not connected again every
  // frame.
  HookLauncher = launcher;
  launcher->enterIdleStateEvent.Connect(this, &OceanAmbientSound::playAbovewater);
  launcher->enterFiringStateEvent.Connect(this, &OceanAmbientSound::playUnderwater);
}

}  // namespace deckhand

using deckhand::OceanAmbientSound;
DECKHAND_REGISTER_COMPONENT(deckhand::OceanAmbientSound, engine::Component,
                            engine::Setting("HookLauncher", &OceanAmbientSound::HookLauncher)
                                .Note("found under the object tagged \"PlayerBoat\"")
                                .ReadOnly());
