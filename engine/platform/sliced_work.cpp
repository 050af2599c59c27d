/*
 * Keeps one process-wide queue of step functions and runs them in turn: an unfinished job goes
 * back to the end, so a long one does not hold up the others.
 */
#include "engine/platform/sliced_work.h"

#include <SDL.h>

#include <deque>

#include "engine/core/error_boundary.h"
#include "engine/core/process_reset.h"

namespace engine {
namespace {

std::deque<SlicedWork::Step>& Jobs() {
  static std::deque<SlicedWork::Step> jobs;
  return jobs;
}

const ResetRegistration slicedReset("SlicedWork", [] { Jobs().clear(); });

}  // namespace

void SlicedWork::Post(Step step) { Jobs().push_back(std::move(step)); }

bool SlicedWork::idle() { return Jobs().empty(); }

void SlicedWork::Run(double budgetMs) {
  auto& jobs = Jobs();
  const Uint64 start = SDL_GetPerformanceCounter();
  const double ticksPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
  while (!jobs.empty()) {
    // Taken off the queue before it runs, so the step may post new jobs itself.
    Step step = std::move(jobs.front());
    jobs.pop_front();
    // Stays true when the step throws, so a failing job is dropped, not repeated.
    bool finished = true;
    CallGuarded([&] { finished = step(); }, [] { return std::string("a slice of background work"); });
    if (!finished) jobs.push_back(std::move(step));
    if (static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerMs >= budgetMs) break;
  }
}

}  // namespace engine
