/*
 * Gives data faults their location, resolves reference paths once a tree is built, and turns JSON
 * values into colours and message text. The reader keeps objectPath and settingName current, and
 * Fail puts them before its message. References are queued while reading; SetRoots must come
 * before ResolveAll, which looks each one up and hands the target to its callback.
 */
#include "engine/core/load_context.h"

#include "engine/core/game_object.h"
#include "engine/core/setting_codecs.h"

namespace engine {

std::string LoadContext::Where() const {
  std::string w = file_;
  if (!objectPath.empty()) w += ": object '" + objectPath + "'";
  if (!settingName.empty()) w += ": setting '" + settingName + "'";
  return w;
}

void LoadContext::Fail(const std::string& what) const { throw DataError(Where() + ": " + what); }

void LoadContext::DeferReference(const std::string& path, std::function<void(GameObject*, const LoadContext&)> apply) {
  if (path.empty()) return;
  // The current names are kept with the path, because the reader has moved on by the time it is
  // resolved.
  pending_.push_back({path, objectPath, settingName, std::move(apply)});
}

GameObject* LoadContext::Resolve(const std::string& path) const {
  if (!isScene_) {
    if (roots_.empty()) return nullptr;
    Transform* t = roots_[0]->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }
  // "Boat/Hook/Tip" gives the root name "Boat" and the rest "Hook/Tip"; without a slash the rest
  // is empty.
  size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
  for (GameObject* root : roots_) {
    // Top-level objects may share a name, so a miss under one goes on to the next.
    if (root->name != first) continue;
    if (Transform* t = root->transform().Find(rest)) return &t->gameObject();
  }
  return nullptr;
}

void LoadContext::ResolveAll() {
  auto list = std::move(pending_);
  pending_.clear();
  for (auto& p : list) {
    // Restores the place where the reference was read, so that a fault here or in the callback
    // names that setting.
    objectPath = p.objectPath;
    settingName = p.settingName;
    GameObject* target = Resolve(p.path);
    if (!target) Fail("no object at path '" + p.path + "'");
    p.apply(target, *this);
  }
  objectPath.clear();
  settingName.clear();
}

namespace {

constexpr std::size_t kExcerptBytes = 80;

// Cut on a character boundary: the dump is UTF-8, and a cut sequence would be no text.
std::string Excerpt(std::string text) {
  // Bytes of the form 10xxxxxx continue a character. With a two-byte character at bytes 79 and 80,
  // the cut moves from 80 back to 79 and drops it whole.
  if (text.size() <= kExcerptBytes) return text;
  std::size_t cut = kExcerptBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.resize(cut);
  return text + "...";
}

}  // namespace

std::string JsonExcerpt(const Json& j) {
  if (j.is_array()) return "a list";
  if (j.is_object()) return "an object";
  // Invalid UTF-8 is replaced; the default handler would throw and hide the fault being described.
  return Excerpt(j.dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::string JsonKindName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return std::string("the flag ") + (j.get<bool>() ? "true" : "false");
    case Json::value_t::string: return "the text " + JsonExcerpt(j);
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "the number " + JsonExcerpt(j);
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    default: return "an unknown value";
  }
}

Color ReadColor(const Json& j, LoadContext& ctx) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    // Reads two digits from index i: "8f" is 143, giving 143 / 255, about 0.56. The callers check
    // the length first, so s[k] stays in range.
    auto hex = [&](size_t i) -> float {
      unsigned v = 0;
      for (size_t k = i; k < i + 2; ++k) {
        char c = s[k];
        v <<= 4;
        if (c >= '0' && c <= '9') v |= unsigned(c - '0');
        else if (c >= 'a' && c <= 'f') v |= unsigned(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') v |= unsigned(c - 'A' + 10);
        else ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + JsonExcerpt(j));
      }
      return float(v) / 255.0f;
    };
    if (s.size() == 7 && s[0] == '#') return {hex(1), hex(3), hex(5), 1};
    if (s.size() == 9 && s[0] == '#') return {hex(1), hex(3), hex(5), hex(7)};
    ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + JsonExcerpt(j));
  }
  auto a = ReadFloats<4>(j, ctx, 3, "a colour [r, g, b, a] or \"#rrggbb\"");
  // Three entries leave the colour opaque.
  return {a[0], a[1], a[2], j.size() > 3 ? a[3] : 1.0f};
}

}  // namespace engine
