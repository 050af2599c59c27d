#pragma once
// The interface language and how the system's language maps onto it: any Chinese locale
// (zh, zh_CN, zh_TW, zh_HK, zh-Hans, zh-Hant ...) gives Chinese, everything else English.
#include <string>
#include <string_view>

#include "engine/core/setting_codecs.h"

namespace deckhand {

enum class Language { English = 0, Chinese = 1 };

class SystemLanguage {
 public:
  // A locale name as the system spells it: "zh_TW.UTF-8", "zh-Hans", "ja_JP", "C".
  static Language FromLocale(std::string_view locale);
  // The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty; otherwise the platform's
  // first preferred locale (phones have no such variables); empty when nothing is known.
  static std::string CurrentLocale();
  static Language Detect() { return FromLocale(CurrentLocale()); }
};

}  // namespace deckhand

template <>
struct engine::EnumNames<deckhand::Language> {
  static constexpr std::pair<deckhand::Language, const char*> values[] = {
      {deckhand::Language::English, "English"}, {deckhand::Language::Chinese, "Chinese"}};
};
