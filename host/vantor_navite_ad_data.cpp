#include "host/vantor_navite_ad_data.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <stdexcept>

namespace deckhand {
namespace {

using Json = nlohmann::json;

// Thrown inside the reader only, turned into `error` at the top.
struct Unreadable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

const Json* Field(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

void Read(const Json& o, const char* key, std::string& out) {
  if (const Json* v = Field(o, key)) {
    if (!v->is_string()) throw Unreadable(std::string("\"") + key + "\" must be a text");
    out = v->get<std::string>();
  }
}

void Read(const Json& o, const char* key, bool& out) {
  if (const Json* v = Field(o, key)) {
    if (!v->is_boolean()) throw Unreadable(std::string("\"") + key + "\" must be true or false");
    out = v->get<bool>();
  }
}

void Read(const Json& o, const char* key, std::int32_t& out) {
  if (const Json* v = Field(o, key)) {
    bool fits = v->is_number_unsigned() ? v->get<std::uint64_t>() <= INT32_MAX
                : v->is_number_integer() ? v->get<std::int64_t>() >= INT32_MIN && v->get<std::int64_t>() <= INT32_MAX
                                         : false;
    if (!fits) throw Unreadable(std::string("\"") + key + "\" must be a 32-bit whole number");
    out = static_cast<std::int32_t>(v->get<std::int64_t>());
  }
}

void Read(const Json& o, const char* key, std::vector<std::string>& out) {
  if (const Json* v = Field(o, key)) {
    if (!v->is_array()) throw Unreadable(std::string("\"") + key + "\" must be a list of texts");
    out.clear();
    for (const Json& e : *v) {
      if (e.is_null()) {
        out.emplace_back();
      } else if (e.is_string()) {
        out.push_back(e.get<std::string>());
      } else {
        throw Unreadable(std::string("\"") + key + "\" must be a list of texts");
      }
    }
  }
}

const Json* Object(const Json& o, const char* key) {
  const Json* v = Field(o, key);
  if (v && !v->is_object()) throw Unreadable(std::string("\"") + key + "\" must be an object");
  return v;
}

VantorNaviteAdItem ReadItem(const Json& j) {
  if (!j.is_object()) throw Unreadable("\"adList\" must be a list of objects");
  VantorNaviteAdItem item;
  Read(j, "adId", item.adId);
  Read(j, "title", item.title);
  Read(j, "desc", item.desc);
  Read(j, "source", item.source);
  Read(j, "icon", item.icon);
  Read(j, "imgUrlList", item.imgUrlList);
  Read(j, "videoUrlList", item.videoUrlList);
  Read(j, "videoRatio", item.videoRatio);
  Read(j, "logoUrl", item.logoUrl);
  Read(j, "clickBtnTxt", item.clickBtnTxt);
  Read(j, "creativeType", item.creativeType);
  Read(j, "interactionType", item.interactionType);
  return item;
}

}  // namespace

std::optional<VantorNaviteAdData> VantorNaviteAdData::FromJson(std::string_view json, std::string& error) {
  if (json.size() > kMaxBytes) {
    error = "the description is " + std::to_string(json.size()) + " bytes, over " + std::to_string(kMaxBytes >> 10) + " KB";
    return std::nullopt;
  }
  Json doc = Json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "the description is not a JSON object";
    return std::nullopt;
  }
  try {
    VantorNaviteAdData data;
    if (const Json* list = Field(doc, "adList")) {
      if (!list->is_array()) throw Unreadable("\"adList\" must be a list of objects");
      for (const Json& e : *list) data.adList.push_back(ReadItem(e));
    }
    Read(doc, "code", data.code);
    if (const Json* c = Object(doc, "config")) {
      Read(*c, "closeBgBtn", data.config.closeBgBtn);
      Read(*c, "isTest", data.config.isTest);
      Read(*c, "isTextBtn", data.config.isTextBtn);
      Read(*c, "closeBtnWidth", data.config.closeBtnWidth);
      Read(*c, "closeBtnHeight", data.config.closeBtnHeight);
      Read(*c, "closePosX", data.config.closePosX);
      Read(*c, "closePosY", data.config.closePosY);
    }
    if (const Json* i = Object(doc, "icon")) {
      Read(*i, "type", data.icon.type);
      Read(*i, "horizontal", data.icon.horizontal);
      Read(*i, "vertical", data.icon.vertical);
      Read(*i, "horizontal_num", data.icon.horizontal_num);
      Read(*i, "vertical_num", data.icon.vertical_num);
    }
    return data;
  } catch (const Unreadable& e) {
    error = e.what();
    return std::nullopt;
  }
}

}  // namespace deckhand
