#pragma once
// The reward notice as the bonus screens open it: the amount with the picture of its kind (1 coins,
// 2 stamina), and on acknowledgement `then` (if any) and a refresh of the menu's coin display.
#include <cstdint>
#include <functional>

namespace deckhand {

void ShowRewardNotice(int kind, std::int32_t amount, std::function<void()> then = {});

}  // namespace deckhand
