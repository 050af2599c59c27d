/*
 * Starts the game's scenes: each controller's Start opens the panels its scene begins with through
 * the shared UIManager, and some first set the time scale or end by scheduling a request to the
 * host. The loading scenes share one Start, which clears old panels, runs the loading panel and
 * loads the target once that is done, fetching a content package first where the target needs one.
 * The fish table's Start also ties the table to its panels through callbacks. The registrations at
 * the end make the classes and their settings known to the engine by name.
 */
#include "core/bk_music.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/packages/deferred_packages.h"
#include "fishing/hook_launcher.h"
#include "fishing/player_stats.h"
#include "flow/button_functions.h"
#include "flow/fish_scene.h"
#include "flow/game_scene.h"
#include "flow/loading_scene.h"
#include "flow/menu_scene.h"
#include "flow/panel_scenes.h"
#include "flow/privacy_scene.h"
#include "flow/start_scene.h"
#include "host/client_ide_system.h"
#include "scaling/scaling_scene_manager.h"
#include "ui/level_attempt.h"
#include "ui/panels/fish_done_panel.h"
#include "ui/panels/fish_panel.h"
#include "ui/panels/game_panel.h"
#include "ui/panels/load_panel.h"
#include "ui/panels/main_panel.h"
#include "ui/panels/msg_panel.h"
#include "ui/panels/start_panel.h"
#include "ui/ui_manager.h"

namespace deckhand {

void StartScene::Start() {
  engine::Time::SetTimeScale(1);
  // With no music object the scene still starts, only silently.
  if (BKMusic* music = BKMusic::Instance()) music->PlayMusic("Sounds/BGM");
  UIManager::Instance().ShowPanel<StartPanel>();
}

void PrivacyScene::Start() {
  engine::Time::SetTimeScale(1);
  UIManager::Instance().HideAllPanels();
}

void MenuScene::Start() {
  engine::Time::SetTimeScale(1);
  // Back at the menu every level attempt is over: its play button is free play.
  LevelAttempt::Instance().End();
  UIManager::Instance().ShowPanel<MainPanel>();
  Invoke("ShowAd", 0.5f, [this] { ShowAd(); });
}

// The number tells the host which scene asks: 1 here, 2 from GameScene, 3 from FishScene.
void MenuScene::ShowAd() { ClientIdeSystem::Control("onReqOperate", 1); }

void LoadingSceneBase::Start() {
  engine::Time::SetTimeScale(1);
  UIManager& ui = UIManager::Instance();
  // Panels live on a canvas that outlasts the scene, so changing scene does not close them. A new
  // panel that must not carry over has to be added here by its name.
  for (const char* panel : {"PausePanel", "FishShopPanel", "FishPanel", "FishDonePanel", "MainPanel", "GamePanel",
                            "LevelPanel", "WinPanel", "LostPanel", "BrawnPanel", "SkinShopPanel", "GunShopPanel",
                            "BonusPanel"}) {
    ui.HidePanelNamed(panel);
  }
  ui.ShowPanel<LoadPanel>();
  std::string target = TargetScene();
  LoadPanel* loading = ui.GetPanel<LoadPanel>();
  if (!loading) return;
  loading->SetTitle(titleEnglish, titleChinese);
  // Holds its own copy of the name and not this component, since the loading panel calls it later.
  auto goOn = [target] { engine::SceneManager::LoadScene(target); };
  if (const engine::DeferredPackage* package = engine::DeferredPackages::Instance().NeededForScene(target)) {
    // The fetch may finish after the panel is gone; the handle then gives null and the target is
    // not loaded.
    engine::Handle<LoadPanel> panel = loading;
    std::string back = ReturnScene();
    // Opened, the package leads on to the bar and then the target; failed, it leads to the return
    // scene, which is GameScene for LoadFishScene and MainScene for the other two.
    loading->FetchPackage(
        *package,
        [panel, goOn] {
          if (LoadPanel* p = panel.Get()) p->GoMain(goOn);
        },
        [back] { engine::SceneManager::LoadScene(back); });
    // Without this return the bar would run, and the target load, before the package is open.
    return;
  }
  loading->GoMain(goOn);
}

void GameScene::Start() {
  PlayerStats* stats = PlayerStats::Instance();
  // Missing stats count as play not started, so the start message shows.
  if (stats && stats->inGame) {
    // An unset launcher is passed over; the HUD still opens.
    if (HookLauncher* launcher = hookLauncher.Get()) {
      launcher->setLauncherState(HookLauncher::HookLauncherState::Idle);
      launcher->enterIdleState();
    }
    UIManager::Instance().ShowPanel<GamePanel>();
  } else {
    UIManager::Instance().ShowPanel<MsgPanel>();
  }
  Invoke("ShowAd", 1.0f, [this] { ShowAd(); });
}

void GameScene::ShowAd() { ClientIdeSystem::Control("onReqOperate", 2); }

void FishScene::Start() {
  UIManager& ui = UIManager::Instance();
  // Made hidden now, as the knife asks after it every frame.
  ui.GetPanel<FishDonePanel>();
  if (ScalingSceneManager* manager = sceneManager.Get()) {
    // Captures nothing and looks the panel up at each call, so it holds no pointer that could go
    // stale. The knife is held only while the panel exists and is active; a missing panel means no
    // hold.
    manager->knifeHold = [] {
      BasePanel* done = UIManager::Instance().FindPanel(UIManager::PanelName<FishDonePanel>());
      return done && done->gameObject().activeSelf();
    };
    // Dropped with the scene; the panel, on the lasting canvas, is looked up at each change.
    manager->totalValueChanged.Connect(*this, [] {
      BasePanel* panel = UIManager::Instance().FindPanel(UIManager::PanelName<FishPanel>());
      // The cast gives null both for a missing panel and for one of another type, so either way
      // the refresh is skipped.
      if (auto* fishPanel = dynamic_cast<FishPanel*>(panel)) fishPanel->RefTextInfo();
    });
  } else {
    engine::Log::Error("FishScene: sceneManager is not set; the fish panel will not follow the table");
  }
  // Shown with or without a manager; without one it only misses the refreshes.
  ui.ShowPanel<FishPanel>();
  Invoke("ShowAd", 1.0f, [this] { ShowAd(); });
}

void FishScene::ShowAd() { ClientIdeSystem::Control("onReqOperate", 3); }

// These three panels are opened by name, so their classes need not be included here; each string
// must match the panel's own name.
void FishFDScene::Start() { UIManager::Instance().ShowPanelNamed("FishFDPanel"); }
void FDScene::Start() { UIManager::Instance().ShowPanelNamed("FDPanel"); }
void FDYScene::Start() { UIManager::Instance().ShowPanelNamed("FDYPanel"); }

// Loads the scene directly, without a loading scene: no panels are closed and no content package
// is waited for on the way.
void ButtonFunctions::TransitionToScene(const std::string& sceneName) { engine::SceneManager::LoadScene(sceneName); }
void ButtonFunctions::PrintMessage() { engine::Log::Info("Button Pressed!"); }
void ButtonFunctions::QuitGame() {
  engine::Log::Info("Quitting Game...");
  engine::Application::Quit();
}

}  // namespace deckhand

