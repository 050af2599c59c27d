#pragma once
// The threads the engine runs beside the main thread: the downloads' worker, the package cache's
// unpacking and the host link's own (a pipe's reader and writer, a simulated host's server).
// Each is stopped and joined here, before the program's exit handlers run: those destroy the
// statics of the libraries the threads are using (the HTTP server library's among them), so a
// thread left running at exit can crash in them.
namespace engine {

// Stops every background thread and waits for it, in an order that keeps each quick: downloads
// first (their connections close, so a server answering them sees them go), then unpacking,
// then the host link, which is replaced by a fresh manual one. Safe to call more than once;
// downloads and packages started later begin new threads.
void StopBackgroundThreads();

}  // namespace engine
