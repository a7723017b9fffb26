#pragma once
// Textures on the GPU: decoded images, raw pixels, alpha-only glyph atlases, and render targets.
// Without a current GL context a texture keeps only its size, so headless runs stay silent.

#include <cstdint>
#include <memory>
#include <string>

namespace og {

/// Pixel layout of a texture.
enum class TextureFormat { RGBA8, Alpha8 };

class Texture {
 public:
  /// A texture from `width`×`height` RGBA8 pixels, rows bottom-up as GL reads them
  /// (pass flipRows when rows are top-down, as images are stored). `pixels` may be null.
  static std::unique_ptr<Texture> fromPixels(int width, int height, const uint8_t* pixels, bool flipRows = false);
  /// A one-channel coverage texture (font glyphs); drawn as alpha.
  static std::unique_ptr<Texture> fromAlpha(int width, int height, const uint8_t* pixels);
  /// Decodes a PNG or JPEG file; null with a reason in `error` when it cannot.
  static std::unique_ptr<Texture> fromFile(const std::string& path, std::string* error);
  /// Decodes a PNG or JPEG held in memory (downloaded images).
  static std::unique_ptr<Texture> fromEncoded(const uint8_t* data, size_t size, std::string* error);

  virtual ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  /// GL texture name; 0 without a context.
  unsigned glId() const { return id_; }
  /// Replaces the pixels (same size and format as made).
  void update(const uint8_t* pixels);
  /// Repeat (true) or clamp at the edges.
  void setWrapRepeat(bool repeat);
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }

 protected:
  Texture(int width, int height, TextureFormat format) : width_(width), height_(height), format_(format) {}
  void allocate(const uint8_t* pixels, bool mipmaps);
  int width_ = 0;
  int height_ = 0;
  TextureFormat format_ = TextureFormat::RGBA8;
  unsigned id_ = 0;
  std::string name_;
};

/// Sets the bound 2D texture to filter linearly when magnified, with `minFilter` (a GL filter)
/// when minified, and to clamp at its edges: what every texture but a tiled material wants.
void setClampedFiltering(unsigned minFilter);

/// A colour texture that cameras can draw into, with a depth buffer. Usable as a Texture
/// on materials and overlay quads.
class RenderTexture : public Texture {
 public:
  /// `samples` > 1 draws multisampled and resolves into the texture. Depth is 16 or 24 bits, or
  /// none for 0 (targets that are only drawn over, never depth tested).
  static std::unique_ptr<RenderTexture> create(int width, int height, int samples = 1, int depthBits = 16);
  ~RenderTexture() override;

  /// Framebuffer to draw into (the multisampled one when there is one); 0 without a context.
  unsigned framebuffer() const { return msFbo_ ? msFbo_ : fbo_; }
  /// Framebuffer whose colour attachment is the texture; 0 for a multisampled target until its
  /// first resolve.
  unsigned resolveFramebuffer() const { return fbo_; }
  int samples() const { return samples_; }
  /// Copies the multisampled image into the texture (made on the first call, and with it glId());
  /// nothing without multisampling.
  void resolve();
  /// True when width is a power of two (mirror textures mark this).
  bool isPowerOfTwo() const { return (width_ & (width_ - 1)) == 0 && (height_ & (height_ - 1)) == 0; }

 private:
  RenderTexture(int w, int h) : Texture(w, h, TextureFormat::RGBA8) {}
  void makeTexture();
  unsigned fbo_ = 0;
  unsigned depth_ = 0;
  unsigned msFbo_ = 0;
  unsigned msColor_ = 0;
  unsigned msDepth_ = 0;
  int samples_ = 1;
};

}  // namespace og
