#pragma once
// What a canvas's picture is made of, as a row of words: every value its draw items are computed
// from (the tree's shape, each object's transform and rect, every graphic's, group's and mask's
// settings, the screen's size and the canvas's place on it). A canvas keeps the items it drew and
// collects them again only when this row differs from the one it drew them from.
//
// The row is read again each frame and compared word by word while it is read, so an unchanged
// canvas costs one pass over its values and writes nothing; once a word differs the rest is
// written over the old row in place. Once warm it allocates nothing.
//
// The values are read where the UI reads them to draw (UiTree::Sign beside UiTree::Walk, each
// graphic's Sign beside its AppendDraw); tests/engine/ui_canvas_cache_test.cpp changes every
// registered setting of every UI part and checks the kept items follow.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class CanvasSignature {
 public:
  // Starts reading the row again.
  void Begin() {
    at_ = 0;
    same_ = !words_.empty();
  }
  // True when the row just read is the one read before (and there was one).
  bool End() {
    bool same = same_ && at_ == words_.size();
    words_.resize(at_);
    return same;
  }
  // The next read differs whatever it holds (the kept items were let go).
  void Forget() { words_.clear(); }

  void Put(std::uint32_t word) {
    if (same_) {
      if (at_ < words_.size() && words_[at_] == word) {
        ++at_;
        return;
      }
      same_ = false;
      words_.resize(at_);
    }
    words_.push_back(word);
    ++at_;
  }
  void Put(int v) { Put(static_cast<std::uint32_t>(v)); }
  void Put(bool v) { Put(static_cast<std::uint32_t>(v ? 1 : 0)); }
  // Bit for bit: a value that changed in its last bit may move a pixel edge.
  void Put(float v) { Put(std::bit_cast<std::uint32_t>(v)); }
  void Put(Vec2 v) {
    Put(v.x);
    Put(v.y);
  }
  void Put(const Color& c) {
    Put(c.r);
    Put(c.g);
    Put(c.b);
    Put(c.a);
  }
  void Put(const Rect& r) {
    Put(r.x);
    Put(r.y);
    Put(r.width);
    Put(r.height);
  }
  void Put(const void* p) {
    auto v = reinterpret_cast<std::uintptr_t>(p);
    Put(static_cast<std::uint32_t>(v));
    Put(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v) >> 32));
  }
  // The length and then the bytes, four to a word.
  void Put(std::string_view s) {
    Put(static_cast<std::uint32_t>(s.size()));
    for (size_t i = 0; i < s.size(); i += 4) {
      std::uint32_t w = 0;
      std::memcpy(&w, s.data() + i, std::min<size_t>(4, s.size() - i));
      Put(w);
    }
  }

 private:
  std::vector<std::uint32_t> words_;
  size_t at_ = 0;
  bool same_ = false;
};

}  // namespace engine
