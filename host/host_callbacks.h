#pragma once
// The kinds of answer the host gives to a command.
#include <functional>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "host/channel_obj.h"

namespace deckhand {

using VideoCallback = std::function<void(bool)>;
// An empty sprite means "no picture".
using ImageCallback = std::function<void(const engine::Sprite&)>;
using ChannelCallback = std::function<void(const ChannelObj&)>;
using TextCallback = std::function<void(const std::string&)>;
using PathsCallback = std::function<void(const std::vector<std::string>&)>;

}  // namespace deckhand
