#pragma once
// The frame's error boundary. A fault thrown out of a component hook (Awake, OnEnable, Start,
// FixedUpdate, Update, LateUpdate, OnDisable, OnDestroy), a delayed call, a routine, a pointer
// event (a button's click), a trigger or collision handler or a host message stops that one call:
// it is logged as an error and the frame goes on with everything else.
//
// The line names what was running and the message:
//   "Update of HookMovement on 'Boat/Hook' stopped by an exception: <what>"
// A fault that repeats (a broken Update throws every frame) is logged once: an identical line
// is written only the first time in a run (World::Reset starts the count again).
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Component;

// Inside a catch block: logs "<where> stopped by an exception: <what>" for the exception being
// handled, unless that very line was logged before.
void ReportCurrentException(std::string_view where);
// "<hook> of <Type> on '<object path>'".
std::string HookSite(const Component& c, std::string_view hook);
// Forgets the lines logged so far (World::Reset).
void ForgetReportedExceptions();

// Runs `fn`; an exception leaving it is reported as from `where()`, built only then, and goes no
// further. True when `fn` returned normally.
template <typename F, typename Where>
bool CallGuarded(F&& fn, Where&& where) noexcept {
  try {
    fn();
    return true;
  } catch (...) {
    try {
      ReportCurrentException(where());
    } catch (...) {
      // Out of memory while describing the fault: nothing better to do than go on.
    }
    return false;
  }
}

// Runs `fn` as the hook `hook` of `c` (a string literal: "Update", "click" ...).
template <typename F>
bool CallHook(const Component& c, const char* hook, F&& fn) noexcept {
  return CallGuarded(std::forward<F>(fn), [&] { return HookSite(c, hook); });
}

}  // namespace engine
