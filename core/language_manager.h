#pragma once
// LanguageManager: holds the interface language for the whole run and, after every scene load,
// switches every localized text and image to it. Placed in the start scene; the first one lives
// across scene loads and any later one removes itself.
#include <string>

#include "core/system_language.h"
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace deckhand {

class LanguageManager : public engine::Component {
 public:
  static inline Language mLanguage = Language::English;
  static inline bool isLoad = false;

  Language initLanguage = Language::Chinese;  // kept for the data; the system language decides
  // The line over the game when the phone is held upright (the game keeps its landscape picture).
  std::string turnPhoneNote = "Turn your phone sideways to play";
  std::string turnPhoneNoteChinese = "请把手机横过来玩";

  // "en" or "zh" (the program's --lang) wins over the system language when the manager starts;
  // "" goes back to the system language. Anything else is refused with a warning.
  static bool SetOverride(const std::string& code);
  // Back to the state before any manager existed (tests, a relaunch in-process).
  static void Reset();

  void Awake() override;
  // Shows every localized image and text, active or not, in `mLanguage`.
  void ChangLanguge();
};

}  // namespace deckhand
