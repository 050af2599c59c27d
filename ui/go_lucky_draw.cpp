/*
 * Runs a weighted draw and animates its result around a ring of boxes. StartLuckyDraw reads the
 * stored chances, picks the target box, starts the Move coroutine and saves the reduced count.
 * Move only plays out a result already decided, then hands the target to DrawPanel for the reward.
 * isRotate is set before Move starts and cleared just before the reward, which blocks a second
 * draw in between.
 */
#include "ui/go_lucky_draw.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "ui/panels/draw_panel.h"
#include "ui/ui_manager.h"

namespace deckhand {

void goLuckyDraw::Start() {
  num = engine::Prefs::Instance().GetInt(drawCountPPName);
  if (engine::Image* h = transparentBox.Get()) h->gameObject().SetActive(false);
}

std::vector<int> goLuckyDraw::ParseWeights(const std::string& text) {
  std::vector<int> out;
  size_t from = 0;
  // The bound is <= so that text ending in a dash, such as "30-", yields an empty last part and is
  // rejected whole.
  while (from <= text.size()) {
    size_t dash = text.find('-', from);
    std::string_view part(text.data() + from, (dash == std::string::npos ? text.size() : dash) - from);
    int v = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
    if (part.empty() || ec != std::errc() || end != part.data() + part.size() || v < 0) return {};
    out.push_back(v);
    if (dash == std::string::npos) break;
    from = dash + 1;
  }
  return out;
}

// With 30-30-26-10-1-1-1-1 and r from 1 to 100, r = 30 gives 1 because the sum 30 is not greater.
// Index 0 gets 1 to 29 plus r = 100, which no sum exceeds and the last return catches, so each
// index still has exactly its weight in chances.
int goLuckyDraw::PickFor(const std::vector<int>& rate, int r) {
  long long sum = 0;
  for (size_t i = 0; i < rate.size(); ++i) {
    sum += rate[i];
    if (sum > r) return static_cast<int>(i);
  }
  return 0;
}

int goLuckyDraw::RandomNum(const std::vector<int>* rate, int total) {
  if (!rate || rate->empty()) return engine::Random::Range(0, 8);
  return PickFor(*rate, engine::Random::Range(1, total + 1));
}

void goLuckyDraw::StartLuckyDraw() {
  auto& store = engine::Prefs::Instance();
  num = store.GetInt(drawCountPPName);
  if (num <= 0) {
    if (DrawPanel* panel = UIManager::Instance().GetPanel<DrawPanel>()) panel->AddDrawCount();
    return;
  }
  if (isRotate) return;
  AA = ParseWeights(kWeights);
  int target = RandomNum(&AA, 100);
  if (target < 0 || static_cast<size_t>(target) >= boxList.size() || !boxList[static_cast<size_t>(target)]) {
    engine::Log::Error("goLuckyDraw: no box " + std::to_string(target) + " on the ring of " +
                       std::to_string(boxList.size()) + "; nothing is drawn");
    return;
  }
  engine::Log::Info("开始抽奖");
  isRotate = true;
  engine::Log::Info("抽奖:" + std::to_string(target));
  chooseBox = boxList[static_cast<size_t>(target)];
  if (engine::Image* h = transparentBox.Get()) h->gameObject().SetActive(true);
  StartCoroutine(Move(target));
  num -= 1;
  engine::Log::Info("次数" + std::to_string(num));
  if (num < 0) num = 0;
  // Saved without waiting for the run to end, so leaving in the middle still costs the chance.
  store.SetInt(drawCountPPName, num);
  store.Flush();
  if (DrawPanel* panel = UIManager::Instance().GetPanel<DrawPanel>()) panel->InitDrawCount();
  if (engine::Transform* label = chooseBox->Find("Text")) {
    if (auto* t = label->gameObject().GetComponent<engine::Text>()) engine::Log::Info(t->text);
  }
}

// Box positions are local, so the highlight must share the boxes' parent space to line up with
// them.
engine::Vec3 goLuckyDraw::PointOf(int i) const {
  engine::Transform* box = boxList[static_cast<size_t>(i)].Get();
  if (!box) return {};
  engine::Vec3 p = box->localPosition();
  return {p.x, p.y - kBelowBox, 0};
}

void goLuckyDraw::SendTo(int i) {
  // Recorded even without a highlight, because Move's stop test reads at_.
  at_ = i;
  if (engine::Image* h = transparentBox.Get()) {
    engine::UiTweens::LocalMove(h->gameObject().transform(), PointOf(i), kStep);
  }
}

engine::Routine goLuckyDraw::Move(int target) {
  engine::Log::Info("抽奖动画");
  const int boxes = static_cast<int>(boxList.size());
  // With eight boxes, starting at 3 with target 2: 5 steps to the end, 16 for two laps, then 0, 1
  // and 2, so 24 steps or about 2.4 s. A target of 7 needs no third part, as the laps end there.
  for (int i = index; i < boxes; ++i) {
    SendTo(i);
    co_await engine::WaitSeconds(kStep);
  }
  index = target;
  for (int lap = 0; lap < 2; ++lap) {
    for (int i = 0; i < boxes; ++i) {
      SendTo(i);
      co_await engine::WaitSeconds(kStep);
    }
  }
  // Up to the chosen box: at most one more lap, whatever the boxes' places (two boxes at one
  // place stop the highlight at the first of them).
  const engine::Vec3 goal = PointOf(target);
  for (int i = 0; i < boxes; ++i) {
    if (at_ >= 0 && PointOf(at_) == goal) break;
    SendTo(i);
    co_await engine::WaitSeconds(kStep);
  }
  isRotate = false;
  if (DrawPanel* panel = UIManager::Instance().GetPanel<DrawPanel>()) {
    panel->InitDrawCount();
    panel->GetRewardDraw(target);
  }
}

}  // namespace deckhand

using deckhand::goLuckyDraw;
DECKHAND_REGISTER_COMPONENT(deckhand::goLuckyDraw, engine::Component,
                            engine::Setting("transparentBox", &goLuckyDraw::transparentBox),
                            engine::Setting("boxList", &goLuckyDraw::boxList),
                            engine::Setting("chooseBox", &goLuckyDraw::chooseBox).ReadOnly(),
                            engine::Setting("isRotate", &goLuckyDraw::isRotate).ReadOnly(),
                            engine::Setting("index", &goLuckyDraw::index).ReadOnly(),
                            engine::Setting("num", &goLuckyDraw::num).ReadOnly(),
                            engine::Setting("drawCountPPName", &goLuckyDraw::drawCountPPName),
                            engine::Setting("AA", &goLuckyDraw::AA).ReadOnly());
