/*
 * Shows the Chinese or English string on a Text, turning its line-break marks into real breaks.
 * OnEnable widens the short captions first, then applies the manager's current language.
 */
#include "core/language_text_component.h"

#include "core/language_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace deckhand {
namespace {
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search resumes behind the inserted text, so a replacement is never scanned again.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}
}  // namespace

void LanguageTextComponent::OnEnable() {
  for (size_t i = 0; i < TextArr.size() && i < TextArr2.size(); ++i) {
    // The change is made in place and survives repeated enabling: "加载" becomes "加载中", which is not
    // in TextArr and so stays.
    if (ChineseText == TextArr[i]) ChineseText = TextArr2[i];
  }
  // Covers objects created after the manager's pass over the scene.
  ChangLanguage(LanguageManager::mLanguage);
}

void LanguageTextComponent::ChangLanguage(Language language) {
  if (!mText) mText = GetComponent<engine::Text>();
  engine::Text* text = mText.Get();
  if (!text) {
    engine::Log::Warning("LanguageTextComponent on '" + gameObject().name + "' has no Text to show");
    return;
  }
  text->text = WithLineBreaks(language == Language::Chinese ? ChineseText : EnglishText);
}

std::string LanguageTextComponent::WithLineBreaks(std::string text) {
  ReplaceAll(text, "\\n", "\n");
  ReplaceAll(text, "*", "\n");
  return text;
}

DECKHAND_REGISTER_COMPONENT(LanguageTextComponent, engine::Component,
    Setting("mText", &LanguageTextComponent::mText),
    Setting("ChineseText", &LanguageTextComponent::ChineseText),
    Setting("EnglishText", &LanguageTextComponent::EnglishText));

}  // namespace deckhand
