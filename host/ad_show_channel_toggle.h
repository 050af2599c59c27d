#pragma once
// The shared part of the components that show or hide their object by the channel record: on
// start each sends its own channel request, and each answer is applied to every active object of
// that kind in the scene at the time it arrives (an object an answer has hidden is no longer
// found, so it stays hidden).
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "host/client_ide.h"
#include "host/client_ide_system.h"

namespace deckhand {

// Kind::ShowFor(record) says whether the object shows.
template <typename Kind>
class AdShowChannelToggle : public engine::Component {
 public:
  void ChengeShow(bool show) { gameObject().SetActive(show); }

  void Start() override {
    ClientIdeSystem::Control(ClientIde::ChannelInfo, ChannelCallback([](const ChannelObj& channel) {
                               bool show = Kind::ShowFor(channel);
                               for (Kind* k : engine::World::Instance().FindObjectsOfType<Kind>()) k->ChengeShow(show);
                             }));
  }
};

}  // namespace deckhand
