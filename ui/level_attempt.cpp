/*
 * Keeps a single attempt object for the whole process and puts it back to its defaults on a
 * process reset or when a new attempt begins.
 */
#include "ui/level_attempt.h"

#include "engine/core/process_reset.h"

namespace deckhand {
namespace {
LevelAttempt& Storage() {
  static LevelAttempt attempt;
  return attempt;
}
const engine::ResetRegistration reset("LevelAttempt", [] { LevelAttempt::Reset(); });
}  // namespace

LevelAttempt& LevelAttempt::Instance() { return Storage(); }
void LevelAttempt::Reset() { Storage() = LevelAttempt{}; }

void LevelAttempt::Begin(std::int32_t level) {
  *this = LevelAttempt{};
  active = true;
  levelId = level;
}

}  // namespace deckhand
