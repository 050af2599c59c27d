#pragma once
// The simulated host's settings: the built-in ones from assets/host/, overridden by a JSON file
// (`--host-config`):
//   { "channel": { ...the record as the host sends it... } or "raw text to send",
//     "video": "watch" | "skip" | "none" | "player",   "videoSeconds": 5,
//     "pictures": { "1": "file.png" },   "privacyText": "...",   "packages": ["a", "b"],
//     "nativeAds": true,   "operations": { "1": "Random props", "2": "Lucky bag rain" } }
// With "nativeAds" the host answers the game's native ad requests with the samples of
// assets/host/native_ads.json in turn (the N key sends the next one in any case).
// "operations" answers the scene-entry request of a scene (1 the menu, 2 the boat, 3 the fish
// table) with that operation, as the host would: "Lucky bag rain" starts the lucky-bag rain and
// "Random props" the lucky bag.
// Picture files and local package files are relative to the config file's folder. Unknown keys and wrong kinds are data
// faults: Load throws engine::DataError naming the file and the key.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace deckhand {

struct SimHostConfig {
  enum class Video {
    Player,  // countdown; the player may close early (fail); at the end the reward is paid
    Watch,   // ends by itself after videoSeconds, rewarded
    Skip,    // ends by itself after videoSeconds, not rewarded
    None,    // never answered
  };

  std::string channel;  // the "callChannel" payload
  Video video = Video::Player;
  float videoSeconds = 5;
  std::map<int, std::filesystem::path> pictures;
  std::string privacyText;
  std::vector<std::string> packages;
  bool nativeAds = false;

  // A sample native ad: the description to send, "{pictures}" standing for the picture server.
  struct NativeAdSample {
    bool icon = false;  // for the icon view ("callIconNaviteData"), else the full one
    std::string description;
  };
  std::vector<NativeAdSample> nativeAdSamples;
  std::map<std::string, std::string> operations;  // scene number ("1".."3") to the operation sent

  // The built-in settings, then `file` over them (none when empty).
  static SimHostConfig Load(const std::string& file);
  static const char* VideoName(Video v);
};

}  // namespace deckhand
