/*
 * Carries commands to JavaScript through the Module object and takes messages back through
 * exported C functions. Those functions have no object of their own, so they reach the link
 * through one file-level pointer and do nothing while it is null. Incoming text passes the size
 * and per-frame limits before it is queued for delivery, and Poll opens a new frame's allowance.
 */
#include <emscripten/emscripten.h>

#include "engine/core/log.h"
#include "engine/platform/page_host_link.h"
#include "engine/platform/pipe_host_link.h"

namespace engine {
namespace {

PageHostLink* current = nullptr;

std::string Excerpt(std::string_view text) {
  constexpr std::size_t kShown = 80;
  return std::string(text.substr(0, kShown)) + (text.size() > kShown ? "..." : "");
}

}  // namespace

PageHostLink::PageHostLink() {
  current = this;
  EM_ASM({ if (Module.deckhandHostAttached) Module.deckhandHostAttached(); });
}

PageHostLink::~PageHostLink() {
  // A newer link may have registered itself before this one is destroyed; its pointer must then
  // stay.
  if (current == this) current = nullptr;
}

void PageHostLink::Transmit(const HostCommand& command) {
  EM_ASM({ Module.deckhandCommand(UTF8ToString($0, $1), UTF8ToString($2, $3)); }, command.command.data(),
         command.command.size(), command.parameter.data(), command.parameter.size());
}

void PageHostLink::Refuse(const std::string& why) { Log::Warning("host page: message refused: " + why); }

void PageHostLink::TakeMessage(std::string_view method, std::string_view text) {
  if (method.empty()) return Refuse("no method name");
  if (text.size() > kMaxMessageBytes) {
    return Refuse("'" + Excerpt(method) + "' carries " + std::to_string(text.size()) + " bytes (at most " +
                  std::to_string(kMaxMessageBytes >> 20) + " MB)");
  }
  const std::size_t size = method.size() + text.size();
  // The name counts towards the byte limit too. Both counters cover accepted messages only, so a
  // dropped one uses up no allowance.
  if (queuedThisFrame_ >= kMaxIncomingMessages || bytesThisFrame_ + size > kMaxIncomingBytes) {
    // Only the first drop of a frame is logged here; EndDrops gives the total at the next Poll.
    if (dropped_++ == 0) Log::Warning("host page: too many messages before the next frame; dropping the rest");
    return;
  }
  ++queuedThisFrame_;
  bytesThisFrame_ += size;
  Enqueue({std::string(method), std::string(text)});
}

void PageHostLink::TakeLine(std::string_view line) {
  if (line.size() > kMaxMessageBytes) {
    return Refuse("a line of " + std::to_string(line.size()) + " bytes (at most " + std::to_string(kMaxMessageBytes >> 20) +
                  " MB)");
  }
  // The line feed goes first, so that a "\r\n" ending loses both characters. DecodeLine does not
  // strip a line feed itself.
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  HostMessage message;
  std::string error;
  if (!PipeHostLink::DecodeLine(line, message, error)) return Refuse(error + ": '" + Excerpt(line) + "'");
  // Going through TakeMessage puts lines and plain messages under the same counters.
  TakeMessage(message.method, message.payload);
}

void PageHostLink::EndDrops() {
  if (dropped_ > 0) Log::Warning("host page: " + std::to_string(dropped_) + " messages dropped");
  dropped_ = 0;
}

void PageHostLink::Poll() {
  EndDrops();
  queuedThisFrame_ = 0;
  bytesThisFrame_ = 0;
}

}  // namespace engine

// The page's way in (engine/platform/web/page_host.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE void deckhand_page_message(const char* method, std::size_t methodBytes, const char* text,
                                                std::size_t textBytes) {
  // Lengths come with the pointers, so the bytes need no terminator and may contain NULs;
  // TakeMessage copies them into strings before it queues them.
  if (engine::current) engine::current->TakeMessage({method, methodBytes}, {text, textBytes});
}

EMSCRIPTEN_KEEPALIVE void deckhand_page_line(const char* line, std::size_t bytes) {
  if (engine::current) engine::current->TakeLine({line, bytes});
}

EMSCRIPTEN_KEEPALIVE void deckhand_page_refused(const char* why) {
  if (engine::current) engine::current->Refuse(why);
}

}  // extern "C"
