/*
 * Keeps one process-wide host link and moves messages through it. Commands are recorded and then
 * transmitted by the concrete link; incoming messages wait in a queue until the system polls the
 * link and hands them to the receiver.
 */
#include "engine/platform/host_link.h"

#include "engine/core/process_reset.h"
#include "engine/core/world.h"

namespace engine {
namespace {
// Built on first use, so it is ready whichever static initializer asks first.
std::unique_ptr<HostLink>& Current() {
  static std::unique_ptr<HostLink> link = std::make_unique<ManualHostLink>();
  return link;
}
}  // namespace

void HostLink::Send(const std::string& command, const std::string& parameter) {
  sent_.Add({command, parameter});
  Transmit(sent_.back());
}

void HostLink::Enqueue(HostMessage message) { queue_.push_back(std::move(message)); }

void HostLink::DeliverQueued() {
  std::deque<HostMessage> batch;
  // Swapping first sends anything the receiver enqueues to the next batch. Without a receiver the
  // batch is discarded.
  batch.swap(queue_);
  for (auto& m : batch) {
    if (receiver) receiver(m);
  }
}

HostLink& Host::Link() { return *Current(); }

void Host::Install(std::unique_ptr<HostLink> link) {
  // The receiver outlives a change of link unless the new one brings its own. Messages still
  // queued on the old link go with it.
  auto receiver = Current() ? Current()->receiver : nullptr;
  Current() = std::move(link);
  if (!Current()->receiver) Current()->receiver = receiver;
}

void Host::Reset() { Current() = std::make_unique<ManualHostLink>(); }

void HostLinkSystem::DeliverMessages() {
  HostLink& link = Host::Link();
  link.Poll();
  link.DeliverQueued();
}

void HostLinkSystem::InstallInto(World& world) {
  static HostLinkSystem system;
  world.AddSystem(&system);
}

namespace {
const ResetRegistration hostReset("Host", [] { Host::Reset(); });
}  // namespace

}  // namespace engine
