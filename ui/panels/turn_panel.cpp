/*
 * Spins the prize wheel and pays the sector it stops on. PlayDraw draws the sector and starts the
 * tween; OnTurnFinished pays and opens the notice, whose acknowledgement sets Drawflag and so lets
 * PlayFiveDraw go on. The stored count of owed spins goes up before a bought spin starts and down
 * with its payout, so it carries over when the panel closes midway. isFiveDraw decides who clears
 * Drawflag: the notice's action after a single spin, the routine during a run.
 */
#include "ui/panels/turn_panel.h"

#include <algorithm>
#include <cmath>

#include "core/brawn_manager.h"
#include "core/button_sound.h"
#include "core/saturating.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_tweens.h"
#include "host/ad_show.h"
#include "ui/panels/get_coins_panel.h"
#include "ui/panels/main_panel.h"
#include "ui/reward_notice.h"
#include "ui/rewarded_video.h"
#include "ui/ui_manager.h"

namespace deckhand {

namespace {
constexpr TurnPanel::Sector kSectorTable[TurnPanel::kSectors] = {
    {1, 100, "奖励100金币"}, {2, 1, "奖励1体力"}, {1, 200, "奖励200金币"}, {2, 2, "奖励2体力"},
    {1, 300, "奖励300金币"}, {2, 3, "奖励3体力"}, {1, 400, "奖励400金币"}, {2, 4, "奖励4体力"},
};

void RefreshMenuCoins() {
  if (MainPanel* menu = UIManager::Instance().GetPanel<MainPanel>()) menu->ChangeCoins();
}

// A count of 0 or less removes the key, so a profile that owes nothing carries no entry.
void SetSpinsOwed(std::int32_t count) {
  auto& store = engine::Prefs::Instance();
  if (count > 0) store.SetInt(TurnPanel::kSpinsOwedKey, count);
  else store.DeleteKey(TurnPanel::kSpinsOwedKey);
}
}  // namespace

std::int32_t TurnPanel::SpinsOwed() { return std::max(0, engine::Prefs::Instance().GetInt(kSpinsOwedKey)); }

// Ids count from 1 and rows from 0: id 3 is row 2, 200 coins. Callers must check for null.
const TurnPanel::Sector* TurnPanel::SectorOf(int id) {
  return id >= 1 && id <= kSectors ? &kSectorTable[id - 1] : nullptr;
}

void TurnPanel::Init() {
  if (engine::Text* t = price.Get()) t->text = "X" + std::to_string(drawPrice);
  OnClick(adDrawBtn, [this] {
    AdPlayTurn();
    PlayButtonSound();
  });
  OnClick(coinDrawBtn, [this] {
    PlayTurn();
    PlayButtonSound();
  });
  OnClick(closeBtn, [] {
    UIManager::Instance().HidePanel<TurnPanel>();
    PlayButtonSound();
  });
  // Set only after the buttons are wired, so an OnEnable that comes before Init starts no spin.
  // Init then plays the owed spins itself, and later openings do it through OnEnable.
  initialized_ = true;
  PlayOwedSpins();
}

void TurnPanel::OnEnable() {
  if (initialized_) PlayOwedSpins();
}

// A run's routine stops with the panel; what it had still to spin stays owed in the profile.
void TurnPanel::OnDisable() {
  spinning_ = false;
  isFiveDraw = false;
}

// Does nothing while a spin is under way, since the count still includes that spin and it would be
// played twice. One owed spin runs as a single draw, more as a run of exactly that many.
void TurnPanel::PlayOwedSpins() {
  const std::int32_t owed = SpinsOwed();
  if (spinning_ || owed <= 0) return;
  engine::Log::Info("TurnPanel: " + std::to_string(owed) + " spins owed from before");
  spinning_ = true;
  if (owed == 1) {
    isFiveDraw = false;
    PlayDraw();
  } else {
    isFiveDraw = true;
    StartCoroutine(PlayFiveDraw(owed));
  }
}

void TurnPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdInGame();
}

void TurnPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

void TurnPanel::PlayTurn() {
  if (static_cast<float>(BrawnManager::Instance().Coins()) < static_cast<float>(drawPrice)) {
    UIManager::Instance().ShowPanel<GetCoinsPanel>();
    return;
  }
  BrawnManager& profile = BrawnManager::Instance();
  // Price and owed spin go into one batch, so a failed save cannot take the coins without
  // recording the spin.
  if (!profile.Batch([&] {
        profile.DelCoins(drawPrice);
        SetSpinsOwed(SaturatingAdd(SpinsOwed(), 1));
      })) {
    return;  // nothing taken, nothing owed
  }
  RefreshMenuCoins();
  isFiveDraw = false;
  spinning_ = true;
  PlayDraw();
}

void TurnPanel::AdPlayTurn() {
  engine::Handle<TurnPanel> self = Self<TurnPanel>();
  ShowRewardedVideo({VideoReward::Draws, {"抽奖失败!", "Lottery failed!"}, std::nullopt}, [self] {
    // Recorded before the panel is looked up, so a watched video counts even if the wheel has been
    // closed or destroyed meanwhile.
    SetSpinsOwed(SaturatingAdd(SpinsOwed(), 5));
    TurnPanel* p = self.Get();
    if (!p || !p->gameObject().activeInHierarchy()) return;  // the wheel is gone: they wait for it
    p->isFiveDraw = true;
    p->spinning_ = true;
    p->StartCoroutine(p->PlayFiveDraw());
  });
}

void TurnPanel::SetButtons(bool interactable) {
  for (auto* b : {adDrawBtn.Get(), coinDrawBtn.Get(), closeBtn.Get()}) {
    if (b) b->interactable = interactable;
  }
}

