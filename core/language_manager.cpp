/*
 * Chooses the interface language once, when the first manager awakes, and pushes it to every
 * localized image and text after each scene load. An override given to SetOverride is read only in
 * Awake, so it has to be set before the manager awakes. The chosen language is static state shared
 * by the whole run, until Reset clears it for a new one.
 */
#include "core/language_manager.h"

#include <optional>

#include "core/language_image_component.h"
#include "core/language_text_component.h"
#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/registry.h"
#include "engine/core/scene_manager.h"
#include "engine/render/renderer.h"
#include "engine/core/world.h"

namespace deckhand {
namespace {
std::optional<Language>& Override() {
  static std::optional<Language> language;
  return language;
}
}  // namespace

bool LanguageManager::SetOverride(const std::string& code) {
  if (code.empty()) {
    Override().reset();
  } else if (code == "en") {
    Override() = Language::English;
  } else if (code == "zh") {
    Override() = Language::Chinese;
  } else {
    engine::Log::Warning("language '" + code + "' is not one of en, zh; the system language is used");
    return false;
  }
  return true;
}

void LanguageManager::Reset() {
  mLanguage = Language::English;
  // Without this, the first manager after a relaunch would take itself for a duplicate and destroy
  // its object.
  isLoad = false;
  Override().reset();
}

void LanguageManager::Awake() {
  if (isLoad) {
    engine::World::Instance().Destroy(&gameObject());
    return;
  }
  isLoad = true;
  engine::World::Instance().DontDestroyOnLoad(&gameObject());
  mLanguage = Override() ? *Override() : SystemLanguage::Detect();
  // Each load needs a new pass, because the new scene brings components that have not been
  // switched yet.
  engine::SceneManager::sceneLoaded().Connect(*this, [this](const engine::Scene&) { ChangLanguge(); });
  // Set here too, so that the note is right without waiting for a scene load.
  engine::Renderer::Instance().SetLetterboxNote(mLanguage == Language::Chinese ? turnPhoneNoteChinese : turnPhoneNote);
}

void LanguageManager::ChangLanguge() {
  engine::Log::Info(std::string("=======================") + engine::EnumName(mLanguage));
  engine::World& world = engine::World::Instance();
  // The true argument includes inactive objects, so a panel opened later already shows the right
  // language.
  for (LanguageImageComponent* image : world.FindObjectsOfType<LanguageImageComponent>(true)) {
    image->ChangLanguage(mLanguage);
  }
  for (LanguageTextComponent* text : world.FindObjectsOfType<LanguageTextComponent>(true)) {
    text->ChangLanguage(mLanguage);
  }
  engine::Renderer::Instance().SetLetterboxNote(mLanguage == Language::Chinese ? turnPhoneNoteChinese : turnPhoneNote);
}

DECKHAND_REGISTER_COMPONENT(LanguageManager, engine::Component, Setting("initLanguage", &LanguageManager::initLanguage),
                            Setting("turnPhoneNote", &LanguageManager::turnPhoneNote)
                                .Note("the line over the game on a phone held upright"),
                            Setting("turnPhoneNoteChinese", &LanguageManager::turnPhoneNoteChinese)
                                .Note("the same in Chinese"));

namespace {
const engine::ResetRegistration languageManagerReset("LanguageManager", [] { LanguageManager::Reset(); });
}  // namespace

}  // namespace deckhand
