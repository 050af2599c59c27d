/*
 * Runs the tap gauge and pays out the bonus games. Taps raise btnNum through onBtn while
 * ReduceProgress drains it; at the target onBtn calls the hook AskForVideo and then onDele. The
 * free functions keep no panel state, so a reward can still be paid, announced and followed by
 * play resuming once the panel has gone.
 */
#include "ui/panels/tap_bonus.h"

#include <utility>

#include "core/bk_music.h"
#include "core/brawn_manager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_tweens.h"
#include "host/ad_show.h"
#include "host/client_ide.h"
#include "host/client_ide_system.h"
#include "ui/panels/tips_panel.h"
#include "ui/ui_manager.h"

namespace deckhand {
namespace {

using engine::Ease;
using T = engine::UiTweens;

// The notice's kind for coins (2 is stamina).
constexpr int kCoinNotice = 1;

}  // namespace

const std::array<BonusReward, 6>& BonusRewardTable() {
  static const std::array<BonusReward, 6> table{{
      {30, "奖励30金币"},
      {50, "奖励50金币"},
      {80, "奖励80金币"},
      {100, "奖励100金币"},
      {150, "奖励150金币"},
      {180, "奖励180体力"},
  }};
  return table;
}

// The draw's upper bound is the table's size and is excluded, so the index runs from 0 to 5: a
// draw of 2 adds 80 coins and returns 80. The return value lets a notice show the amount that was
// really added.
std::int32_t PayBonusReward() {
  const auto& table = BonusRewardTable();
  const BonusReward& row = table[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(table.size())))];
  engine::Log::Info(row.log);
  BrawnManager::Instance().AddCoins(row.coins);
  return row.coins;
}

// The callback takes over `reward` by move and so keeps it alive until the answer comes. An empty
// `reward` is allowed: a watched video then leaves only the log line.
void RequestBonusVideo(const char* operation, std::function<void()> reward) {
  engine::Log::Info("请求视频，需要制定类型 QOperate.LBR或QOperate.RP");
  ClientIdeSystem::Control(ClientIde::Video, operation, VideoCallback([reward = std::move(reward)](bool watched) {
                             if (!watched) return;
                             engine::Log::Info("获得道具");
                             if (reward) reward();
                           }));
}

void ShowBonusNotice(std::int32_t coins, std::function<void()> refresh) {
  UIManager& ui = UIManager::Instance();
  // The notice must be opened before it is looked up. If the lookup finds none, `refresh` is
  // dropped without running.
  ui.ShowPanel<TipsPanel>();
  if (TipsPanel* tips = ui.GetPanel<TipsPanel>()) tips->UpdateContext(kCoinNotice, coins, std::move(refresh));
}

void ResumePlayTime() {
  BasePanel* pause = UIManager::Instance().FindPanel("PausePanel");
  // A pause menu on its way out has set the clock going already.
  if (pause && pause->gameObject().activeInHierarchy()) return;
  engine::Time::SetTimeScale(1);
}

void DestroyTagged(const char* tag) {
  engine::World& world = engine::World::Instance();
  if (engine::GameObject* g = world.FindWithTag(tag)) world.Destroy(g);
}

engine::Routine ShowCloseButtonLater(engine::Handle<engine::Button> closeBtn, std::int32_t seconds, float fadeTime) {
  if (engine::Button* b = closeBtn.Get()) {
    b->gameObject().SetActive(true);
    b->transform().SetLocalScale({0, 0, 0});
  }
  co_await engine::WaitRealSeconds(static_cast<float>(seconds));
  // The button may have been destroyed during the wait, so the handle is resolved again; a pointer
  // kept across the co_await could dangle.
  if (engine::Button* b = closeBtn.Get()) {
    T::Scale(b->transform(), 1.0f, fadeTime).SetEase(Ease::OutBounce).SetUpdate(true);
  }
}

engine::Routine PopAndRock(engine::Handle<engine::GameObject> picture) {
  engine::GameObject* shown = picture.Get();
  if (!shown) co_return;
  shown->SetActive(true);
  engine::Transform* child = shown->transform().GetChild(0);
  if (!child) {
    engine::Log::Warning("bonus picture " + shown->name + " has no child to pop");
    co_return;
  }
  engine::Handle<engine::GameObject> childObject = &child->gameObject();
  child->SetLocalScale({0, 0, 0});
  // Clears the tilt left by an earlier rocking, so the yoyo below swings between 0 and 20 degrees.
  child->SetLocalEulerAngles({0, 0, 0});
  co_await engine::WaitRealSeconds(0.1f);
  engine::GameObject* c = childObject.Get();
  if (!c) co_return;
  engine::Transform* t = &c->transform();
  T::Scale(*t, 1.0f, 0.3f).SetEase(Ease::InOutBack).SetUpdate(true).OnComplete([childObject] {
    if (engine::GameObject* g = childObject.Get()) {
      T::LocalRotate(g->transform(), {0, 0, 20}, 0.3f)
          .SetEase(Ease::Linear)
          .SetLoops(-1, engine::LoopType::Yoyo)
          .SetUpdate(true);
    }
  });
}

void TapBonusPanel::onBtn() {
  if (asked_) return;
  btnNum += 1;
  AdShow::AdVibShort();
  if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/FDBtn");
  ShowGauge(Fraction());
  // With a target of 10, a tap at 9.3 makes 10.3 and asks. The gauge is shown full before the
  // count is reset, and asked_ is set before the hooks run, so no later tap can ask a second time.
  if (btnNum >= static_cast<float>(TapsToAsk())) {
    ShowGauge(1);
    btnNum = 0;
    asked_ = true;
    AskForVideo();
    onDele();
  }
}

void TapBonusPanel::ShowGauge(float fraction) {
  if (engine::Slider* s = fdSlider.Get()) s->SetValue(fraction);
}

// Drains about one tap per second, so the player must tap faster than that to gain. The loop ends
// at once if btnMax is still 0, so the target must be drawn before this starts. A step below zero,
// such as 0.05 to -0.05, is put back to 0.
engine::Routine TapBonusPanel::ReduceProgress() {
  while (btnNum < static_cast<float>(btnMax)) {
    co_await engine::WaitRealSeconds(0.1f);
    btnNum -= 0.1f;
    ShowGauge(Fraction());
    if (btnNum < 0) {
      btnNum = 0;
      ShowGauge(0);
    }
  }
}

}  // namespace deckhand

using deckhand::TapBonusPanel;
DECKHAND_REGISTER_COMPONENT(deckhand::TapBonusPanel, deckhand::BasePanel,
                            engine::Setting("openBtn", &TapBonusPanel::openBtn),
                            engine::Setting("fdSlider", &TapBonusPanel::fdSlider),
                            engine::Setting("btnNum", &TapBonusPanel::btnNum).Note("gauge fill, in taps").ReadOnly(),
                            engine::Setting("btnMax", &TapBonusPanel::btnMax)
                                .Note("taps to reach, drawn when the panel is set up")
                                .ReadOnly());
