#include "app/engine_setup.h"

#include "app/window_loop.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_output.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/host_link.h"
#include "engine/render/null_backend.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_renderer_backend.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/event_system.h"

namespace deckhand {

void InstallEngine(EngineMode mode, WindowLoop* window) {
  engine::World& world = engine::World::Instance();
  // Laid out for a phone held sideways: held upright, the game keeps its landscape picture.
  engine::Screen::KeepLandscape(true);
  engine::HostLinkSystem::InstallInto(world);
  engine::EventSystem::Install();  // input first, then pointer dispatch
  engine::InstallPhysics();
  engine::InstallTweens();
  engine::InstallAnimation();
  engine::InstallAudio(mode == EngineMode::Window);
  if (mode == EngineMode::Window && window) {
    engine::InstallRenderer(window->window().CreateBackend());
  } else {
    engine::InstallRenderer(std::make_unique<engine::NullBackend>());
  }
}

}  // namespace deckhand
