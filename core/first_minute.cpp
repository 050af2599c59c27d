/*
 * Reads and advances the guide step stored in the profile; a number outside the known steps counts
 * as Finished.
 */
#include "core/first_minute.h"

#include "core/brawn_manager.h"

namespace deckhand::first_minute {

FirstMinuteStep Current() {
  std::int32_t v = BrawnManager::Instance().GuideStep();
  if (v < 0 || v > static_cast<std::int32_t>(FirstMinuteStep::Finished)) return FirstMinuteStep::Finished;
  return static_cast<FirstMinuteStep>(v);
}

bool IsAt(FirstMinuteStep step) { return Current() == step; }

void Done(FirstMinuteStep step) {
  if (Current() > step) return;
  // Done(Scrape) at step 0 stores 3, passing over WalkToTable.
  BrawnManager::Instance().SetGuideStep(static_cast<std::int32_t>(step) + 1);
}

void Skip() {
  // Buy is 4, so this stores 5, which is Finished.
  if (Current() != FirstMinuteStep::Finished) Done(FirstMinuteStep::Buy);
}

}  // namespace deckhand::first_minute
