#pragma once
// What a canvas's picture is made of, hashed: every value its draw items are computed from (the
// tree's shape, each object's transform and rect, every graphic's, group's and mask's settings,
// the screen's size and the canvas's place on it), read as 32-bit words. A canvas keeps the items
// it drew and collects them again only when the hash differs from the one it drew them from. One
// pass over the values a frame, nothing stored but two numbers.
//
// The values are read where the UI reads them to draw (UiTree::Sign beside UiTree::Walk, each
// graphic's Sign beside its AppendDraw); tests/engine/ui_canvas_cache_test.cpp changes every
// registered setting of every UI part and checks the kept items follow.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

class CanvasSignature {
 public:
  // Starts reading the values again.
  void Begin() { hash_ = kBasis; }
  // True when the values just read are those read before (and there were some).
  bool End() {
    bool same = known_ && hash_ == last_;
    last_ = hash_;
    known_ = true;
    return same;
  }
  // The next read differs whatever it holds (the kept items were let go).
  void Forget() { known_ = false; }

  // FNV-1a over words: each step is a bijection of the running hash, so a reading that differs
  // from the last in one word always differs in the end; several differing words could only
  // meet again with a chance of 2^-64.
  void Put(std::uint32_t word) { hash_ = (hash_ ^ word) * kPrime; }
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
    auto v = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
    Put(static_cast<std::uint32_t>(v));
    Put(static_cast<std::uint32_t>(v >> 32));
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
  static constexpr std::uint64_t kBasis = 0xcbf29ce484222325ull;
  static constexpr std::uint64_t kPrime = 0x100000001b3ull;
  std::uint64_t hash_ = kBasis, last_ = 0;
  bool known_ = false;
};

}  // namespace engine
