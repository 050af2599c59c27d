// The web's host links: the page (its SDK or its simulated host, in JavaScript), or nobody. The
// desktop's simulated host and pipe host have no place in a page.
#include <stdexcept>

#include "app/host_sim/host_links.h"
#include "engine/core/log.h"
#include "engine/platform/page_host_link.h"

namespace deckhand {

std::unique_ptr<engine::HostLink> MakeHostLink(const std::string& kind, const std::string& configFile) {
  if (!configFile.empty()) engine::Log::Warning("--host-config is read by the desktop's simulated host only; ignored");
  if (kind == "manual") return std::make_unique<engine::ManualHostLink>();
  if (kind == "page") return std::make_unique<engine::PageHostLink>();
  throw std::invalid_argument("host link '" + kind + "' is not on the web: expected page or manual");
}

}  // namespace deckhand
