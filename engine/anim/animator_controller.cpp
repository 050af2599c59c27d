/*
 * Turns controller JSON into read-only controllers that animators share. Load finds the file and
 * caches the result by resource path, while FromJson does the parsing: clips first, then the
 * states, whose clip names become indexes. Everything is checked during reading, and a fault
 * throws at once with its place in the file, so the playing code can index clips and sample tracks
 * without checking again.
 */
#include "engine/anim/animator_controller.h"

#include <map>
#include <set>

#include "engine/core/resources.h"

namespace engine {
namespace {

// Where a fault lies, for the one message: "file: clip 'Walk': position key 2".
class ClipReader {
 public:
  ClipReader(std::string file) : file_(std::move(file)) {}

  // Joins file, place and fault with ": ". An empty place is left out, which serves faults of the
  // whole file. Since it never returns, the checks that call it need no else branch.
  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw DataError(file_ + (where.empty() ? "" : ": " + where) + ": " + what);
  }
  const std::string& file() const { return file_; }

  float Number(const Json& j, const std::string& where, const char* field) const {
    if (!j.is_number()) Fail(where, std::string("expected a number for '") + field + "', got " + JsonKindName(j));
    float v = j.get<float>();
    // Checked after the conversion to float, so a number that is finite in the JSON but overflows
    // to infinity as a float is refused as well.
    if (!std::isfinite(v)) Fail(where, std::string("'") + field + "' is not a finite number");
    return v;
  }

  // Only declared here; the Vec3, float and Color versions follow the class. They must stay ahead
  // of ReadClip, whose Track calls instantiate them.
  template <typename T>
  T Value(const Json& j, const std::string& where) const;

  template <typename T>
  AnimationTrack<T> Track(const Json& j, const std::string& clipWhere, const char* trackName) const {
    std::string trackWhere = clipWhere + ": " + trackName;
    if (!j.is_array()) Fail(trackWhere, "expected a list of keys, got " + JsonKindName(j));
    // Sampling reads the first key without looking, so a list with no keys is refused. A track
    // left out of the clip stays empty, and the animator then skips that property.
    if (j.empty()) Fail(trackWhere, "a keyed track needs at least one key (leave it out instead)");
    AnimationTrack<T> track;
    for (size_t i = 0; i < j.size(); ++i) {
      std::string where = clipWhere + ": " + trackName + " key " + std::to_string(i);
      const Json& k = j[i];
      if (!k.is_object()) Fail(where, "expected {\"time\", \"value\", \"ease\"}, got " + JsonKindName(k));
      AnimationKey<T> key;
      // Walking the keys that are present catches misspelt ones, which would otherwise be dropped
      // silently. Absent ones are caught after the loop.
      for (auto& [name, value] : k.items()) {
        if (name == "time") {
          key.time = Number(value, where, "time");
        } else if (name == "value") {
          key.value = Value<T>(value, where);
        } else if (name == "ease") {
          // An ease that is not text becomes nullopt too, so it gets the same message as an
          // unknown name.
          std::optional<Ease> ease = value.is_string() ? EaseNamed(value.template get<std::string>()) : std::nullopt;
          if (!ease) Fail(where, "unknown ease " + value.dump() + " (Linear, InSine, OutSine, InOutSine, InQuad, ...)");
          key.ease = *ease;
        } else {
          Fail(where, "unknown key '" + name + "' (a key has: time, value, ease)");
        }
      }
      if (!k.contains("time") || !k.contains("value")) Fail(where, "a key needs \"time\" and \"value\"");
      if (key.time < 0) Fail(where, "a key's time cannot be negative");
      // Sampling depends on this order. Equal times are allowed: keys at 0, 1 and 1 make the value
      // jump at 1.
      if (!track.empty() && key.time < track.back().time) Fail(where, "keys must be in time order");
      track.push_back(key);
    }
    return track;
  }