float TurnPanel::WheelAngle() const {
  engine::GameObject* wheel = turnTable.Get();
  if (!wheel) return 0;
  // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 in the return below.
  float z = std::fmod(wheel->transform().localEulerAngles().z, 360.0f);
  return z < 0 ? z + 360.0f : z;
}

void TurnPanel::PlayDraw() {
  // Drawflag is false at the start of a paid spin or a run's spin, so this locks all three
  // buttons, closing included, until the notice is acknowledged.
  SetButtons(Drawflag);
  ClearTween();
  int turns = engine::Random::Range(4, 6);
  dwId = GetDwId();
  engine::GameObject* wheel = turnTable.Get();
  if (!wheel) {
    engine::Log::Warning("TurnPanel: no wheel to turn");
    return;
  }
  float z = WheelAngle();
  engine::Transform& t = wheel->transform();
  t.SetLocalEulerAngles({t.localEulerAngles().x, t.localEulerAngles().y, z});
  // Adding z cancels the starting angle, so the wheel ends at 45 x (dwId - 1) wherever it stood.
  // From z = 90 with sector 3 and 4 turns, by is -(1440 + 360 - 90 + 90) = -1800, and 90 - 1800 =
  // -1710 is again 90 degrees.
  float by = -(360.0f * turns + 360.0f - 45.0f * static_cast<float>(dwId - 1) + z);
  engine::Handle<TurnPanel> self = Self<TurnPanel>();
  sequence = engine::Sequence(gameObject().Alive());
  sequence.Append(engine::UiTweens::LocalRotate(t, {0, 0, by}, kSpinSeconds)
                      .SetRelative()
                      .SetEase(engine::Ease::InOutCubic));
  sequence.OnUpdate([self] {
    if (TurnPanel* p = self.Get()) p->OnTurnUpdate();
  });
  sequence.OnComplete([self] {
    if (TurnPanel* p = self.Get()) p->OnTurnFinished();
  });
}

void TurnPanel::OnTurnUpdate() { Drawflag = false; }

void TurnPanel::OnTurnFinished() {
  sequence = {};
  // The same place on the wheel, read back as 0 up to 360 degrees.
  if (engine::GameObject* wheel = turnTable.Get()) {
    engine::Transform& t = wheel->transform();
    // Rounding removes the tween's float error so that it does not build up over spins. An angle
    // of 359.7 rounds to 360, which the next line turns into 0.
    t.SetLocalEulerAngles({t.localEulerAngles().x, t.localEulerAngles().y, std::round(WheelAngle())});
    if (t.localEulerAngles().z >= 360.0f) t.SetLocalEulerAngles({t.localEulerAngles().x, t.localEulerAngles().y, 0});
  }
  const Sector* s = SectorOf(dwId);
  if (!s) {
    engine::Log::Warning("TurnPanel: no sector " + std::to_string(dwId) + " on the wheel");
    return;
  }
  engine::Log::Info("奖牌ID:" + std::to_string(dwId));
  engine::Log::Info(s->logLine);
  BrawnManager& profile = BrawnManager::Instance();
  // The payout and the lower count are saved together and before the notice opens, so closing the
  // game on the notice neither loses the reward nor pays it again.
  profile.Batch([&] {
    if (s->kind == 1) {
      profile.AddCoins(s->amount);
    } else {
      profile.AddBrawns(s->amount);
    }
    SetSpinsOwed(SpinsOwed() - 1);
  });
  engine::Handle<TurnPanel> self = Self<TurnPanel>();
  ShowRewardNotice(s->kind, s->amount, [self] {
    TurnPanel* p = self.Get();
    if (!p) return;
    p->Drawflag = true;
    if (p->adDrawBtn) p->adDrawBtn->interactable = true;
    if (p->coinDrawBtn) p->coinDrawBtn->interactable = p->Drawflag;
    if (p->closeBtn) p->closeBtn->interactable = p->Drawflag;
    // A single spin clears Drawflag here. In a run it must stay true, because PlayFiveDraw is
    // waiting for it; clearing it would leave the run stuck.
    if (!p->isFiveDraw) {
      p->Drawflag = false;
      p->spinning_ = false;
    }
  });
}

engine::Routine TurnPanel::PlayFiveDraw(int count) {
  while (count > 0) {
    // Cleared before each spin; otherwise the last acknowledgement would still stand, leaving the
    // buttons on and ending the wait below early.
    Drawflag = false;
    PlayDraw();
    count -= 1;
    co_await engine::WaitUntil([this] { return Drawflag; });
  }
  engine::Log::Info("结束抽奖");
  Drawflag = false;
  isFiveDraw = false;
  spinning_ = false;
}

int TurnPanel::GetDwId() { return engine::Random::Range(1, 8); }

// Stops a turn still running before PlayDraw starts another, so two tweens never drive the wheel
// together.
void TurnPanel::ClearTween() {
  if (sequence.IsActive()) sequence.Kill();
  sequence = {};
}

}  // namespace deckhand

using deckhand::TurnPanel;
DECKHAND_REGISTER_COMPONENT(deckhand::TurnPanel, deckhand::BasePanel,
                            engine::Setting("turnTable", &TurnPanel::turnTable),
                            engine::Setting("adDrawBtn", &TurnPanel::adDrawBtn),
                            engine::Setting("coinDrawBtn", &TurnPanel::coinDrawBtn),
                            engine::Setting("closeBtn", &TurnPanel::closeBtn),
                            engine::Setting("price", &TurnPanel::price),
                            engine::Setting("drawPrice", &TurnPanel::drawPrice),
                            engine::Setting("dwId", &TurnPanel::dwId).ReadOnly(),
                            engine::Setting("Drawflag", &TurnPanel::Drawflag).ReadOnly(),
                            engine::Setting("isFiveDraw", &TurnPanel::isFiveDraw).ReadOnly());
