#pragma once
// LanguageImageComponent: an image with a Chinese and an English picture, switched by the
// LanguageManager after each scene load.
#include "core/system_language.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

namespace deckhand {

class LanguageImageComponent : public engine::Component {
 public:
  engine::Handle<engine::Image> mImage;  // the Image on this object when not set
  engine::Sprite ChineseSprite;
  engine::Sprite EnglishSprite;

  void ChangLanguage(Language language);
};

}  // namespace deckhand
