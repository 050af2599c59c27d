#pragma once
// LanguageTextComponent: a text element with a Chinese and an English variant. A few short
// Chinese captions are widened first (the table below). In either variant a backslash followed
// by "n", and every "*", is a line break, so data files can keep each text on one line.
#include <string>
#include <vector>

#include "core/system_language.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace deckhand {

class LanguageTextComponent : public engine::Component {
 public:
  engine::Handle<engine::Text> mText;  // the Text on this object when not set
  std::string ChineseText;
  std::string EnglishText;
  // A ChineseText equal to TextArr[i] becomes TextArr2[i].
  std::vector<std::string> TextArr = {"对", "不", "加载", "戏", "附件", "范围"};
  std::vector<std::string> TextArr2 = {"确定", "取消", "加载中", "开始", "配件", "开始射击"};

  void OnEnable() override;
  void ChangLanguage(Language language);

  static std::string WithLineBreaks(std::string text);
};

}  // namespace deckhand
