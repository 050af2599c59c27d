/*
 * Pays out a nine-box reward grid, one random closed box a draw. Init reads the stored flags,
 * takes opened boxes out of dwIds and picks the free or the video button; after that DrawBox and
 * AdDrawBox lead to OpenRandomBox, which pays through OnDraw and then uncovers the picture. The
 * store under BoxKey is the lasting record and dwIds is the open panel's working copy, so OnDraw
 * changes both. A video that ends after the panel is gone goes to OpenStoredBox, which works from
 * the store alone.
 */
#include "ui/panels/gird_panel.h"

#include <algorithm>

#include "core/brawn_manager.h"
#include "core/button_sound.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui_tweens.h"
#include "host/ad_show.h"
#include "ui/reward_notice.h"
#include "ui/rewarded_video.h"
#include "ui/ui_manager.h"

namespace deckhand {

namespace {
// The index is the box id. An even entry must have kind 1 and an odd one kind 2, because
// GetDrawType picks the picture from the id alone: box 3 pays {2, 2} and gets type 2, so payout
// and picture agree.
constexpr GirdPanel::Box kBoxTable[GirdPanel::kBoxes] = {
    {1, 100, "奖励100金币"}, {2, 1, "奖励1体力"}, {1, 200, "奖励200金币"}, {2, 2, "奖励2体力"},  {1, 300, "奖励300金币"},
    {2, 3, "奖励3体力"},     {1, 400, "奖励400金币"}, {2, 4, "奖励4体力"}, {1, 2000, "奖励2000金币"},
};
std::string BoxKey(int id) { return "GirdBox" + std::to_string(id); }

void AlertAllOpened() {
  AdShow::AdAlert("恭喜已领取完全部九宫格奖励!", "Congratulations on receiving all the Nine Palaces rewards!");
}

// Pays a box that is not on any open panel (the panel closed while its video played).
void OpenStoredBox() {
  std::vector<int> closed;
  for (int i = 0; i < GirdPanel::kBoxes; ++i) {
    if (!GirdPanel::IsOpened(i)) closed.push_back(i);
  }
  if (closed.empty()) {
    AlertAllOpened();
    return;
  }
  // The random number is a position in `closed`, not a box id: with boxes 2, 5 and 8 closed,
  // position 1 opens box 5.
  int id = closed[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(closed.size())))];
  const GirdPanel::Box& b = kBoxTable[id];
  engine::Log::Info(b.logLine);
  // The payment and the opened flag belong together, with the flush right after: a box paid but
  // left unflagged could be drawn and paid again.
  BrawnManager::Instance().Batch([&] {
    if (b.kind == 1) BrawnManager::Instance().AddCoins(b.amount);
    else BrawnManager::Instance().AddBrawns(b.amount);
    engine::Prefs::Instance().SetInt(BoxKey(id), 1);
  });
  engine::Prefs::Instance().Flush();
  ShowRewardNotice(b.kind, b.amount);
}
}  // namespace

// ---- GirdItem, GirdImg

void GirdItem::UpdateState(int newState) {
  state = newState;
  if (engine::GameObject* cover = box.Get()) {
    if (state == 0) cover->SetActive(true);
    if (state == 1) cover->SetActive(false);
  }
}

void GirdItem::InitItem() { UpdateState(state); }

// Needs `type` and `state` already set, which GirdPanel::Init does just before the call. The
// picture starts at scale 0, so a closed box shows nothing, and an opened one grows in at once.
void GirdImg::InitItem() {
  reward = gameObject().GetComponent<engine::Image>();
  engine::Image* img = reward.Get();
  if (!img) return;
  if (GirdPanel* panel = UIManager::Instance().GetPanel<GirdPanel>()) img->sprite = panel->GetImg(type);
  gameObject().transform().SetLocalScale({0, 0, 1});
  if (state == 1) ShowImg();
}

void GirdImg::ShowImg() {
  engine::UiTweens::Scale(gameObject().transform(), 1.0f, 1.0f).SetUpdate(true);
}

// ---- GirdPanel

const GirdPanel::Box* GirdPanel::BoxOf(int id) { return id >= 0 && id < kBoxes ? &kBoxTable[id] : nullptr; }

bool GirdPanel::IsOpened(int id) { return engine::Prefs::Instance().GetInt(BoxKey(id)) == 1; }

int GirdPanel::GetDrawType(int dwId) {
  if (dwId < 0 || dwId >= kBoxes) return 1;
  return dwId % 2 == 0 ? 1 : 2;
}

engine::Sprite GirdPanel::GetImg(int type) const {
  size_t i = type == 2 ? 1 : 0;
  return i < sprites.size() ? sprites[i] : engine::Sprite{};
}