using engine::Component;
DECKHAND_REGISTER_COMPONENT(deckhand::StartScene, Component);
DECKHAND_REGISTER_COMPONENT(deckhand::MenuScene, Component);
DECKHAND_REGISTER_COMPONENT(deckhand::PrivacyScene, Component);
// Abstract, as TargetScene has no body here, so it cannot be made itself. It is registered as the
// base that the three loading scenes below name, and holds the title settings they have in common.
DECKHAND_REGISTER_COMPONENT(deckhand::LoadingSceneBase, Component,
                            engine::Setting("titleEnglish", &deckhand::LoadingSceneBase::titleEnglish)
                                .Note("the loading screen's title on the way, with titleChinese (both or neither)"),
                            engine::Setting("titleChinese", &deckhand::LoadingSceneBase::titleChinese));
DECKHAND_REGISTER_COMPONENT(deckhand::LoadScene, deckhand::LoadingSceneBase);
DECKHAND_REGISTER_COMPONENT(deckhand::LoadFishScene, deckhand::LoadingSceneBase);
DECKHAND_REGISTER_COMPONENT(deckhand::LoadHomeScene, deckhand::LoadingSceneBase);
// May be left unset in the data: Start then skips putting the launcher into Idle.
DECKHAND_REGISTER_COMPONENT(deckhand::GameScene, Component,
                            engine::Setting("hookLauncher", &deckhand::GameScene::hookLauncher));
// Start logs an error when this is unset, as neither the knife hold nor the panel refresh can then
// be connected.
DECKHAND_REGISTER_COMPONENT(deckhand::FishScene, Component,
                            engine::Setting("sceneManager", &deckhand::FishScene::sceneManager));
DECKHAND_REGISTER_COMPONENT(deckhand::FishFDScene, Component);
DECKHAND_REGISTER_COMPONENT(deckhand::FDScene, Component);
DECKHAND_REGISTER_COMPONENT(deckhand::FDYScene, Component);
DECKHAND_REGISTER_COMPONENT(deckhand::ButtonFunctions, Component);
