#pragma once
// The loading screen of the loading scenes: picture 2, the bar, then the hand-off action, after
// which the panel fades out over the new scene. Where the next screen's content comes in a content
// package not yet open, the screen first fetches and opens it, the bar showing how far.
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "core/language_text_component.h"

#include "engine/packages/deferred_packages.h"
#include "ui/panels/loading_bar_panel.h"

namespace deckhand {

class LoadPanel : public LoadingBarPanel {
 public:
  engine::Handle<LanguageTextComponent> title;  // the screen's title; the texts its data gives are the default

  void Init() override {}
  void ShowPanel() override;
  // Names where the player is going until the panel is shown again; empty texts keep the default.
  void SetTitle(const std::string& english, const std::string& chinese);
  void GoMain(std::function<void()> action);
  // Fetches and opens `package`, then calls `opened`. A failure says so on the screen for a
  // moment; then the panel goes and `failed` runs, so that the player is back where they were.
  void FetchPackage(const engine::DeferredPackage& package, std::function<void()> opened,
                    std::function<void()> failed);

  static constexpr float kFailureSeconds = 2.5f;  // the failure's line stays this long

 private:
  void ShowTitle(const std::string& english, const std::string& chinese);

  std::optional<std::pair<std::string, std::string>> defaultTitle_;  // English, Chinese
  engine::Routine Fetching(std::string name, std::string path, std::function<void()> opened,
                           std::function<void()> failed);
};

}  // namespace deckhand
