/*
 * Builds the simulated host's settings in layers: Load fills a fresh SimHostConfig from the
 * built-in files under the assets folder, then Apply lays the user's file over it, key by key. The
 * checks are strict: an unknown key, a wrong type or a value out of range throws DataError naming
 * the file. Since the config is local to Load until it returns, a fault halfway through never
 * hands out a half-filled one.
 */
#include "app/host_sim/sim_host_config.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/core/bounded_file.h"
#include "engine/core/data_error.h"
#include "engine/core/resources.h"

namespace deckhand {
namespace {

using Json = nlohmann::json;

// The simulated host's settings are a few kilobytes; a larger file is not one.
constexpr std::size_t kMaxConfigBytes = 1u << 20;

// `what` names where the path came from ("--host-config"), for the message.
std::string ReadText(const std::filesystem::path& file, const std::string& what = "") {
  std::string error;
  auto text = engine::BoundedFile::Read(file, kMaxConfigBytes, error);
  if (!text) throw engine::DataError((what.empty() ? "" : what + " ") + file.string() + ": " + error);
  // The move is needed: *text is a part of the optional, not a local variable, so a plain return
  // would copy the whole text.
  return std::move(*text);
}

Json ReadJson(const std::filesystem::path& file, const std::string& what = "") {
  return engine::Resources::ParseJson(ReadText(file, what), file.string());
}

std::filesystem::path BuiltIn(const char* name) { return engine::Resources::AssetsDir() / "host" / name; }

[[noreturn]] void Fail(const std::string& file, const std::string& key, const std::string& why) {
  throw engine::DataError(file + ": \"" + key + "\" " + why);
}

// Changes `c` in place and leaves settings without a key in `j` as they were, so the defaults must
// already be there. Relative picture and package paths are resolved against the folder of `file`.
void Apply(const Json& j, const std::filesystem::path& file, SimHostConfig& c) {
  const std::string name = file.string();
  if (!j.is_object()) throw engine::DataError(name + ": the simulated host's settings are a JSON object");
  for (auto& [key, value] : j.items()) {
    if (key == "comment") continue;  // as in every data file
    if (key == "channel") {
      // An object is serialized to the same text form Load makes from the built-in record; a
      // string is sent exactly as written, with no check that it is JSON.
      if (value.is_object()) c.channel = value.dump();
      else if (value.is_string()) c.channel = value.get<std::string>();
      else Fail(name, key, "must be the channel record (an object) or the text to send");
    } else if (key == "video") {
      // A value that isn't a string becomes "", which matches none of the names and so ends in the
      // same Fail as a misspelled one.
      std::string v = value.is_string() ? value.get<std::string>() : "";
      if (v == "watch") c.video = SimHostConfig::Video::Watch;
      else if (v == "skip") c.video = SimHostConfig::Video::Skip;
      else if (v == "none") c.video = SimHostConfig::Video::None;
      else if (v == "player") c.video = SimHostConfig::Video::Player;
      else Fail(name, key, "must be \"watch\", \"skip\", \"none\" or \"player\"");
    } else if (key == "videoSeconds") {
      // The type is tested first because get<double> on a non-number would throw the JSON
      // library's own error, without the file and key. Both 0 and 600 are allowed.
      if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 600) {
        Fail(name, key, "must be a number of seconds from 0 to 600");
      }
      c.videoSeconds = value.get<float>();
    } else if (key == "pictures") {
      if (!value.is_object()) Fail(name, key, "must map slot numbers to picture files");
      for (auto& [slotText, path] : value.items()) {
        int slot = 0;
        auto [end, ec] = std::from_chars(slotText.data(), slotText.data() + slotText.size(), slot);
        // The whole text must be the number: "2a" parses as 2 but stops before the end, "0" and
        // "-1" fall below 1, and an overflowing number sets `ec`.
        if (ec != std::errc() || end != slotText.data() + slotText.size() || slot < 1) {
          Fail(name, key, "has the slot '" + slotText + "', which is not a number from 1");
        }
        if (!path.is_string()) Fail(name, key, "slot " + slotText + " must name a file");
        std::filesystem::path p = path.get<std::string>();
        c.pictures[slot] = p.is_absolute() ? p : file.parent_path() / p;
      }
    } else if (key == "privacyText") {
      if (!value.is_string()) Fail(name, key, "must be a text");
      c.privacyText = value.get<std::string>();
    } else if (key == "packages") {
      if (!value.is_array()) Fail(name, key, "must be a list of texts");
      // The list replaces the one in `c` instead of adding to it, so [] leaves no packages.
      c.packages.clear();
      for (const Json& p : value) {
        if (!p.is_string()) Fail(name, key, "must be a list of texts");
        // A local package file is named relative to this file, like a picture; URLs and empty
        // paths go to the game as written.
        std::string path = p.get<std::string>();
        if (!path.empty() && path.find("://") == std::string::npos && !std::filesystem::path(path).is_absolute()) {
          // With the settings in /data/cfg/host.json, "../a.zip" becomes "/data/a.zip". Making it
          // absolute now keeps it valid if the working directory changes later.
          path = std::filesystem::absolute(file.parent_path() / path).lexically_normal().string();
        }
        c.packages.push_back(std::move(path));
      }
    } else if (key == "nativeAds") {
      if (!value.is_boolean()) Fail(name, key, "must be true or false");
      c.nativeAds = value.get<bool>();
    } else if (key == "operations") {
      if (!value.is_object()) Fail(name, key, "must map scene numbers (1 to 3) to operations");
      c.operations.clear();
      for (auto& [scene, operation] : value.items()) {
        // Keys are compared as text, so "01" is refused too.
        if (scene != "1" && scene != "2" && scene != "3") {
          Fail(name, key, "has the scene '" + scene + "'; the scenes that ask are 1, 2 and 3");
        }
        if (!operation.is_string()) Fail(name, key, "scene " + scene + " must name an operation (a text)");
        c.operations[scene] = operation.get<std::string>();
      }
    } else {
      // Unknown keys are errors, so a misspelled setting stops the load instead of silently
      // keeping its default. A new setting needs its own branch above and its name in this
      // message.
      Fail(name, key,
           "is not a setting (channel, video, videoSeconds, pictures, privacyText, packages, nativeAds, operations)");
    }
  }
}

void ReadNativeAdSamples(SimHostConfig& c) {
  const std::filesystem::path file = BuiltIn("native_ads.json");
  const std::string name = file.string();
  Json j = ReadJson(file);
  if (!j.is_object() || !j.contains("ads") || !j["ads"].is_array()) {
    throw engine::DataError(name + ": expected an object with \"ads\", a list");
  }
  for (const Json& entry : j["ads"]) {
    // The order matters: on a const Json, operator[] may only be used with a key that exists, so
    // each `contains` has to come before the access.
    if (!entry.is_object() || !entry.contains("ad") || !entry["ad"].is_object() || !entry.contains("view") ||
        (entry["view"] != "full" && entry["view"] != "icon")) {
      throw engine::DataError(name + ": each of \"ads\" needs \"view\" (\"full\" or \"icon\") and \"ad\" (an object)");
    }
    // The check above leaves just two views, so the flag is true for "icon" and false for "full".
    // Samples keep the order of the file.
    c.nativeAdSamples.push_back({entry["view"] == "icon", entry["ad"].dump()});
  }
}

}  // namespace

