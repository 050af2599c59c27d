#pragma once
// The prize wheel: eight 45-degree sectors of coins and stamina. A spin costs `drawPrice` coins; a
// rewarded video buys a run of five spins, each waiting until the player has acknowledged the
// previous spin's reward notice. A spin turns the wheel four or five whole turns and more over 4 s
// (ease-in-out-cubic) and ends with sector `dwId` under the pointer, at 45 x (dwId - 1) degrees.
// The draw picks sectors 1 to 7; sector 8 is on the wheel but never comes up.
//
// Spins paid for and not yet paid out are kept in the profile ("TurnSpinsOwed"): a coin spin's
// price and the spin it buys are saved together, each spin's reward and the count one less
// together, and a video's five when it is watched. A wheel closed during a video's run, or a game
// killed during a spin, plays the spins still owed the next time the wheel opens.
#include <cstdint>
#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/tween/sequence_handle.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/base_panel.h"

namespace deckhand {

class TurnPanel : public BasePanel {
 public:
  static constexpr int kSectors = 8;
  static constexpr float kSpinSeconds = 4.0f;
  static constexpr const char* kSpinsOwedKey = "TurnSpinsOwed";

  engine::Handle<engine::GameObject> turnTable;
  engine::Handle<engine::Button> adDrawBtn;
  engine::Handle<engine::Button> coinDrawBtn;
  engine::Handle<engine::Button> closeBtn;
  engine::Handle<engine::Text> price;
  std::int32_t drawPrice = 500;
  engine::SequenceHandle sequence;
  int dwId = 0;           // sector of the current spin, 1 to 8
  bool Drawflag = false;  // the last spin's notice has been acknowledged
  bool isFiveDraw = false;

  void Init() override;
  void OnEnable() override;
  void OnDisable() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

  void PlayTurn();    // one spin for coins
  void AdPlayTurn();  // five spins for a rewarded video
  void PlayDraw();
  engine::Routine PlayFiveDraw(int count = 5);
  void OnTurnUpdate();
  void OnTurnFinished();
  static int GetDwId();  // 1 to 7
  void ClearTween();

  // The wheel's angle in degrees, 0 up to 360.
  float WheelAngle() const;

  struct Sector {
    int kind;  // 1 coins, 2 stamina
    std::int32_t amount;
    const char* logLine;
  };
  // Sector `id`, 1 to 8; nothing for any other id.
  static const Sector* SectorOf(int id);
  static std::int32_t SpinsOwed();

 private:
  void SetButtons(bool interactable);
  void PlayOwedSpins();
  bool initialized_ = false;
  bool spinning_ = false;  // a spin or a run is going on here
};

}  // namespace deckhand
