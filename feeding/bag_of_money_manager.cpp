/*
 * Flies a money bag along the arc state inherited from ArcFlight. InstantiateBagOfMoney spawns the
 * bag, loads the arc and raises isMovingBagOfMoney; Update then calls MoveBagOfMoney until
 * thrown::Step returns true. There is one handle and one arc per component.
 */
#include "feeding/bag_of_money_manager.h"

#include "engine/core/registry.h"
#include "feeding/thrown_object.h"

namespace deckhand {

void BagOfMoneyManager::InstantiateBagOfMoney(const std::string& bagOfMoneyTemplate, engine::Vec3 endPosition,
                                              engine::Vec3 startPosition) {
  engine::GameObject* bag = thrown::Spawn(bagOfMoneyTemplate, startPosition, "money bag");
  // A failed spawn leaves the handle, the arc and the flag as they were.
  if (!bag) return;
  currentBagOfMoney = bag;
  // Begin takes the start first, the reverse of this method's own parameters.
  Begin(startPosition, endPosition);
  isMovingBagOfMoney = true;
}

void BagOfMoneyManager::Update() {
  if (isMovingBagOfMoney && currentBagOfMoney) MoveBagOfMoney();
}

void BagOfMoneyManager::MoveBagOfMoney() {
  engine::GameObject* bag = currentBagOfMoney.Get();
  if (!bag || !thrown::Step(*this, *bag, kRemoveDelay)) return;
  isMovingBagOfMoney = false;
}

}  // namespace deckhand

using deckhand::BagOfMoneyManager;
// The inherited fields name BagOfMoneyManager explicitly: &BagOfMoneyManager::controlPoint has the
// type of a member of ArcFlight, so deduction would pick the base, which is no component.
DECKHAND_REGISTER_COMPONENT(deckhand::BagOfMoneyManager, engine::Component,
                            engine::Setting("currentBagOfMoney", &BagOfMoneyManager::currentBagOfMoney),
                            engine::Setting<BagOfMoneyManager, engine::Vec3>("controlPoint", &BagOfMoneyManager::controlPoint),
                            engine::Setting<BagOfMoneyManager, float>("moveDuration", &BagOfMoneyManager::moveDuration),
                            engine::Setting<BagOfMoneyManager, float>("elapsedTime", &BagOfMoneyManager::elapsedTime),
                            engine::Setting("isMovingBagOfMoney", &BagOfMoneyManager::isMovingBagOfMoney),
                            engine::Setting<BagOfMoneyManager, engine::Vec3>("startPos", &BagOfMoneyManager::startPos),
                            engine::Setting<BagOfMoneyManager, engine::Vec3>("targetPos", &BagOfMoneyManager::targetPos));
