#pragma once
// The panel manager: at most one live panel of each type, all on one canvas that survives scene
// loads. Callers show, find and hide panels by type; the manager loads "UI/" + the type's name.
//
// Showing a panel whose hide is still running calls that hide off before the panel's own show, so
// the panel stays, whatever its show does. Hiding a panel that is not on screen (made hidden by
// GetPanel and never shown) removes it at once, without its disappearance or its hide placements.
#include <map>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"

namespace deckhand {

class BasePanel;

class UIManager {
 public:
  static UIManager& Instance();
  static void Reset();  // forgets the canvas and every panel (tests)

  engine::Handle<engine::Transform> canvasTrans;
  std::map<std::string, engine::Handle<BasePanel>> panelDic;

  template <typename T>
  T* ShowPanel() {
    return dynamic_cast<T*>(ShowPanelNamed(PanelName<T>()));
  }
  template <typename T>
  T* ShowPanelOver(BasePanel& below) {
    return dynamic_cast<T*>(ShowPanelOverNamed(PanelName<T>(), below));
  }
  template <typename T>
  T* GetPanel() {
    return dynamic_cast<T*>(GetPanelNamed(PanelName<T>()));
  }
  template <typename T>
  void HidePanel() {
    HidePanelNamed(PanelName<T>());
  }

  BasePanel* ShowPanelNamed(const std::string& name);
  BasePanel* ShowPanelOverNamed(const std::string& name, BasePanel& below);
  BasePanel* GetPanelNamed(const std::string& name);
  void HidePanelNamed(const std::string& name);
  // Hides every live panel.
  void HideAllPanels();
  // The live panel of that name, or none (never creates one).
  BasePanel* FindPanel(const std::string& name);

  template <typename T>
  static std::string PanelName() {
    const engine::ComponentType* t = engine::ComponentRegistry::FindByType(typeid(T));
    return t ? t->name : std::string();
  }

 private:
  engine::Transform& Canvas();
  BasePanel* Load(const std::string& name);
  // Brings back the panel that `name` was shown over, if it is still the live one and off screen.
  void Uncover(const std::string& name);
  // Forgets every panel that would bring `below` back.
  void DropCovers(const BasePanel* below);

  std::map<std::string, engine::Handle<BasePanel>> covered_;  // panel name -> the panel it hides
};

}  // namespace deckhand
