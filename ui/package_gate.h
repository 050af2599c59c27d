#pragma once
// Panels whose content may come in a content package when first needed (the table in
// assets/settings/content_packages.json; the platform decides whether anything waits): where the
// package is not open yet, the loading screen comes over the current one, fetches and opens it
// with its bar, and the panel opens after; a failure says so on the loading screen, which then
// goes, leaving the player where they were.
#include <functional>
#include <string>

namespace deckhand {

// Runs `open` at once when the panel's content is at hand, else once its package is open.
void OpenWhenContentIsHere(const std::string& panel, std::function<void()> open);

}  // namespace deckhand
