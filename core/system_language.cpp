/*
 * Turns the system's locale name into the interface language: one method finds a name, in the
 * environment first and through SDL second, and the other keeps its language part and compares
 * that with "zh".
 */
#include "core/system_language.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

namespace deckhand {

Language SystemLanguage::FromLocale(std::string_view locale) {
  // The language is what comes before the territory, script, codeset or modifier.
  std::string language;
  // "zh-Hant" stops at '-' and leaves "zh"; "C" and an empty name fall through to English.
  for (char c : locale) {
    if (c == '_' || c == '-' || c == '.' || c == '@') break;
    language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return language == "zh" ? Language::Chinese : Language::English;
}

std::string SystemLanguage::CurrentLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  std::string found;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    if (locales[0].language) {
      found = locales[0].language;
      if (locales[0].country) found += std::string("_") + locales[0].country;
    }
    SDL_free(locales);
  }
  return found;
}

}  // namespace deckhand