void GirdPanel::Init() {
  auto& store = engine::Prefs::Instance();
  for (auto& h : Items) {
    GirdItem* item = h.Get();
    if (!item) continue;
    int state = store.GetInt(BoxKey(item->id));
    item->UpdateState(state);
    if (state == 1) std::erase(dwIds, item->id);
  }
  for (auto& h : imgs) {
    GirdImg* img = h.Get();
    if (!img) continue;
    img->type = GetDrawType(img->id);
    img->state = store.GetInt(BoxKey(img->id));
    img->InitItem();
  }
  OnClick(closeBtn, [] {
    UIManager::Instance().HidePanel<GirdPanel>();
    PlayButtonSound();
  });
  if (openBtn) openBtn->gameObject().SetActive(false);
  OnClick(openBtn, [this] {
    AdDrawBox();
    PlayButtonSound();
  });
  OnClick(freeBtn, [this] {
    DrawBox();
    PlayButtonSound();
  });
  // This has to come after the loop that trims dwIds and after openBtn is hidden. Two stored boxes
  // leave 9 - 2 = 7 ids, so the panel starts on video draws; one stored box leaves 8 and both free
  // draws.
  if (dwIds.size() <= 7) SwapToVideo();
  // A tap on a closed box is the draw the panel offers now: free while the free button shows,
  // else for a video.
  for (auto& h : Items) {
    GirdItem* item = h.Get();
    engine::GameObject* cover = item ? item->box.Get() : nullptr;
    auto* tap = cover ? cover->GetComponent<engine::Button>() : nullptr;
    if (!tap) continue;
    // The tapped box need not be the one that opens, since both draws pick at random from dwIds.
    tap->onClick.Connect(*this, [this] {
      if (freeBtn && freeBtn->gameObject().activeSelf()) DrawBox();
      else AdDrawBox();
      PlayButtonSound();
    });
  }
}

void GirdPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdInGame();
}

void GirdPanel::HidePanel(std::function<void()> cellBack) { BasePanel::HidePanel(std::move(cellBack)); }

void GirdPanel::SwapToVideo() {
  if (openBtn) openBtn->gameObject().SetActive(true);
  if (freeBtn) freeBtn->gameObject().SetActive(false);
}

void GirdPanel::DrawBox() {
  if (dwIds.empty()) {
    AlertAllOpened();
    return;
  }
  // With the limit at 2, the first call opens a box, the second opens one and swaps the buttons,
  // and a third would open nothing.
  drawCount += 1;
  if (drawCount <= drawLimitCount) OpenRandomBox();
  if (drawCount == drawLimitCount) SwapToVideo();
}

void GirdPanel::AdDrawBox() {
  // The video's answer can come later, so the callback holds a handle and looks the panel up
  // again. dwIds is checked there, not before the video.
  engine::Handle<GirdPanel> self = Self<GirdPanel>();
  ShowRewardedVideo({VideoReward::GirdDraw, {"进行抽奖失败!", "Failed to draw lottery!"}, std::nullopt}, [self] {
    if (GirdPanel* p = self.Get()) {
      if (p->dwIds.empty()) {
        AlertAllOpened();  // nothing left to draw: nothing is paid
        return;
      }
      p->OpenRandomBox();
    } else {
      OpenStoredBox();
    }
  });
}

// Needs dwIds not empty; both callers check. The id is copied out first, because OnDraw erases it
// from dwIds.
void GirdPanel::OpenRandomBox() {
  int r = engine::Random::Range(0, static_cast<int>(dwIds.size()));
  int dwId = dwIds[static_cast<size_t>(r)];
  OnDraw(dwId);
  ShowOpened(dwId);
}

// Each part is optional: a short list or an empty handle skips the visual, and the box stays paid.
void GirdPanel::ShowOpened(int dwId) {
  size_t i = static_cast<size_t>(dwId);
  if (i < Items.size()) {
    if (GirdItem* item = Items[i].Get()) {
      if (engine::GameObject* cover = item->box.Get()) cover->SetActive(false);
    }
  }
  if (i < imgs.size()) {
    if (GirdImg* img = imgs[i].Get()) img->ShowImg();
  }
}

void GirdPanel::OnDraw(int dwId) {
  const Box* b = BoxOf(dwId);
  if (!b) {
    engine::Log::Warning("GirdPanel: no box " + std::to_string(dwId) + " on the grid (boxes 0 to 8)");
    return;
  }
  engine::Log::Info(b->logLine);
  BrawnManager::Instance().Batch([&] {
    if (b->kind == 1) BrawnManager::Instance().AddCoins(b->amount);
    else BrawnManager::Instance().AddBrawns(b->amount);
    engine::Prefs::Instance().SetInt(BoxKey(dwId), 1);
  });
  engine::Prefs::Instance().Flush();
  std::erase(dwIds, dwId);
  ShowRewardNotice(b->kind, b->amount);
}

}  // namespace deckhand

using deckhand::GirdImg;
using deckhand::GirdItem;
using deckhand::GirdPanel;
DECKHAND_REGISTER_COMPONENT(deckhand::GirdItem, engine::Component, engine::Setting("id", &GirdItem::id),
                            engine::Setting("state", &GirdItem::state).ReadOnly(),
                            engine::Setting("box", &GirdItem::box));
DECKHAND_REGISTER_COMPONENT(deckhand::GirdImg, engine::Component, engine::Setting("id", &GirdImg::id),
                            engine::Setting("type", &GirdImg::type).ReadOnly(),
                            engine::Setting("state", &GirdImg::state).ReadOnly(),
                            engine::Setting("reward", &GirdImg::reward).ReadOnly());
DECKHAND_REGISTER_COMPONENT(deckhand::GirdPanel, deckhand::BasePanel,
                            engine::Setting("closeBtn", &GirdPanel::closeBtn),
                            engine::Setting("openBtn", &GirdPanel::openBtn),
                            engine::Setting("freeBtn", &GirdPanel::freeBtn),
                            engine::Setting("Items", &GirdPanel::Items), engine::Setting("imgs", &GirdPanel::imgs),
                            engine::Setting("sprites", &GirdPanel::sprites),
                            engine::Setting("dwIds", &GirdPanel::dwIds).ReadOnly(),
                            engine::Setting("drawCount", &GirdPanel::drawCount).ReadOnly(),
                            engine::Setting("drawLimitCount", &GirdPanel::drawLimitCount));
