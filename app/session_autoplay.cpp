/*
 * Plays the game unattended for a set time or one level, by tapping buttons and dragging a finger
 * the way a player would. Run waits for the menu, may collect the bonus board's gifts, enters the
 * boat and then picks the boat or the fish table by the active scene, one round at a time, until
 * time, the level or the application ends. Frames go through Step, which also moves the session
 * clock, and the fishing bot is given the same Step. Steps return nothing on success and a reason
 * on failure, which ends the run. Coin and catch events fill the report meanwhile.
 */
#include "app/session_autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "app/game_probe.h"
#include "core/brawn_manager.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "feeding/customer_manager.h"
#include "fishing/player_inventory.h"
#include "fishing/shop_manager.h"
#include "hub/interations_handler.h"
#include "scaling/knife_movement.h"
#include "scaling/scale_health.h"
#include "scaling/scaling_scene_manager.h"
#include "ui/level_challenge.h"
#include "ui/panels/draw_panel.h"
#include "ui/panels/fish_done_panel.h"
#include "ui/panels/level_panel.h"
#include "ui/panels/sign_panel.h"
#include "ui/rewarded_video.h"
#include "ui/ui_manager.h"

namespace deckhand {
namespace {

constexpr float kPanelSettles = 0.6f;  // seconds a panel's appearance takes before its buttons are read
constexpr float kStrokeRest = 0.25f;   // the finger rests this long before a stroke: the speed meter's spike fades
constexpr float kStrokeMargin = 1.2f;  // world units a stroke starts left of and ends right of a row
constexpr int kMostPasses = 12;        // strokes over one fish's rows before the bot gives up on what is left

const std::string& SceneName() { return engine::SceneManager::GetActiveScene().name; }

bool Shown(const std::string& panel) { return GameProbe::StateOfPanel(panel) == PanelState::Shown; }

// A target that cannot be found counts as inactive; the reason from the lookup is dropped.
bool ActiveTarget(const std::string& target) {
  std::string why;
  engine::GameObject* g = GameProbe::FindTarget(target, why);
  return g && g->activeInHierarchy();
}

// Minutes, then seconds padded to two digits and one decimal: 75.5 gives "1:15.5" and 65 gives
// "1:05.0".
std::string Clock(float seconds) {
  char buf[32];
  int whole = static_cast<int>(seconds);
  std::snprintf(buf, sizeof buf, "%d:%04.1f", whole / 60, static_cast<double>(seconds - static_cast<float>(whole / 60 * 60)));
  return buf;
}

// There may be no inventory, so the helpers below check for null: the counts are then 0 and the
// capacity falls back to 5.
PlayerInventory* Inventory() { return PlayerInventory::Instance(); }
int Unscaled() { return Inventory() ? static_cast<int>(Inventory()->unscaledFish.size()) : 0; }
int Scaled() { return Inventory() ? static_cast<int>(Inventory()->scaledFish.size()) : 0; }
int Capacity() { return Inventory() ? Inventory()->maxFishInInventory : 5; }

// A challenge whose levelId is 0 is treated as none, so a null result means free play to the
// callers.
LevelChallenge* Challenge() {
  LevelChallenge* c = engine::World::Instance().FindObjectOfType<LevelChallenge>();
  return c && c->levelId != 0 ? c : nullptr;
}

// The next step of one upgrade line: its shop row, its price and what it equips.
struct NextUpgrade {
  // Name of the row's object in the shop panel; BuyUpgrades builds the path of the buy button from
  // it.
  const char* row;
  float cost;
  std::string name;
};

// Holds at most one step each for hook, rod and knife, cheapest first, and is empty without a shop
// or with no upgrade left. BuyUpgrades relies on front() being the cheapest.
std::vector<NextUpgrade> NextUpgrades() {
  std::vector<NextUpgrade> next;
  ShopManager* shop = ShopManager::Instance();
  if (!shop) return next;
  if (shop->IsHookUpgradeAvailable()) {
    HookUpgrade u = shop->GetNextCurrentHookUpgrade();
    next.push_back({"HookItem", u.cost, u.hook ? u.hook->DisplayName : "hook"});
  }
  if (shop->IsRodUpgradeAvailable()) {
    RodUpgrade u = shop->GetNextCurrentRodUpgrade();
    next.push_back({"RodItem", u.cost, u.rod ? u.rod->DisplayName : "rod"});
  }
  if (shop->IsKnifeUpgradeAvailable()) {
    KnifeUpgrade u = shop->GetNextCurrentKnifeUpgrade();
    next.push_back({"KnifeItem", u.cost, u.knife ? u.knife->DisplayName : "knife"});
  }
  // Stable, so at equal cost the order stays hook, rod, knife and a run picks the same one each
  // time.
  std::stable_sort(next.begin(), next.end(), [](const NextUpgrade& a, const NextUpgrade& b) { return a.cost < b.cost; });
  return next;
}

}  // namespace

// The lambda that builds the fishing settings reads settings_, so settings_ has to be declared
// before fishing_ in the class: members are initialised in declaration order.
SessionAutoplay::SessionAutoplay(Settings settings, std::function<void()> runFrame)
    : settings_(std::move(settings)), runFrame_(std::move(runFrame)), fishing_([this] {
        FishAutoplay::Settings s = settings_.fish;
        // Overrides whatever the caller set: a session needs the catch to stay, since it is scaled
        // and sold later.
        s.keepCatch = true;
        // A level's end stops the boat: the dive or the walk under way ends with it.
        s.stopWhen = [this] { return Stopped(); };
        return s;
      }(), [this] { Step(); }) {}

// The frame runs before the clock moves, so an event raised inside a frame is stamped with the
// time at which that frame began.
void SessionAutoplay::Step() {
  runFrame_();
  clock_ += settings_.fish.frameSeconds;
}

// Time is turned into whole frames: at 1/60 s a frame, 0.6 s is 36 frames. A quit request cuts the
// wait short.
void SessionAutoplay::Wait(float seconds) {
  long frames = std::lround(seconds / settings_.fish.frameSeconds);
  for (long i = 0; i < frames && !engine::Application::quitRequested(); ++i) Step();
}

// The condition is tested before each frame, so one that already holds costs no time. It is tested
// once more after the last frame or a quit, and that answer is returned.
bool SessionAutoplay::WaitFor(float seconds, const std::function<bool()>& condition) {
  long frames = std::lround(seconds / settings_.fish.frameSeconds);
  for (long i = 0; i <= frames && !engine::Application::quitRequested(); ++i) {
    if (condition()) return true;
    Step();
  }
  return condition();
}

// The target is looked up after the reaction time, since the screen may change during it. Returns
// false without touching anything if the target is missing, inactive or has no screen position.
// True means only that the tap was made, so callers wait for its effect themselves.
bool SessionAutoplay::Tap(const std::string& target) {
  Wait(settings_.fish.reactionSeconds);
  std::string why;
  engine::GameObject* g = GameProbe::FindTarget(target, why);
  if (!g || !g->activeInHierarchy()) return false;
  auto centre = GameProbe::ScreenCentreOf(*g);
  if (!centre) return false;
  engine::Input::FeedPointerDown(0, *centre);
  // Press and release each get a frame of their own, so that the game sees the finger down before
  // it goes up.
  Step();
  engine::Input::FeedPointerUp(0, *centre);
  Step();
  return true;
}

// Counts game time, not real time: 10 minutes are over when clock_ reaches 600.
bool SessionAutoplay::TimeUp() const { return clock_ >= settings_.minutes * 60.0f; }

// A level ends the session as soon as its result is filled in; in free play only the time counts.
bool SessionAutoplay::Stopped() const {
  LevelChallenge* c = Challenge();
  return TimeUp() || (c && !c->result.empty());
}

// Writes through report_, so it may be called only while Run is under way. The flush makes the
// line visible at once rather than when the buffer fills.
void SessionAutoplay::Note(const std::string& text) {
  report_->events.push_back({clock_, text});
  std::printf("autoplay session: %s %s\n", Clock(clock_).c_str(), text.c_str());
  std::fflush(stdout);
}

std::optional<std::string> SessionAutoplay::Run(Report& report) {
  // Set before the subscriptions below, whose handlers write to it.
  report_ = &report;
  // The event delivers the new total, so the starting balance is needed to work out the first
  // change.
  lastCoins_ = BrawnManager::Instance().Coins();
  auto coins = BrawnManager::coinsChanged.Subscribe([this](std::int32_t now) {
    std::int32_t delta = now - lastCoins_;
    lastCoins_ = now;
    // A drop in coins is spending: from 100 to 70 the delta is -30, and subtracting it adds 30 to
    // `spent`.
    if (delta < 0) {
      report_->spent -= delta;
      return;
    }
    // The order decides where income is booked. Video rewards can arrive while the bonus board is
    // open, so they are tested before the board; what is left counts as paid by customers.
    if (GrantingVideoReward()) {
      report_->videos += delta;
    } else if (context_ == Context::Board) {
      report_->bonus += delta;
    } else {
      report_->customers += delta;
      if (!firstCoin_) {
        firstCoin_ = true;
        Note("first coin: a customer paid " + std::to_string(delta));
      }
    }
  });
  auto caught = PlayerInventory::fishCaught.Subscribe([this] {
    ++report_->caught;
    PlayerInventory* inventory = Inventory();
    // The newest fish is read from the back of the unscaled list; "?" stands in when the list is
    // empty.
    std::string kind = inventory && !inventory->unscaledFish.empty() ? inventory->unscaledFish.back()->fishName : "?";
    if (report_->caught == 1) Note("first fish (" + kind + ")");
    if (!report_->firstCatch.count(kind)) {
      report_->firstCatch[kind] = clock_;
      // The very first catch was already noted with its kind just above, so only later kinds get a
      // line.
      if (report_->caught > 1) Note("first " + kind);
    }
  });
  // Holds the first failure. The later steps are skipped once it is set, but control still reaches
  // the end, where the report is completed and the handlers are removed.
  std::optional<std::string> why;
  if (!WaitFor(10, [] { return SceneName() == "MainScene" && Shown("MainPanel"); })) {
    why = "the main menu did not show";
  }
  if (!why && settings_.gifts) why = TakeGifts();
  if (!why) why = EnterBoat();
  while (!why && !Stopped() && !engine::Application::quitRequested()) {
    if (SceneName() == "GameScene" && Shown("GamePanel")) {
      why = PlayBoat();
    } else if (SceneName() == "FishScene") {
      why = PlayTable();
    } else {
      // Neither place is ready, for instance while a scene loads. A frame has to pass here, or the
      // loop would spin with the clock standing still.
      Step();
    }
  }
  // Without a challenge the report's level fields keep what they held.
  if (LevelChallenge* c = Challenge()) {
    report.levelResult = c->result;
    report.levelSecondsLeft = c->secondsLeft;
    report.levelCaught = c->caught;
  }
  report.seconds = clock_;
  // The handlers capture `this` and write through report_, so they are removed before report_ is
  // cleared; a later coin change would otherwise use a null pointer.
  BrawnManager::coinsChanged.Unsubscribe(coins);
  PlayerInventory::fishCaught.Unsubscribe(caught);
  report_ = nullptr;
  return why;
}

// Only a bonus board that does not open is a failure. A gift that cannot be taken is passed over,
// and the session goes on.
std::optional<std::string> SessionAutoplay::TakeGifts() {
  // Makes the coin handler book income as bonus until the context is set back at the end.
  context_ = Context::Board;
  auto open = [&](const std::string& button, const std::string& panel) {
    // The comma expression waits for the buttons to settle and then yields true, so the wait
    // happens only if the panel did show.
    return Tap(button) && WaitFor(3, [&] { return Shown(panel); }) && (Wait(kPanelSettles), true);
  };
  // Each reward notice is acknowledged before the next step.
  auto acknowledge = [&] {
    if (!WaitFor(6, [] { return Shown("TipsPanel"); })) return false;
    Wait(kPanelSettles);
    return Tap("TipsPanel.getBtn") && WaitFor(3, [] { return !Shown("TipsPanel"); });
  };
  if (!open("MainPanel.bonusBtn", "BonusPanel")) return "the bonus board did not open";
  if (open("BonusPanel.signBtn", "SignPanel")) {
    auto* sign = dynamic_cast<SignPanel*>(UIManager::Instance().FindPanel(UIManager::PanelName<SignPanel>()));
    // diffDay counts from 0 and the button names from 1: a diffDay of 2 gives "Day3/SignBtn".
    // Without a sign panel the first day is tried.
    std::string today = "Day" + std::to_string((sign ? sign->diffDay : 0) + 1) + "/SignBtn";
    if (ActiveTarget(today) && Tap(today) && acknowledge()) Note("took today's sign-in gift");
    Tap("SignPanel.closeBtn");
    WaitFor(3, [] { return Shown("BonusPanel"); });
    Wait(kPanelSettles);
  }
  if (open("BonusPanel.girdBtn", "GirdPanel")) {
    // Nine is a cap on the loop; it normally ends when the free button goes inactive, which is
    // tested again before each box.
    for (int i = 0; i < 9 && ActiveTarget("GirdPanel.freeBtn"); ++i) {
      if (!Tap("GirdPanel.freeBtn") || !acknowledge()) break;
      Note("opened a free box");
    }
    Tap("GirdPanel.closeBtn");
    WaitFor(3, [] { return Shown("BonusPanel"); });
    Wait(kPanelSettles);
  }
  if (settings_.videos) WatchBoardVideos();
  Tap("BonusPanel.closeBtn");
  WaitFor(3, [] { return Shown("MainPanel"); });
  Wait(kPanelSettles);
  // From here on, coins that are not a video's reward count as customers' payments again.
  context_ = Context::Play;
  return std::nullopt;
}

// Each of the board's video offers once, as a player who watches them would: five lucky-draw
// chances drawn one by one, the wheel's run of five spins, one more of the nine boxes. A video
// the host does not end leaves its screen as it was.
void SessionAutoplay::WatchBoardVideos() {
  auto open = [&](const std::string& button, const std::string& panel) {
    return Tap(button) && WaitFor(3, [&] { return Shown(panel); }) && (Wait(kPanelSettles), true);
  };
  // Takes its own time limit, unlike the helper in TakeGifts, because the notice may come only
  // after a video or a spin has run.
  auto acknowledge = [&](float seconds) {
    if (!WaitFor(seconds, [] { return Shown("TipsPanel"); })) return false;
    Wait(kPanelSettles);
    return Tap("TipsPanel.getBtn") && WaitFor(3, [] { return !Shown("TipsPanel"); });
  };
  auto back = [&](const std::string& close) {
    Tap(close);
    WaitFor(3, [] { return Shown("BonusPanel"); });
    Wait(kPanelSettles);
  };
  // Finds the panel afresh at each call instead of keeping a pointer across frames. A missing
  // panel or button counts as not ready.
  auto drawReady = [] {
    auto* draw = dynamic_cast<DrawPanel*>(UIManager::Instance().FindPanel(UIManager::PanelName<DrawPanel>()));
    return draw && draw->drawBtn && draw->drawBtn->interactable;
  };
  if (open("BonusPanel.drawBtn", "DrawPanel")) {
    // The draw button becoming usable is the sign that the video was rewarded; up to 30 s are
    // allowed for it.
    if (ActiveTarget("DrawPanel.getCountBtn") && Tap("DrawPanel.getCountBtn") && WaitFor(30, drawReady)) {
      Note("watched the lucky draw's video");
      for (int i = 0; i < 5 && drawReady(); ++i) {
        if (!Tap("DrawPanel.drawBtn") || !acknowledge(15)) break;
        Note("drew a lucky-draw chance");
      }
    }
    back("DrawPanel.closeBtn");
  }
  if (open("BonusPanel.turnBtn", "TurnPanel") && Tap("TurnPanel.adDrawBtn")) {
    for (int i = 0; i < 5; ++i) {
      // One tap starts the whole run of spins. The first notice has to wait for the video as well,
      // hence 35 s; the later ones wait for a spin only.
      if (!acknowledge(i == 0 ? 35.0f : 8.0f)) break;
      if (i == 0) Note("watched the wheel's video");
      Note("spun the wheel");
    }
    back("TurnPanel.closeBtn");
  }
  if (open("BonusPanel.girdBtn", "GirdPanel")) {
    if (ActiveTarget("GirdPanel.openBtn") && Tap("GirdPanel.openBtn") && acknowledge(30)) Note("opened a box for a video");
    back("GirdPanel.closeBtn");
  }
}

// Goes from the menu to a boat ready for play, directly or through the level select. The scene,
// the start message and the game panel are awaited in that order, because Run starts PlayBoat only
// once the game panel shows.
std::optional<std::string> SessionAutoplay::EnterBoat() {
  Wait(kPanelSettles);
  if (settings_.levelId > 0) {
    if (!Tap("MainPanel.bonusBtn") || !WaitFor(3, [] { return Shown("BonusPanel"); })) return "the bonus board did not open";
    Wait(kPanelSettles);
    if (!Tap("BonusPanel.levelBtn") || !WaitFor(3, [] { return Shown("LevelPanel"); })) return "the level select did not open";
    Wait(kPanelSettles);
    std::string button = "Level" + std::to_string(settings_.levelId);
    // Turns pages until the level's button is active, at most eight times. If it does not turn up,
    // the Tap after the loop fails and gives the error.
    for (int page = 0; page < 8 && !ActiveTarget(button); ++page) {
      if (!Tap("LevelPanel.nextBtn")) break;
      Wait(0.3f);
    }
    if (!Tap(button)) return "level " + std::to_string(settings_.levelId) + " has no open button on the level select";
  } else if (!Tap("MainPanel.playOneBtn")) {
    return "the menu's Play button is not there";
  }
  if (!WaitFor(20, [] { return SceneName() == "GameScene"; })) return "the boat did not load";
  if (!WaitFor(5, [] { return Shown("MsgPanel"); })) return "the start message did not show";
  Wait(kPanelSettles);
  if (!Tap("MsgPanel.okBtn") || !WaitFor(3, [] { return Shown("GamePanel"); })) return "the start message did not close";
  return std::nullopt;
}

// Plays one round: sells and buys if there is reason to, then either goes to the table or makes
// one dive. It returns after that, so Run looks at the scene and the time again before the next
// round.
std::optional<std::string> SessionAutoplay::PlayBoat() {
  bool level = Challenge() != nullptr;
  // Free play feeds customers as soon as there is a scaled fish. In a level the walk waits until
  // the scaled fish reach capacity, for instance 5 of 5.
  if (Scaled() > 0 && (!level || Scaled() >= Capacity())) {
    if (auto why = Feed()) return why;
  }
  if (!level) {
    if (auto why = BuyUpgrades()) return why;
  }
  if (TimeUp()) return std::nullopt;
  bool full = Inventory() && Inventory()->isUnscaledFishFull();
  // A full catch goes to the table in either mode; free play goes earlier, from settings_.scaleAt
  // fish on.
  if (Unscaled() > 0 && (full || (!level && Unscaled() >= settings_.scaleAt))) {
    if (Scaled() >= Capacity()) return std::nullopt;  // fed first, at the next round
    float walked = 0;
    if (auto why = fishing_.WalkToStation(InterationsHandler::kScalingZone, walked)) return "to the table: " + *why;
    if (Stopped()) return std::nullopt;
    // Holds the action until the scene changes, for 3 s at most. The table itself is played by
    // PlayTable, which Run calls once it sees the new scene.
    if (!fishing_.HoldAction([] { return SceneName() != "GameScene"; }, 3)) return "the fish table did not open";
    return std::nullopt;
  }
  float walked = 0;
  if (auto why = fishing_.WalkToStation(InterationsHandler::kFishingZone, walked)) return "to the fishing spot: " + *why;
  if (Stopped()) return std::nullopt;
  FishAutoplay::Dive dive;
  if (auto why = fishing_.PlayOneDive(dive)) {
    // A dive cut off by the end of the session is no failure, and it is not counted in `dives`
    // either.
    if (Stopped()) return std::nullopt;
    return "dive " + std::to_string(report_->dives + 1) + ": " + *why;
  }
  ++report_->dives;
  return std::nullopt;
}

std::optional<std::string> SessionAutoplay::Feed() {
  float walked = 0;
  if (auto why = fishing_.WalkToStation(InterationsHandler::kFeedingZone, walked)) return "to the customers: " + *why;
  if (Stopped()) return std::nullopt;
  // Kept for two uses: the number sold, and the time limit of the hold. With 4 fish the limit is
  // 2.5 * 4 + 3 = 13 s, against about 8 s of feeding.
  int before = Scaled();
  // Held, the station feeds one fish every 2 s until the scaled fish are gone.
  fishing_.HoldAction([] {
    CustomerManager* c = CustomerManager::Instance();
    // An empty list is not enough: the last fish may still be on its way to the customer while
    // isFeeding is set.
    return Scaled() == 0 && (!c || !c->isFeeding);
  }, 2.5f * static_cast<float>(before) + 3);
  // Counts what really left the list, so a hold that ran out of time adds only the fish that were
  // fed.
  report_->sold += before - Scaled();
  return std::nullopt;
}

std::optional<std::string> SessionAutoplay::BuyUpgrades() {
  // Worked out anew at each call, since a purchase changes both the coins and the next step of
  // that line. If the cheapest step is too dear, so are the others.
  auto affordable = [] {
    auto next = NextUpgrades();
    std::int32_t coins = BrawnManager::Instance().Coins();
    return !next.empty() && static_cast<float>(coins) >= next.front().cost;
  };
  if (!affordable()) return std::nullopt;
  if (!Tap("GamePanel.shopBtn") || !WaitFor(3, [] { return Shown("FishShopPanel"); })) return "the upgrade shop did not open";
  Wait(kPanelSettles);
  while (affordable()) {
    // Copied before the tap, because after a purchase the same call would give the step that
    // follows.
    NextUpgrade next = NextUpgrades().front();
    std::int32_t before = BrawnManager::Instance().Coins();
    if (!Tap(std::string("Canvas/FishShopPanel/Frame/Content/Rows/") + next.row + "/BuyBtn")) break;
    // If the coins did not drop, the purchase did not go through; without this exit the loop would
    // tap the same button again and again.
    if (BrawnManager::Instance().Coins() >= before) break;
    ++report_->purchases;
    Note("bought the " + next.name + " for " + std::to_string(static_cast<int>(next.cost)));
  }
  Tap("FishShopPanel.closeBtn");
  if (!WaitFor(3, [] { return !Shown("FishShopPanel") && Shown("GamePanel"); })) return "the upgrade shop did not close";
  Wait(kPanelSettles);
  return std::nullopt;
}

// Handles one fish from the open table to the button that leaves it. If the scene changes before
// the panel shows, that is no failure and Run decides anew.
std::optional<std::string> SessionAutoplay::PlayTable() {
  if (!WaitFor(10, [] { return SceneName() == "FishScene" && Shown("FishPanel"); })) {
    return SceneName() == "FishScene" ? std::optional<std::string>("the fish panel did not show") : std::nullopt;
  }
  // A handle rather than a pointer: it turns null when the table is destroyed, which the last wait
  // in this method looks for.
  engine::Handle<ScalingSceneManager> table = engine::World::Instance().FindObjectOfType<ScalingSceneManager>();
  if (!table) return "the fish table has no ScalingSceneManager";
  if (auto why = ScrapeFish()) return why;
  if (!Tap("FishPanel.doneBtn") || !WaitFor(3, [] { return Shown("FishDonePanel"); })) return "the done panel did not open";
  Wait(kPanelSettles);
  ++report_->scaled;
  if (report_->scaled == 1) Note("first scaled fish");
  // The next fish while the scaled queue has room for this one and the next; else to the boat.
  // In free play the bot also goes back once the scaled fish fill the waiting customer's hunger,
  // as a player watching the hunger bar would.
  bool next = Unscaled() > 0 && Scaled() + 1 < Capacity() && ActiveTarget("FishDonePanel.nextFishButton");
  CustomerManager* customers = CustomerManager::Instance();
  if (next && settings_.levelId == 0 && customers && table) {
    // The fish just done counts for at least 5. With a totalValue of 3, scaled fish worth 10 and
    // 12 and a hunger of 25, the sum is 5 + 10 + 12 = 27, so the bot goes to the boat.
    std::int32_t value = std::max(table->totalValue, 5);
    // Inventory() is not null here: `next` is still true only if Unscaled() was above 0, and that
    // needs an inventory.
    for (const FishItemPtr& fish : Inventory()->scaledFish) value += fish->value;
    if (value >= customers->currentCustomerHunger) next = false;
  }
  if (!Tap(next ? "FishDonePanel.nextFishButton" : "FishDonePanel.toBoatButton")) return "the done panel has no button to go on";
  // Waits until this table is gone. Otherwise Run could find the fish scene still active and start
  // PlayTable again on the fish just finished.
  if (!WaitFor(10, [&] { return !table; })) return "the fish table did not end";
  return std::nullopt;
}

// Strokes along the rows of scales in passes until none are left or kMostPasses is reached. It
// returns nullopt on each path: scales left over are not a failure, and the caller goes on to the
// done button.
std::optional<std::string> SessionAutoplay::ScrapeFish() {
  // Handles, looked at again after each wait: anything the table holds may be gone by then.
  engine::Handle<ScalingSceneManager> table = engine::World::Instance().FindObjectOfType<ScalingSceneManager>();
  // The fish slides up and its scales take no contact for their first 1.2 s.
  Wait(1.3f + settings_.fish.reactionSeconds);
  engine::Handle<engine::GameObject> body = table ? table->instantiatedFish.Get() : nullptr;
  auto* knife = engine::World::Instance().FindObjectOfType<KnifeMovement>();
  engine::Camera* camera = engine::Camera::main();
  if (!body || !body->transform().Find("scales") || !knife || !camera) return std::nullopt;  // nothing to scrape: finished as it is
  // Used below as a distance on the screen per second. It is worked out once, so the knife pointer
  // is not needed after frames have run.
  float speed = settings_.strokeShare * static_cast<float>(knife->knifeMaxSpeed);
  // Converts kStrokeMargin to a screen distance by projecting two points that far apart: at 100
  // pixels to a unit it is 120.
  float margin = std::fabs(camera->WorldToScreenPoint({kStrokeMargin, 0, 0}).x - camera->WorldToScreenPoint({0, 0, 0}).x);
  for (int pass = 0; pass < kMostPasses && !engine::Application::quitRequested(); ++pass) {
    // Frames have run since the last pass, so the camera and the scales are looked up again.
    camera = engine::Camera::main();
    engine::Transform* scales = body ? body->transform().Find("scales") : nullptr;
    if (!scales || !camera) break;
    // The rows of scales still on the fish, as seen on the screen.
    struct Row {
      // Plain numbers on purpose: the strokes below run frames, in which scales may break, and
      // nothing here refers to them.
      float y, left, right;
    };
    std::vector<Row> rows;
    for (engine::Transform* child : scales->children()) {
      engine::GameObject& scale = child->gameObject();
      auto* health = scale.GetComponent<ScaleHealth>();
      if (!scale.activeInHierarchy() || !health || health->GetIsBroken()) continue;
      engine::Vec2 p = camera->WorldToScreenPoint(child->position());
      // Compares with the first scale put in the row. At heights 100, 105 and 107 the second joins
      // the first, 5 pixels away, while the third is 7 away and starts a new row.
      auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return std::fabs(r.y - p.y) < 6; });
      if (row == rows.end()) {
        rows.push_back({p.y, p.x, p.x});
      } else {
        row->left = std::min(row->left, p.x);
        row->right = std::max(row->right, p.x);
      }
    }
    if (rows.empty()) break;
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.y < b.y; });
    for (const Row& row : rows) {
      // Rest the finger left of the row until the meter's jump has faded, then stroke right.
      engine::Vec2 at{row.left - margin, row.y};
      engine::Input::FeedPointerDown(0, at);
      Wait(kStrokeRest);
      float end = row.right + margin;
      while (at.x < end && !engine::Application::quitRequested()) {
        // The min lands the last step exactly on `end`, which also ends the loop. At 600 pixels a
        // second and 1/60 s a frame, a step is 10 pixels.
        at.x = std::min(end, at.x + speed * settings_.fish.frameSeconds);
        engine::Input::FeedPointerMove(0, at);
        Step();
      }
      // Lifted after each row, so the next one starts with a fresh press instead of a drag across
      // the fish; this also runs after a quit, so the finger is not left down.
      engine::Input::FeedPointerUp(0, at);
      Step();
    }
  }
  return std::nullopt;
}

}  // namespace deckhand
