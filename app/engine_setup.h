#pragma once
// Puts the engine's systems into the world in frame order, for a window or a headless run.
namespace deckhand {

class WindowLoop;

enum class EngineMode { Headless, Window };

void InstallEngine(EngineMode mode, WindowLoop* window = nullptr);

}  // namespace deckhand
