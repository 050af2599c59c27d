#include "engine/core/resources.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/core/bounded_file.h"
#include "engine/core/json_depth.h"
#include "engine/core/object_builder.h"
#include "engine/core/process_reset.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// An installed program finds its data beside itself (<prefix>/bin/deckhand reads
// <prefix>/share/deckhand/assets); one run from its build folder reads the source tree's. A build
// that installs nothing (the web page, whose data is preloaded) has only the second.
std::filesystem::path DefaultAssetsDir() {
#ifdef DECKHAND_ASSETS_FROM_BIN
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const std::filesystem::path installed = (self.parent_path() / DECKHAND_ASSETS_FROM_BIN).lexically_normal();
    if (std::filesystem::is_directory(installed, ec)) return installed;
  }
#endif
  return DECKHAND_ASSETS_DIR;
}

std::filesystem::path& AssetsDirRef() {
  static std::filesystem::path dir = DefaultAssetsDir();
  return dir;
}

std::map<std::string, Json>& Cache() {
  static std::map<std::string, Json> cache;
  return cache;
}

std::vector<std::filesystem::path>& PackageFolderList() {
  static std::vector<std::filesystem::path> folders;
  return folders;
}

std::vector<std::function<void()>>& CacheClearers() {
  static std::vector<std::function<void()>> clearers;
  return clearers;
}

// A data file larger than this is not one the game wrote.
constexpr std::size_t kMaxDataFileBytes = 16u << 20;

std::string ReadWholeFile(const std::filesystem::path& file) {
  std::string error;
  auto bytes = BoundedFile::Read(file, kMaxDataFileBytes, error);
  if (!bytes) throw DataError(file.string() + ": " + error);
  return std::move(*bytes);
}

}  // namespace

const std::filesystem::path& Resources::AssetsDir() { return AssetsDirRef(); }

void Resources::SetAssetsDir(std::filesystem::path dir) {
  AssetsDirRef() = std::move(dir);
  ClearCache();
}

