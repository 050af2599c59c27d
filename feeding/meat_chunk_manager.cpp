/*
 * Runs one chunk's flight: InstantiateMeatChunk spawns it and raises the moving flag, then Update
 * steps it until the landing lowers the flag. The flight's clock and end points live in the
 * ArcFlight base, which thrown::Step works on through `*this`.
 */
#include "feeding/meat_chunk_manager.h"

#include "core/bk_music.h"
#include "engine/core/registry.h"
#include "feeding/thrown_object.h"

namespace deckhand {

void MeatChunkManager::InstantiateMeatChunk(const std::string& meatChunkTemplate, engine::Vec3 startPosition,
                                            engine::Vec3 endPosition) {
  engine::GameObject* chunk = thrown::Spawn(meatChunkTemplate, startPosition, "meat chunk");
  // Leaving before any field is touched means a failed spawn does not disturb a chunk already in
  // flight.
  if (!chunk) return;
  currentMeatChunk = chunk;
  Begin(startPosition, endPosition);
  isMovingMeatChunk = true;
}

void MeatChunkManager::Update() {
  if (isMovingMeatChunk && currentMeatChunk) MoveMeatChunk();
}

void MeatChunkManager::MoveMeatChunk() {
  engine::GameObject* chunk = currentMeatChunk.Get();
  // Step answers true on landing. The flag must then drop at once, because the chunk still exists
  // for the 0.2 s before its removal and would otherwise be stepped, scheduled for removal and
  // heard again each frame.
  if (!chunk || !thrown::Step(*this, *chunk, kRemoveDelay)) return;
  isMovingMeatChunk = false;
  if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Eat");
}

}  // namespace deckhand

using deckhand::MeatChunkManager;
DECKHAND_REGISTER_COMPONENT(deckhand::MeatChunkManager, engine::Component,
                            engine::Setting("currentMeatChunk", &MeatChunkManager::currentMeatChunk),
                            engine::Setting<MeatChunkManager, engine::Vec3>("controlPoint", &MeatChunkManager::controlPoint),
                            engine::Setting<MeatChunkManager, float>("moveDuration", &MeatChunkManager::moveDuration),
                            engine::Setting<MeatChunkManager, float>("elapsedTime", &MeatChunkManager::elapsedTime),
                            engine::Setting("isMovingMeatChunk", &MeatChunkManager::isMovingMeatChunk),
                            engine::Setting<MeatChunkManager, engine::Vec3>("startPos", &MeatChunkManager::startPos),
                            engine::Setting<MeatChunkManager, engine::Vec3>("targetPos", &MeatChunkManager::targetPos));
