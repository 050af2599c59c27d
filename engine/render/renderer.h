#pragma once
// The drawing system: at the end of each frame it collects one draw list from the world renderer
// and then every registered draw source (UI canvases) by ascending draw order, and hands it to
// the backend only when it would look different from the frame last presented
// (frame_likeness.h), when the screen's size changed, or when asked to by Invalidate (the
// window's contents were lost). A frame loop reads `frameChanged` to know whether it may wait
// for input instead of running the next frame at once. The latest list is kept, so a screenshot
// can be drawn on request even headless.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/render/render_backend.h"
#include "engine/render/world_renderer.h"

namespace engine {

class Renderer : public EngineSystem {
 public:
  static Renderer& Instance();
  // Leaves the world's frame and drops the backend, the sources and the kept frame (tests).
  static void Reset();

  void SetBackend(std::unique_ptr<RenderBackend> backend);
  RenderBackend* backend() const { return backend_.get(); }

  // Sources of equal order draw in the order they were added. Adding twice keeps one entry. A
  // source removes itself before it goes; Reset forgets them all.
  void AddSource(DrawSource* source);
  void RemoveSource(DrawSource* source);
  WorldRenderer& world() { return world_; }

  // Builds the frame's list from the current state of the world and the sources.
  void Collect(DrawList& list, int width, int height);
  void Draw() override;
  void OnWorldReset() override;
  // The latest list collected, presented or not.
  const DrawList& lastFrame() const { return *latest_; }
  bool hasFrame() const { return hasFrame_; }
  // Whether the latest Draw presented (something on screen changed).
  bool frameChanged() const { return frameChanged_; }
  // Frames handed to the backend since the renderer was made or reset.
  std::uint64_t presentedFrames() const { return presented_; }
  // The next Draw presents even a frame that looks the same (a window exposed again).
  void Invalidate() { invalid_ = true; }

  // The line shown in the bar above the game when the window is held upright (Screen): the game
  // sets it in its language. Empty: the bars carry no line.
  void SetLetterboxNote(const std::string& note) { letterboxNote_ = note; }
  const std::string& letterboxNote() const { return letterboxNote_; }

  // Draws the latest frame (or, before the first one, the current state) with the software
  // renderer at the window's size and writes it as PNG. Needs no display. False when it fails
  // (logged).
  bool Screenshot(const std::filesystem::path& file);

 private:
  Renderer();
  ~Renderer() override;

  std::unique_ptr<RenderBackend> backend_;
  WorldRenderer world_;
  std::vector<DrawSource*> sources_;
  std::vector<DrawSource*> ordered_;
  // Held upright: moves the game's list into its band and adds the bars with the note.
  void Letterbox(DrawList& list) const;

  DrawList last_;   // collected this frame (when it did not change)
  DrawList shown_;  // presented last
  const DrawList* latest_ = &last_;
  int shownWidth_ = 0, shownHeight_ = 0;
  bool hasFrame_ = false;
  bool frameChanged_ = false;
  bool invalid_ = true;
  std::uint64_t presented_ = 0;
  std::uint64_t sceneLoads_ = 0;
  std::string letterboxNote_;
};

// Puts the renderer into the world's frame with `backend` (the null backend when empty).
void InstallRenderer(std::unique_ptr<RenderBackend> backend = nullptr);

}  // namespace engine
