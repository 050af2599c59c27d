/*
 * Opens a panel straight away, or has the loading screen fetch the package it needs first and
 * opens it on success.
 */
#include "ui/package_gate.h"

#include "engine/packages/deferred_packages.h"
#include "ui/panels/load_panel.h"
#include "ui/ui_manager.h"

namespace deckhand {

// `open` is copied into the fetch's callback and may run much later, so whatever it captures must
// still be valid then.
void OpenWhenContentIsHere(const std::string& panel, std::function<void()> open) {
  const engine::DeferredPackage* package = engine::DeferredPackages::Instance().NeededForPanel(panel);
  if (!package) {
    open();
    return;
  }
  UIManager& ui = UIManager::Instance();
  ui.ShowPanel<LoadPanel>();
  LoadPanel* loading = ui.GetPanel<LoadPanel>();
  if (!loading) return;  // logged by the panel manager; the player stays where they are
  loading->SetTitle(package->titleEnglish, package->titleChinese);
  loading->FetchPackage(
      *package,
      [open] {
        open();
        UIManager::Instance().HidePanel<LoadPanel>();
      },
      nullptr);
}

}  // namespace deckhand
