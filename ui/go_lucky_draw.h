#pragma once
// The lucky draw's ring of eight prize boxes and its highlight frame. A draw spends one stored
// chance at once, picks a box by the weights "30-30-26-10-1-1-1-1" and runs the highlight one box
// every 0.1 s: from where the last run stopped to the end of the ring, two full laps, then up to
// the chosen box; then the lucky draw panel pays the prize. Box i holds prize i.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"

namespace deckhand {

class goLuckyDraw : public engine::Component {
 public:
  static constexpr float kStep = 0.1f;      // seconds per box
  static constexpr float kBelowBox = 8.0f;  // the highlight sits this far under a box's centre
  static constexpr const char* kWeights = "30-30-26-10-1-1-1-1";

  engine::Handle<engine::Image> transparentBox;           // the highlight
  std::vector<engine::Handle<engine::Transform>> boxList;  // ring order; box i holds prize i
  engine::Handle<engine::Transform> chooseBox;
  bool isRotate = false;
  int index = 0;  // where the next run starts: the last draw's box
  int num = 0;    // chances left, as last read
  std::string drawCountPPName = "WendmoorLotteryDrawCount";
  std::vector<int> AA;  // the prize weights

  void Start() override;

  void StartLuckyDraw();
  // A weighted pick in 0 .. rate.size() - 1 (0 to 7 with no weights).
  static int RandomNum(const std::vector<int>* rate, int total);
  // The pick for the draw `r` (1 to total): the first index whose running sum of weights is
  // greater than r, else 0.
  static int PickFor(const std::vector<int>& rate, int r);
  // "30-30-26" read as whole numbers split at "-"; a part that is not a whole number of at least 0
  // leaves the list empty.
  static std::vector<int> ParseWeights(const std::string& text);
  engine::Routine Move(int target);

 private:
  // Sends the highlight to box i and waits one step.
  engine::Vec3 PointOf(int i) const;
  void SendTo(int i);
  int at_ = -1;  // the box the highlight was last sent to
};

}  // namespace deckhand
