#pragma once
// The program's choice of host link (`--host`).
#include <memory>
#include <string>

#include "engine/platform/host_link.h"

namespace deckhand {

// "manual": answers nothing; "pipe": a host process on standard input and output; "sim": the
// simulated host, with its settings from `configFile` ("" for the built-in ones). Throws
// std::invalid_argument for another kind and engine::DataError for faulty settings.
std::unique_ptr<engine::HostLink> MakeHostLink(const std::string& kind, const std::string& configFile);

}  // namespace deckhand
