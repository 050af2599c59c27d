#pragma once
// Work cut into slices that the frame loop runs between frames, for a platform without threads
// (the web): each job is a step function called again until it returns true (finished). The loop
// gives the slices a time budget per frame; a job's step should take a small part of it.
#include <functional>

namespace engine {

class SlicedWork {
 public:
  using Step = std::function<bool()>;
  static void Post(Step step);
  // Runs steps, the jobs in turn, until every job is finished or `budgetMs` is spent (at least one
  // step when any job waits, so work always moves on).
  static void Run(double budgetMs);
  static bool idle();
};

}  // namespace engine
