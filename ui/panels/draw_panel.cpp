/*
 * Runs the lucky draw's panel: its buttons, the stored chances and the payout of a prize. Chances
 * live in the preferences under drawCountPPName, and the panel rereads them whenever it refreshes
 * its buttons. The draw button only starts the ring; the prize arrives later through
 * GetRewardDraw, which pays coins or stamina into the profile or marks a collectible as owned.
 */
#include "ui/panels/draw_panel.h"

#include "core/brawn_manager.h"
#include "core/button_sound.h"
#include "core/saturating.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/prefs/prefs.h"
#include "host/ad_show.h"
#include "ui/panels/tips_panel.h"
#include "ui/reward_notice.h"
#include "ui/rewarded_video.h"
#include "ui/ui_manager.h"

namespace deckhand {

engine::Event<> DrawPanel::itemWon;

namespace {
struct Prize {
  int kind;  // 1 coins, 2 stamina, 0 an item
  std::int32_t amount;
};
// Indexed by prize id: id 1 pays 600 coins and id 2 pays 20 stamina. Ids 4 to 7 have kind 0 and
// take their data from kItems instead.
constexpr Prize kPrizeTable[DrawPanel::kPrizes] = {{2, 10}, {1, 600}, {2, 20}, {1, 1000},
                                                   {0, 0},  {0, 0},   {0, 0},  {0, 0}};
// Entry i belongs to prize i + 4, so prize 5 is the orange truck. The keys are what ownership is
// saved under; changing one would lose sight of items already won.
constexpr DrawPanel::Item kItems[4] = {
    {"运车拖车", "Car trailer", "ItemTrailer3"},
    {"橙丰卡车", "Orange truck", "ItemTruck3"},
    {"运载拖车", "Cargo trailer", "ItemTrailer4"},
    {"食物拖车", "Food trailer", "ItemTrailer5"},
};
constexpr int kChancesPerVideo = 5;
}  // namespace

const DrawPanel::Item* DrawPanel::ItemOf(int id) { return id >= 4 && id < kPrizes ? &kItems[id - 4] : nullptr; }

void DrawPanel::Init() {
  OnClick(closeBtn, [] {
    UIManager::Instance().HidePanel<DrawPanel>();
    PlayButtonSound();
  });
  OnClick(drawBtn, [this] {
    if (deckhand::goLuckyDraw* ring = goLuckyDraw.Get()) ring->StartLuckyDraw();
    PlayButtonSound();
  });
  OnClick(getCountBtn, [this] {
    AddDrawCount();
    PlayButtonSound();
  });
  InitDrawCount();
}

void DrawPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdInGame();
}

void DrawPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

int DrawPanel::GetDrawCount() const { return engine::Prefs::Instance().GetInt(drawCountPPName); }

// Needs calling again after anything that changes the count or the ring's isRotate, since the
// buttons keep the state set here until the next call.
void DrawPanel::InitDrawCount() {
  int count = GetDrawCount();
  if (engine::Text* t = numTxt.Get()) t->text = "X" + std::to_string(count);
  if (getCountBtn) getCountBtn->gameObject().SetActive(count <= 0);
  if (drawBtn) drawBtn->interactable = count > 0;
  // Closing would end the highlight's run with its chance spent and no prize paid.
  deckhand::goLuckyDraw* ring = goLuckyDraw.Get();
  if (closeBtn) closeBtn->interactable = !(ring && ring->isRotate);
}

// The callback holds a copy of the key and a handle to the panel, not `this`, so the chances are
// still stored if the panel has gone by the time the video pays.
void DrawPanel::AddDrawCount() {
  engine::Handle<DrawPanel> self = Self<DrawPanel>();
  const std::string key = drawCountPPName;
  ShowRewardedVideo({VideoReward::GetDrawCount,
                     {"获得抽奖次数失败!", "Failed to get draw count!"},
                     AlertText{"成功获得5次抽奖机会!", "Successfully obtained 5 chances of winning the lottery!"}},
                    [self, key] {
                      auto& store = engine::Prefs::Instance();
                      // Adds to the count read at that moment, not to one taken when the video was
                      // requested: 0 becomes 5, 2 becomes 7.
                      store.SetInt(key, SaturatingAdd(store.GetInt(key), kChancesPerVideo));
                      store.Flush();
                      if (DrawPanel* p = self.Get()) p->InitDrawCount();
                    });
}

void DrawPanel::GetRewardDraw(int id) {
  if (id < 0 || id >= kPrizes) {
    engine::Log::Warning("DrawPanel: no prize " + std::to_string(id) + " (prizes 0 to 7)");
    return;
  }
  const Prize& p = kPrizeTable[id];
  if (p.kind != 0) {
    if (p.kind == 1) BrawnManager::Instance().AddCoins(p.amount);
    else BrawnManager::Instance().AddBrawns(p.amount);
    ShowRewardNotice(p.kind, p.amount);
    return;
  }
  // Only ids 4 to 7 get this far, exactly the range for which ItemOf returns an entry, so the
  // pointer is not null. Changing the kinds in the prize table must keep that match.
  const Item& item = *ItemOf(id);
  auto& store = engine::Prefs::Instance();
  // Ownership is a flag, not a count, so winning the same collectible again leaves it at 1.
  store.SetInt(item.key, 1);
  store.Flush();
  size_t picture = static_cast<size_t>(id - 4);
  UIManager& ui = UIManager::Instance();
  ui.ShowPanel<TipsPanel>();
  if (TipsPanel* tips = ui.GetPanel<TipsPanel>()) {
    // With fewer pictures than items, the dialog gets an empty sprite instead of reading past the
    // list.
    tips->UpdateContext(AdShow::AdFanYi(item.name, item.englishName),
                        picture < itemSprite.size() ? itemSprite[picture] : engine::Sprite{});
  }
  // Raised after the flag is stored, so a listener that reads the key finds the item owned.
  itemWon.Invoke();
}

}  // namespace deckhand

using deckhand::DrawPanel;
DECKHAND_REGISTER_COMPONENT(deckhand::DrawPanel, deckhand::BasePanel,
                            engine::Setting("closeBtn", &DrawPanel::closeBtn),
                            engine::Setting("drawBtn", &DrawPanel::drawBtn),
                            engine::Setting("getCountBtn", &DrawPanel::getCountBtn),
                            engine::Setting("goLuckyDraw", &DrawPanel::goLuckyDraw),
                            engine::Setting("numTxt", &DrawPanel::numTxt),
                            engine::Setting("itemSprite", &DrawPanel::itemSprite),
                            engine::Setting("drawCountPPName", &DrawPanel::drawCountPPName));
