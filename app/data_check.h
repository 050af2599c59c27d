#pragma once
#include <filesystem>

namespace deckhand {
// Builds every scene and template under assets/ without running it and reports each fault.
// Returns 0 when all of them load, 2 otherwise.
int CheckAllData();
// Checks one data file below the assets folder as CheckAllData does (a scene is built, a template
// instantiated, a record read by its kind); throws engine::DataError naming the file on a fault.
// False for the build lists, which CheckAllData reads on their own.
bool CheckDataFile(const std::filesystem::path& file);
}  // namespace deckhand
