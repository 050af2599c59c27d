/*
 * Puts the sprite for the given language on an Image, which it finds on its own object if none was
 * set.
 */
#include "core/language_image_component.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace deckhand {

void LanguageImageComponent::ChangLanguage(Language language) {
  // The lookup result is kept, so later switches skip the search while the handle holds.
  if (!mImage) mImage = GetComponent<engine::Image>();
  engine::Image* image = mImage.Get();
  if (!image) {
    engine::Log::Warning("LanguageImageComponent on '" + gameObject().name + "' has no Image to show");
    return;
  }
  // Any language other than Chinese gets the English sprite.
  image->sprite = language == Language::Chinese ? ChineseSprite : EnglishSprite;
}

DECKHAND_REGISTER_COMPONENT(LanguageImageComponent, engine::Component,
    Setting("mImage", &LanguageImageComponent::mImage),
    Setting("ChineseSprite", &LanguageImageComponent::ChineseSprite),
    Setting("EnglishSprite", &LanguageImageComponent::EnglishSprite));

}  // namespace deckhand
