#pragma once
namespace deckhand {
// Parses the command line and runs the game in a window or headless. Returns the exit code.
int RunProgram(int argc, char** argv);
}  // namespace deckhand
