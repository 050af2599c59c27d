#include "ui/ui_manager.h"

#include <iterator>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "ui/base_panel.h"

namespace deckhand {
namespace {
std::unique_ptr<UIManager>& Slot() {
  static std::unique_ptr<UIManager> instance;
  return instance;
}
}  // namespace

UIManager& UIManager::Instance() {
  if (!Slot()) Slot() = std::make_unique<UIManager>();
  return *Slot();
}

void UIManager::Reset() { Slot().reset(); }

engine::Transform& UIManager::Canvas() {
  if (!canvasTrans) {
    engine::GameObject* canvas = engine::Resources::Instantiate("UI/Canvas");
    engine::World::Instance().DontDestroyOnLoad(canvas);
    canvasTrans = &canvas->transform();
  }
  return *canvasTrans;
}

BasePanel* UIManager::FindPanel(const std::string& name) {
  auto it = panelDic.find(name);
  if (it == panelDic.end()) return nullptr;
  if (!it->second) {  // destroyed behind the manager's back (a scene reset in tests)
    panelDic.erase(it);
    return nullptr;
  }
  return it->second.Get();
}

BasePanel* UIManager::Load(const std::string& name) {
  engine::GameObject* g = engine::Resources::Instantiate("UI/" + name, &Canvas());
  g->transform().SetAsLastSibling();
  BasePanel* panel = nullptr;
  for (auto& c : g->components()) {
    if (c->type() && c->type()->IsA(name)) {
      panel = dynamic_cast<BasePanel*>(c.get());
      if (panel) break;
    }
  }
  if (!panel) throw engine::DataError("assets/ui/" + name + ".json: the template has no " + name + " component");
  panelDic[name] = panel;
  return panel;
}

BasePanel* UIManager::ShowPanelNamed(const std::string& name) {
  if (BasePanel* panel = FindPanel(name)) {
    // Shown in its own right: no panel above brings it back any more.
    DropCovers(panel);
    engine::Log::Info("显示");
    panel->transform().SetAsLastSibling();
    // A hide still running is called off here, not in each panel's show: several panels replace
    // the standard appearance, and their pending removal would destroy them once time runs.
    panel->CancelHide();
    panel->ShowPanel();
    return panel;
  }
  BasePanel* panel = Load(name);
  panel->ShowPanel();
  return panel;
}

BasePanel* UIManager::ShowPanelOverNamed(const std::string& name, BasePanel& below) {
  engine::Handle<BasePanel> beneath = &below;
  BasePanel* panel = ShowPanelNamed(name);
  BasePanel* b = beneath.Get();
  if (!panel || !b || b == panel) return panel;
  DropCovers(b);
  covered_[name] = beneath;
  b->gameObject().SetActive(false);
  return panel;
}

void UIManager::DropCovers(const BasePanel* below) {
  for (auto it = covered_.begin(); it != covered_.end();) {
    it = it->second.Get() == below ? covered_.erase(it) : std::next(it);
  }
}

void UIManager::Uncover(const std::string& name) {
  auto it = covered_.find(name);
  if (it == covered_.end()) return;
  engine::Handle<BasePanel> below = it->second;
  covered_.erase(it);
  BasePanel* b = below.Get();
  if (!b || b->gameObject().activeSelf() || FindPanel(b->TypeName()) != b) return;
  b->Reappear();
}

BasePanel* UIManager::GetPanelNamed(const std::string& name) {
  if (BasePanel* panel = FindPanel(name)) return panel;
  BasePanel* panel = Load(name);
  panel->gameObject().SetActive(false);
  return panel;
}

void UIManager::HidePanelNamed(const std::string& name) {
  BasePanel* panel = FindPanel(name);
  if (!panel) return;
  Uncover(name);
  if (!panel->gameObject().activeSelf()) {
    // Made hidden and never shown (or already off screen): there is nothing to animate, and its
    // hide must not tell the host about a placement the player never reached.
    engine::Log::Info("删除面板");
    engine::World::Instance().Destroy(&panel->gameObject());
    panelDic.erase(name);
    return;
  }
  engine::Handle<BasePanel> target = panel;
  panel->HidePanel([this, name, target] {
    auto it = panelDic.find(name);
    // A second hide of the same panel finds it gone already; a newer instance stays.
    if (it == panelDic.end() || it->second.Get() != target.Get()) return;
    engine::Log::Info("删除面板");
    if (BasePanel* p = target.Get()) engine::World::Instance().Destroy(&p->gameObject());
    panelDic.erase(it);
  });
}

void UIManager::HideAllPanels() {
  std::vector<std::string> names;
  for (const auto& entry : panelDic) names.push_back(entry.first);
  for (const auto& name : names) HidePanelNamed(name);
}

namespace {
const engine::ResetRegistration uiManagerReset("UIManager", [] { UIManager::Reset(); });
}  // namespace

}  // namespace deckhand