 private:
  std::string file_;
};

template <>
Vec3 ClipReader::Value<Vec3>(const Json& j, const std::string& where) const {
  // Two numbers are enough: [3, 4] reads as (3, 4, 0).
  if (!j.is_array() || j.size() < 2 || j.size() > 3) Fail(where, "expected [x, y] or [x, y, z], got " + j.dump());
  return {Number(j[0], where, "value"), Number(j[1], where, "value"), j.size() > 2 ? Number(j[2], where, "value") : 0.0f};
}

template <>
float ClipReader::Value<float>(const Json& j, const std::string& where) const {
  return Number(j, where, "value");
}

template <>
Color ClipReader::Value<Color>(const Json& j, const std::string& where) const {
  // ReadColor works with a LoadContext, so one is made here that carries the file and the key's
  // place.
  LoadContext ctx(file_ + ": " + where, false);
  return ReadColor(j, ctx);
}

// Reads the name first so that later messages can use it instead of the clip's number, then the
// frame rate, then everything else in whatever order the keys come, and works out a missing length
// last.
AnimationClip ReadClip(const ClipReader& r, const Json& j, size_t index) {
  std::string where = "clip " + std::to_string(index);
  if (!j.is_object()) r.Fail(where, "expected a clip object, got " + JsonKindName(j));
  AnimationClip clip;
  // On a const Json, [] needs the key to exist, so contains has to be tested before it.
  if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty()) {
    r.Fail(where, "a clip needs a \"name\" text");
  }
  clip.name = j["name"].get<std::string>();
  where = "clip '" + clip.name + "'";
  float frameRate = 0;
  // Read ahead of the main loop because frames without a time of their own need it, wherever it
  // stands in the object.
  if (j.contains("frameRate")) {
    frameRate = r.Number(j["frameRate"], where, "frameRate");
    if (frameRate <= 0) r.Fail(where, "'frameRate' must be above 0");
  }
  bool hasLength = false;
  for (auto& [name, value] : j.items()) {
    if (name == "name" || name == "frameRate" || name == "comment") continue;
    if (name == "loop") {
      if (!value.is_boolean()) r.Fail(where, "expected true or false for 'loop', got " + JsonKindName(value));
      clip.loop = value.get<bool>();
    } else if (name == "length") {
      clip.length = r.Number(value, where, "length");
      if (clip.length < 0) r.Fail(where, "'length' cannot be negative");
      hasLength = true;
    } else if (name == "frames") {
      if (!value.is_array()) r.Fail(where + ": frames", "expected a list of frames, got " + JsonKindName(value));
      // Set even for an empty list. Such a clip blanks the sprite when it plays, while a clip
      // without "frames" leaves the sprite as it is.
      clip.hasFrames = true;
      for (size_t i = 0; i < value.size(); ++i) {
        std::string frameWhere = where + ": frame " + std::to_string(i);
        const Json& f = value[i];
        SpriteFrame frame;
        // A frame is either a plain path or an object holding one. The pointer ends up on the path
        // value in both cases, so the check and the read below are shared.
        const Json* sprite = &f;
        if (f.is_object()) {
          for (auto& [key, v] : f.items()) {
            (void)v;
            if (key != "sprite" && key != "time") r.Fail(frameWhere, "unknown key '" + key + "' (a frame has: sprite, time)");
          }
          if (!f.contains("sprite")) r.Fail(frameWhere, "a frame needs \"sprite\"");
          sprite = &f["sprite"];
          if (f.contains("time")) frame.duration = r.Number(f["time"], frameWhere, "time");
        }
        // The duration starts at 0, so it is still 0 here if no time was given. A written time of
        // 0 or less is a fault and does not fall back to the frame rate; a missing one does, and a
        // rate of 8 gives 0.125 seconds.
        if (!(frame.duration > 0)) {
          if (f.is_object() && f.contains("time")) r.Fail(frameWhere, "a frame's time must be above 0");
          if (frameRate <= 0) r.Fail(frameWhere, "the frame has no time and the clip no 'frameRate'");
          frame.duration = 1 / frameRate;
        }
        if (!sprite->is_string() || sprite->get<std::string>().empty()) {
          r.Fail(frameWhere, "expected a sprite resource path, got " + sprite->dump());
        }
        LoadContext ctx(r.file() + ": " + frameWhere, false);
        SettingCodec<Sprite>::Read(*sprite, frame.sprite, ctx);
        clip.frames.push_back(std::move(frame));
      }
    } else if (name == "position") {
      clip.position = r.Track<Vec3>(value, where, "position");
    } else if (name == "rotation") {
      clip.rotation = r.Track<float>(value, where, "rotation");
    } else if (name == "scale") {
      clip.scale = r.Track<Vec3>(value, where, "scale");
    } else if (name == "color") {
      clip.color = r.Track<Color>(value, where, "color");
    } else {
      r.Fail(where, "unknown key '" + name +
                        "' (a clip has: name, loop, length, frameRate, frames, position, rotation, scale, color)");
    }
  }
  // Four frames of 0.125 seconds end at 0.5; if the last position key is at 0.75, the length is
  // 0.75 and the last frame holds until then. The back key is enough because keys are in time
  // order. A clip with no tracks gets length 0.
  if (!hasLength) {
    float end = 0;
    for (auto& f : clip.frames) end += f.duration;
    auto last = [&](const auto& track) {
      if (!track.empty() && track.back().time > end) end = track.back().time;
    };
    last(clip.position);
    last(clip.rotation);
    last(clip.scale);
    last(clip.color);
    clip.length = end;
  }
  return clip;
}