std::optional<std::filesystem::path> Resources::FileFor(const std::string& resource,
                                                        std::initializer_list<const char*> extensions) {
  // Resource paths never climb out of the assets folder.
  if (resource.empty() || resource.find("..") != std::string::npos || resource[0] == '/') return std::nullopt;
  std::string folder = resource.substr(0, resource.find('/'));
  std::string rest = resource.find('/') == std::string::npos ? "" : resource.substr(resource.find('/') + 1);
  std::transform(folder.begin(), folder.end(), folder.begin(), [](unsigned char c) { return std::tolower(c); });
  auto inRoot = [&](const std::filesystem::path& root) -> std::optional<std::filesystem::path> {
    std::filesystem::path base = root / folder;
    if (!rest.empty()) base /= rest;
    for (const char* ext : extensions) {
      std::filesystem::path p = base;
      p += ext;
      std::error_code ec;
      if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
  };
  for (const auto& package : PackageFolderList()) {
    if (auto p = inRoot(package)) return p;
  }
  return inRoot(AssetsDir());
}

void Resources::AddPackageFolder(std::filesystem::path folder) {
  auto& list = PackageFolderList();
  if (std::find(list.begin(), list.end(), folder) != list.end()) return;
  list.insert(list.begin(), std::move(folder));
  // Parsed files stay cached (by file, which does not change); what is cached by resource path
  // may now name another file.
  for (auto& clear : CacheClearers()) clear();
}

void Resources::RemovePackageFolder(const std::filesystem::path& folder) {
  auto& list = PackageFolderList();
  list.erase(std::remove(list.begin(), list.end(), folder), list.end());
  // Parsed files of the folder go too: a later copy at the same place may differ.
  const std::string prefix = folder.string() + "/";
  for (auto it = Cache().begin(); it != Cache().end();) {
    it = it->first.rfind(prefix, 0) == 0 ? Cache().erase(it) : std::next(it);
  }
  for (auto& clear : CacheClearers()) clear();
}

const std::vector<std::filesystem::path>& Resources::PackageFolders() { return PackageFolderList(); }

Resources::CacheRegistration::CacheRegistration(std::function<void()> clear) {
  CacheClearers().push_back(std::move(clear));
}

std::string Resources::ShownName(const std::filesystem::path& file) {
  for (const auto& package : PackageFolderList()) {
    auto rel = file.lexically_relative(package);
    if (!rel.empty() && *rel.begin() != "..") return (package / rel).string();
  }
  return file.lexically_relative(AssetsDir().parent_path()).string();
}

bool Resources::Exists(const std::string& resource) { return FileFor(resource, {".json"}).has_value(); }

const Json& Resources::LoadJsonFile(const std::filesystem::path& file) {
  std::string key = file.string();
  auto it = Cache().find(key);
  if (it != Cache().end()) return it->second;
  std::string text = ReadWholeFile(file);
  return Cache().emplace(key, ParseJson(text, key)).first->second;
}

namespace {

// "line L, column C" of a byte offset, counting columns in characters from 1 as an editor does.
std::string PlaceOf(const std::string& text, size_t at) {
  at = std::min(at, text.size());
  size_t line = 1, column = 1;
  for (size_t i = 0; i < at; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++line;
      column = 1;
    } else if ((c & 0xC0) != 0x80) {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

Json Resources::ParseJson(const std::string& text, const std::string& name) {
  if (const size_t deep = FindJsonTooDeep(text); deep != std::string::npos) {
    throw DataError(name + ": " + JsonTooDeepReason() + " at " + PlaceOf(text, deep));
  }
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    // The parser counts the bytes read, the failing one included; an editor counts characters.
    const size_t at = e.byte > 0 ? e.byte - 1 : 0;
    // The parser's own text names a position of its own (counted differently): keep its reason only.
    std::string why = e.what();
    const size_t columnWord = why.find("column ");
    const size_t reason = columnWord == std::string::npos ? std::string::npos : why.find(": ", columnWord);
    if (reason != std::string::npos) why = why.substr(reason + 2);
    throw DataError(name + ": syntax error at " + PlaceOf(text, at) + ": " + why);
  } catch (const Json::exception& e) {
    // Any other refusal of the parser (a number beyond the range of a double: "1e400") names the
    // text it refused in quotes but no place: find that text.
    std::string why = e.what();
    if (const size_t close = why.find("] "); why.rfind("[json.exception.", 0) == 0 && close != std::string::npos) {
      why = why.substr(close + 2);
    }
    std::string place;
    const size_t open = why.find('\'');
    const size_t close = open == std::string::npos ? std::string::npos : why.find('\'', open + 1);
    if (close != std::string::npos && close > open + 1) {
      const size_t at = text.find(why.substr(open + 1, close - open - 1));
      if (at != std::string::npos) place = " at " + PlaceOf(text, at);
    }
    throw DataError(name + ": unreadable value" + place + ": " + why);
  }
}

void Resources::ClearCache() { Cache().clear(); }

namespace {
const ResetRegistration packageFoldersReset("Resources package folders", [] { PackageFolderList().clear(); });
}  // namespace

GameObject* Resources::Instantiate(const std::string& resource, Transform* parent) {
  GameObject* root = ObjectBuilder::BuildTemplate(resource, parent);
  World::Instance().Activate(root);
  return root;
}

GameObject* Resources::InstantiateDefinition(const Json& def, const std::string& shownName, Transform* parent) {
  GameObject* root = ObjectBuilder::BuildDefinition(def, shownName, parent);
  World::Instance().Activate(root);
  return root;
}

void Resources::Check(const std::string& resource) {
  GameObject* root = ObjectBuilder::BuildTemplate(resource, nullptr);
  World::Instance().DestroyImmediate(root);
}

void Resources::CheckDefinition(const Json& def, const std::string& shownName) {
  GameObject* root = ObjectBuilder::BuildDefinition(def, shownName, nullptr);
  World::Instance().DestroyImmediate(root);
}

std::vector<std::filesystem::path> Resources::AllDataFiles() {
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  for (auto& entry : std::filesystem::recursive_directory_iterator(AssetsDir(), ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") out.push_back(entry.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace engine
