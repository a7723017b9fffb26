#pragma once
// Small pictures packed onto shared pages, so that a layer drawing many of them (the interface's
// icons) binds one texture for all. Each picture is framed by copies of its own edge texels and
// sits on a grid of kAlign texels: filtering, and the page's mip levels down to 1/kAlign, stay
// inside its frame and read it as if it were a texture of its own clamped at its edges.
// Without a GL context the pages keep only their size; places are handed out all the same.

#include <memory>
#include <vector>

#include <cstdint>

#include "platform/core/math.h"

namespace og {

class Texture;

/// Where a packed picture is: its page and its part of it (u0, v0, u1, v1, v up).
struct AtlasSprite {
  const Texture* texture = nullptr;
  Vec4 uv{0.f, 0.f, 1.f, 1.f};
};

class TextureAtlas {
 public:
  static constexpr int kAlign = 8;    // 1 << (mip levels below the picture's own)
  static constexpr int kBorder = 8;   // edge copies round every picture
  explicit TextureAtlas(int pageSize = 1024);
  ~TextureAtlas();
  TextureAtlas(const TextureAtlas&) = delete;
  TextureAtlas& operator=(const TextureAtlas&) = delete;

  /// Packs a `width`×`height` RGBA picture (rows bottom-up, as GL reads them) onto a page,
  /// opening a new page when the last is full. One too large for a page, or empty, gets no texture.
  AtlasSprite add(int width, int height, const uint8_t* rgba);
  size_t pageCount() const { return pages_.size(); }

 private:
  class Page;
  int pageSize_;
  std::vector<std::unique_ptr<Page>> pages_;
};

}  // namespace og
