#pragma once
// What a setting reader needs while a template or scene is being built: where it is (for
// messages), and a way to resolve references once the whole tree exists.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/data_error.h"

namespace engine {

class GameObject;

class LoadContext {
 public:
  // A template's reference paths start below its root ("Frame/PlayBtn", "." for the root); a
  // scene's start with the name of one of its top-level objects.
  LoadContext(std::string file, bool isScene) : file_(std::move(file)), isScene_(isScene) {}

  const std::string& file() const { return file_; }
  std::string objectPath;   // the object being read, "Root/Child"
  std::string settingName;  // "MainPanel.playOneBtn"

  // "file: object 'X': setting 'Y': what".
  std::string Where() const;
  [[noreturn]] void Fail(const std::string& what) const;

  // Resolves `path` among this load's objects after the tree is built, then calls `apply`.
  // An empty path or null leaves the reference empty.
  void DeferReference(const std::string& path, std::function<void(GameObject*, const LoadContext&)> apply);
  void SetRoots(std::vector<GameObject*> roots) { roots_ = std::move(roots); }
  void ResolveAll();
  GameObject* Resolve(const std::string& path) const;

 private:
  struct Pending {
    std::string path, objectPath, settingName;
    std::function<void(GameObject*, const LoadContext&)> apply;
  };
  std::string file_;
  bool isScene_;
  std::vector<GameObject*> roots_;
  std::vector<Pending> pending_;
};

}  // namespace engine