SimHostConfig SimHostConfig::Load(const std::string& file) {
  SimHostConfig c;
  // The built-in files are read even when the user's file overrides them, so a fault in one of
  // them fails every load.
  Json channel = ReadJson(BuiltIn("channel.json"));
  if (!channel.is_object()) throw engine::DataError(BuiltIn("channel.json").string() + ": expected the channel record");
  c.channel = channel.dump();
  // The line ends an editor leaves at the end of the file are cut below: "Text\r\n" becomes
  // "Text". A privacyText from the user's file comes later and is kept as written.
  c.privacyText = ReadText(BuiltIn("privacy.txt"));
  while (!c.privacyText.empty() && (c.privacyText.back() == '\n' || c.privacyText.back() == '\r')) c.privacyText.pop_back();
  ReadNativeAdSamples(c);
  // This has to come last, or the built-in values would overwrite the user's.
  if (!file.empty()) Apply(ReadJson(file, "--host-config"), file, c);
  return c;
}

// Gives back the same words Apply accepts for "video". The "?" is reached only by a value outside
// the listed cases.
const char* SimHostConfig::VideoName(Video v) {
  switch (v) {
    case Video::Player: return "player";
    case Video::Watch: return "watch";
    case Video::Skip: return "skip";
    case Video::None: return "none";
  }
  return "?";
}

}  // namespace deckhand