// The map is built on the first call, so it is ready regardless of the order in which static
// objects are initialised.
std::map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
  static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
  return cache;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const Json& json, const std::string& resource,
                                                                       const std::string& file) {
  ClipReader r(file);
  if (!json.is_object()) r.Fail("", "expected an animation controller object, got " + JsonKindName(json));
  // Filled while still mutable and handed out as const. If a fault throws midway, the half-built
  // controller is released and nobody has seen it.
  auto c = std::make_shared<AnimatorController>();
  c->resource_ = resource;
  c->description_ = "animator controller '" + resource + "'";
  for (auto& [name, value] : json.items()) {
    (void)value;
    if (name != "clips" && name != "states" && name != "comment") {
      r.Fail("", "unknown key '" + name + "' (a controller has: clips, states)");
    }
  }
  if (!json.contains("clips") || !json["clips"].is_array()) r.Fail("", "a controller needs a \"clips\" list");
  const Json& clips = json["clips"];
  std::set<std::string> names;
  for (size_t i = 0; i < clips.size(); ++i) {
    AnimationClip clip = ReadClip(r, clips[i], i);
    // A second clip of one name would leave the length table half built: refuse it here.
    if (!names.insert(clip.name).second) r.Fail("clip '" + clip.name + "'", "a second clip of this name");
    c->clips_.push_back(std::move(clip));
  }
  // Gives the position in clips_, so all clips must have been read before the first state is.
  // Names are unique by then, which makes the first match the only one.
  auto clipIndex = [&](const std::string& name) {
    for (size_t i = 0; i < c->clips_.size(); ++i) {
      if (c->clips_[i].name == name) return static_cast<int>(i);
    }
    return -1;
  };
  if (json.contains("states")) {
    const Json& states = json["states"];
    if (!states.is_array()) r.Fail("states", "expected a list of states, got " + JsonKindName(states));
    std::set<std::string> stateNames;
    for (size_t i = 0; i < states.size(); ++i) {
      std::string where = "state " + std::to_string(i);
      const Json& s = states[i];
      if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("clip") ||
          !s["clip"].is_string()) {
        r.Fail(where, "a state is {\"name\": text, \"clip\": text}");
      }
      for (auto& [key, v] : s.items()) {
        (void)v;
        if (key != "name" && key != "clip") r.Fail(where, "unknown key '" + key + "' (a state has: name, clip)");
      }
      AnimatorState state{s["name"].get<std::string>(), clipIndex(s["clip"].get<std::string>())};
      where = "state '" + state.name + "'";
      // Refusing -1 here is what keeps each state's index valid; the animator uses it without a
      // range check.
      if (state.clip < 0) r.Fail(where, "no clip named '" + s["clip"].get<std::string>() + "'");
      if (!stateNames.insert(state.name).second) r.Fail(where, "a second state of this name");
      c->states_.push_back(std::move(state));
    }
  } else {
    // Clips Walk and Idle give states Walk with clip 0 and Idle with clip 1. An empty "states"
    // list does not come here and leaves the controller with no states.
    for (size_t i = 0; i < c->clips_.size(); ++i) c->states_.push_back({c->clips_[i].name, static_cast<int>(i)});
  }
  return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& resource) {
  auto& cache = Cache();
  if (auto it = cache.find(resource); it != cache.end()) return it->second;
  auto file = Resources::FileFor(resource, {".json"});
  if (!file) throw DataError("animation controller '" + resource + "' not found (no .json under assets)");
  const Json& json = Resources::LoadJsonFile(*file);
  auto c = FromJson(json, resource, file->string());
  // Stored only after parsing succeeded, so a faulty file leaves no entry and the next Load reads
  // it again.
  cache[resource] = c;
  return c;
}

// Controllers still held elsewhere live on through their shared pointers. A later Load builds a
// new object, which an animator treats as a different controller even if the file is the same.
void AnimatorController::ClearCache() { Cache().clear(); }

namespace {
const Resources::CacheRegistration controllersByPath([] { AnimatorController::ClearCache(); });
}  // namespace

// An exact, case-sensitive match. Callers must test for -1 before using the result as an index.
int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void SettingCodec<AnimatorControllerRef>::Read(const Json& j, AnimatorControllerRef& v, LoadContext& ctx) {
  // Null and, further down, an empty path both clear the reference, so data can say "no
  // controller" either way.
  if (j.is_null()) {
    v.reset();
    return;
  }
  if (!j.is_string()) ctx.Fail("expected an animation controller resource path, got " + JsonKindName(j));
  if (j.get<std::string>().empty()) {
    v.reset();
    return;
  }
  // A fault inside the controller file is passed on through the context of the data that named it,
  // keeping the original message.
  try {
    v = AnimatorController::Load(j.get<std::string>());
  } catch (const DataError& e) {
    ctx.Fail(e.what());
  }
}

}  // namespace engine
