#pragma once
// A script with "#--- relaunch" lines is several launches of the game on one profile. Each
// launch runs in a process of its own, as a player's next start of the game would: the program
// starts itself once per launch with "--launch N" and the profile folder, one after the other.
#include <string>

namespace deckhand {

// Runs launches 1 to `launches` of the script named on this command line. `profileDir` and
// `cacheDir` are added to each launch's command line when not empty. Returns 0 when every launch returned 0, else the
// code of the first that did not (the later ones do not run).
int RunLaunchSequence(int argc, char** argv, const std::string& script, int launches, const std::string& profileDir,
                      const std::string& cacheDir);

}  // namespace deckhand
