/*
 * Maps the `--host` word to a newly made link that the caller owns; the match is exact, so "Sim"
 * or "" is refused.
 */
#include "app/host_sim/host_links.h"

#include <stdexcept>

#include "app/host_sim/sim_host_link.h"
#include "engine/core/log.h"
#include "engine/platform/pipe_host_link.h"

namespace deckhand {

std::unique_ptr<engine::HostLink> MakeHostLink(const std::string& kind, const std::string& configFile) {
  // A stray settings file only earns a warning. This runs before the kind is checked, so an
  // unknown kind may warn first and then throw.
  if (kind != "sim" && !configFile.empty()) {
    engine::Log::Warning("--host-config is read by the simulated host only; ignored with --host " + kind);
  }
  if (kind == "manual") return std::make_unique<engine::ManualHostLink>();
  if (kind == "pipe") return engine::PipeHostLink::ForStandardStreams();
  if (kind == "sim") return std::make_unique<SimHostLink>(SimHostConfig::Load(configFile));
  throw std::invalid_argument("unknown host link '" + kind + "': expected manual, sim or pipe");
}

}  // namespace deckhand
