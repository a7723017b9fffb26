/*
 * Packs small pictures onto square texture pages. TextureAtlas::add rounds the bordered size up to
 * the grid, asks the last page for a place or opens a new page, then uploads the framed copy with
 * mip levels of its own. Earlier pages are not tried again. Sprites point at pages the atlas owns,
 * so they are valid only while it lives; the pages sit behind unique_ptr, so their addresses
 * survive growth of the list.
 */
#include "platform/render/texture_atlas.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/render/graphics_context.h"
#include "platform/render/texture.h"
#include "platform/render/texture_kit.h"

namespace og {

namespace {

constexpr int kLevels = 3;  // mip levels below the full page: 1 << kLevels == kAlign
static_assert((1 << kLevels) == TextureAtlas::kAlign, "the grid must hold every mip level's texels whole");

// Rounds up for non-negative v: 13 becomes 16, and 16 stays 16.
int alignUp(int v) { return (v + TextureAtlas::kAlign - 1) / TextureAtlas::kAlign * TextureAtlas::kAlign; }

// The picture inside a frame of its own edge texels, grown to whole grid cells.
Image framed(int width, int height, const uint8_t* rgba, int w, int h) {
  Image out;
  out.width = w;
  out.height = h;
  out.rgba.resize(size_t(w) * size_t(h) * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Clamping makes the frame: a picture 10 wide gets a cell of 32, where columns 0 to 8 read
      // source column 0 and columns 17 to 31 read column 9.
      const int sx = std::clamp(x - TextureAtlas::kBorder, 0, width - 1);
      const int sy = std::clamp(y - TextureAtlas::kBorder, 0, height - 1);
      std::copy_n(rgba + (size_t(sy) * size_t(width) + size_t(sx)) * 4, 4, &out.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4]);
    }
  return out;
}

}  // namespace

class TextureAtlas::Page : public Texture {
 public:
  explicit Page(int size) : Texture(size, size, TextureFormat::RGBA8) {
    if (!GraphicsContext::available()) return;
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    for (int level = 0; level <= kLevels; ++level)
      glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, size >> level, size >> level, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Without this limit GL would expect levels down to 1×1 and treat the page as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kLevels);
    setClampedFiltering(GL_LINEAR_MIPMAP_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
  }

  /// Finds room for a w×h cell on the current shelf or a new one below it.
  bool place(int w, int h, int& x, int& y) {
    // On a 64-texel page, cells 24 wide land at 0 and 24; the third starts the next shelf, offset
    // by the tallest cell of this one.
    if (shelfX_ + w > width_) {
      shelfY_ += shelfH_;
      shelfX_ = 0;
      shelfH_ = 0;
    }
    if (shelfX_ + w > width_ || shelfY_ + h > height_) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w;
    shelfH_ = std::max(shelfH_, h);
    return true;
  }

  void put(int x, int y, const Image& cell) {
    if (!id_ || !GraphicsContext::available()) return;
    const std::vector<Image> levels = mipChain(cell);
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int level = 0; level <= kLevels && size_t(level) < levels.size(); ++level) {
      const Image& l = levels[size_t(level)];
      // x and y are multiples of 8, so the shifts are exact: 24 goes to 12, 6 and 3.
      glTexSubImage2D(GL_TEXTURE_2D, level, x >> level, y >> level, l.width, l.height, GL_RGBA, GL_UNSIGNED_BYTE, l.rgba.data());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
  }

 private:
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
};

TextureAtlas::TextureAtlas(int pageSize) : pageSize_(alignUp(std::max(pageSize, kAlign))) {}
// Defined here because destroying the pages needs Page to be complete.
TextureAtlas::~TextureAtlas() = default;

AtlasSprite TextureAtlas::add(int width, int height, const uint8_t* rgba) {
  if (width <= 0 || height <= 0 || !rgba) return {};
  const int w = alignUp(width + 2 * kBorder), h = alignUp(height + 2 * kBorder);
  if (w > pageSize_ || h > pageSize_) return {};
  int x = 0, y = 0;
  if (pages_.empty() || !pages_.back()->place(w, h, x, y)) {
    pages_.push_back(std::make_unique<Page>(pageSize_));
    pages_.back()->place(w, h, x, y);
  }
  Page& page = *pages_.back();
  page.put(x, y, framed(width, height, rgba, w, h));
  const float s = 1.f / float(pageSize_);
  // The rectangle leaves out the frame: a 16×16 picture placed first on a 1024 page spans 8/1024
  // to 24/1024 both ways.
  const float u0 = float(x + kBorder) * s, v0 = float(y + kBorder) * s;
  return {&page, Vec4(u0, v0, u0 + float(width) * s, v0 + float(height) * s)};
}

}  // namespace og
