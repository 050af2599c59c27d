#pragma once
// The native ad the host describes as JSON (keys are the field names), read through one settings
// table per record. Absent keys and null keep the defaults; keys that match no field are ignored;
// a value of the wrong kind makes the whole description unreadable (never an exception).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace deckhand {

struct VantorNaviteAdItem {
  std::string adId;
  std::string title;
  std::string desc;
  std::string source;
  std::string icon;
  std::vector<std::string> imgUrlList;
  std::vector<std::string> videoUrlList;
  std::vector<std::string> videoRatio;
  std::string logoUrl;
  std::string clickBtnTxt;
  std::int32_t creativeType = 0;
  std::int32_t interactionType = 0;
};

struct VantorADConfig {
  bool closeBgBtn = false;
  bool isTest = false;
  bool isTextBtn = false;
  std::int32_t closeBtnWidth = 0;
  std::int32_t closeBtnHeight = 0;
  std::int32_t closePosX = 0;
  std::int32_t closePosY = 0;
};

struct VantorIconAd {
  std::int32_t type = 0;
  std::string horizontal;
  std::string vertical;
  std::int32_t horizontal_num = 0;
  std::int32_t vertical_num = 0;
};

struct VantorNaviteAdData {
  static constexpr std::size_t kMaxBytes = 1u << 20;

  std::vector<VantorNaviteAdItem> adList;
  std::int32_t code = 0;
  VantorADConfig config;
  VantorIconAd icon;

  // Nothing when the text is not such a description (`error` says why).
  static std::optional<VantorNaviteAdData> FromJson(std::string_view json, std::string& error);
  // The record written back as JSON, every field (the log lines of the views).
  std::string ToJson() const;
  static std::string ToJson(const VantorADConfig& config);
  static std::string ToJson(const VantorIconAd& icon);
};

}  // namespace deckhand
