#include "host/package_opening.h"

#include "core/language_manager.h"
#include "core/language_text_component.h"
#include "engine/core/log.h"
#include "engine/packages/package_content.h"

namespace deckhand {

void ShowPackageFailure(engine::Text* text) {
  if (!text) return;
  constexpr const char* kChinese = "资源包无法打开";
  constexpr const char* kEnglish = "A content package could not be opened";
  // A localized line would put its own text back at the next change of language.
  if (auto* localized = text->gameObject().GetComponent<LanguageTextComponent>()) {
    localized->ChineseText = kChinese;
    localized->EnglishText = kEnglish;
  }
  text->text = LanguageManager::mLanguage == Language::Chinese ? kChinese : kEnglish;
}

bool PackageOpening::Fail(std::string line) {
  error_ = std::move(line);
  engine::Log::Error(error_);
  done_ = true;
  return true;
}

bool PackageOpening::Step() {
  if (done_) return true;
  engine::PackageCache& cache = engine::PackageCache::Instance();
  if (!request_) {
    if (!cache.ready()) return false;
    request_ = cache.Request(path_, kPackageVersion);
  }
  if (!opened_) {
    if (!request_->isDone()) return false;
    if (!request_->error().empty()) return Fail(request_->error());
    request_->Open();
    opened_ = true;
    files_ = engine::PackageDataFiles(request_->folder());
    return false;
  }
  // A package is outside input: a fault refuses it here, with its own line, rather than end the
  // game when its scene loads.
  if (checked_ < files_.size()) {
    if (std::string fault = engine::CheckPackageFile(request_->folder(), files_[checked_++]); !fault.empty()) {
      request_->Withdraw();
      return Fail("package '" + path_.substr(0, 200) + "' refused: " + fault);
    }
    return false;
  }
  done_ = true;
  return true;
}

float PackageOpening::progress() const {
  if (done_) return 1;
  if (!opened_) return 0;
  return files_.empty() ? 1 : 0.5f + 0.5f * static_cast<float>(checked_) / static_cast<float>(files_.size());
}

}  // namespace deckhand
