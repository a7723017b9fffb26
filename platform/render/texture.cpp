/*
 * Turns raw pixels, image files and encoded bytes into GL textures, and builds framebuffers that
 * draw into one. The static makers construct an object holding only its size and format, then pass
 * the pixels to allocate, which creates the GL name. Without a context the object is still
 * returned with id_ at 0, and later calls return early. Public methods that bind a texture or
 * framebuffer leave 0 bound, so callers must rebind what they had. RenderTexture wraps
 * framebuffers round the same id_.
 */
#include "platform/render/texture.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include <cstring>
#include <vector>

#include "platform/render/graphics_context.h"

namespace og {

void setClampedFiltering(unsigned minFilter) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

std::unique_ptr<Texture> Texture::fromPixels(int width, int height, const uint8_t* pixels, bool flipRows) {
  auto t = std::unique_ptr<Texture>(new Texture(width, height, TextureFormat::RGBA8));
  // GL takes the bottom row first, so with three rows output row 0 comes from source row 2. Null
  // pixels skip the flip and only reserve storage, whose contents are undefined.
  if (flipRows && pixels) {
    std::vector<uint8_t> flipped(size_t(width) * height * 4);
    const size_t row = size_t(width) * 4;
    for (int y = 0; y < height; ++y) std::memcpy(&flipped[y * row], pixels + (height - 1 - y) * row, row);
    // The local buffer may go after this call, because glTexImage2D has read the pixels by the
    // time it returns.
    t->allocate(flipped.data(), true);
  } else {
    t->allocate(pixels, true);
  }
  return t;
}

std::unique_ptr<Texture> Texture::fromAlpha(int width, int height, const uint8_t* pixels) {
  auto t = std::unique_ptr<Texture>(new Texture(width, height, TextureFormat::Alpha8));
  t->allocate(pixels, false);
  return t;
}

std::unique_ptr<Texture> Texture::fromFile(const std::string& path, std::string* error) {
  int w = 0, h = 0, n = 0;
  // The last argument forces four channels whatever the file holds, to match the RGBA8 rows
  // fromPixels expects.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!data) {
    if (error) *error = path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "cannot read");
    return nullptr;
  }
  auto t = fromPixels(w, h, data, true);
  stbi_image_free(data);
  t->setName(path);
  return t;
}

std::unique_ptr<Texture> Texture::fromEncoded(const uint8_t* bytes, size_t size, std::string* error) {
  int w = 0, h = 0, n = 0;
  stbi_uc* data = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &n, 4);
  if (!data) {
    if (error) *error = std::string("image: ") + (stbi_failure_reason() ? stbi_failure_reason() : "cannot decode");
    return nullptr;
  }
  auto t = fromPixels(w, h, data, true);
  stbi_image_free(data);
  return t;
}

Texture::~Texture() {
  // Derived destructors run first, so a RenderTexture's framebuffers are gone before the texture
  // attached to them is deleted.
  if (id_ && GraphicsContext::available()) glDeleteTextures(1, &id_);
}

// Meant to run once per object: it overwrites id_, so a second call would lose the first GL name.
void Texture::allocate(const uint8_t* pixels, bool mipmaps) {
  if (!GraphicsContext::available() || width_ <= 0 || height_ <= 0) return;
  glGenTextures(1, &id_);
  glBindTexture(GL_TEXTURE_2D, id_);
  // Rows are tightly packed. With the default alignment of 4, an Alpha8 row 5 texels wide would be
  // read as 8 bytes and skew the picture.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (format_ == TextureFormat::Alpha8)
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width_, height_, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // A mipmap filter on a texture that lacks its lower levels makes it incomplete in GL, so the
  // filter follows whether levels were really generated.
  const bool mipmapped = mipmaps && pixels;
  if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
  setClampedFiltering(mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void Texture::update(const uint8_t* pixels) {
  if (!id_ || !pixels || !GraphicsContext::available()) return;
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, format_ == TextureFormat::Alpha8 ? GL_RED : GL_RGBA,
                  GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // No field records whether levels exist, so the filter chosen in allocate is read back. Without
  // the rebuild the smaller levels would keep the old pixels.
  GLint minFilter = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
  if (minFilter == GL_LINEAR_MIPMAP_LINEAR) glGenerateMipmap(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void Texture::setWrapRepeat(bool repeat) {
  if (!id_ || !GraphicsContext::available()) return;
  glBindTexture(GL_TEXTURE_2D, id_);
  const GLint mode = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
  glBindTexture(GL_TEXTURE_2D, 0);
}

std::unique_ptr<RenderTexture> RenderTexture::create(int width, int height, int samples, int depthBits) {
  const GLenum depthFormat = depthBits > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16;
  auto rt = std::unique_ptr<RenderTexture>(new RenderTexture(width, height));
  rt->samples_ = samples > 1 ? samples : 1;
  if (!GraphicsContext::available() || width <= 0 || height <= 0) return rt;
  // A multisampled target's texture is made when first resolved into: the picture goes from its
  // samples straight to the window when no effect reads it. It is only ever copied to, so it has
  // no depth of its own.
  if (rt->samples_ == 1) {
    rt->makeTexture();
    if (depthBits > 0) {
      glGenRenderbuffers(1, &rt->depth_);
      glBindRenderbuffer(GL_RENDERBUFFER, rt->depth_);
      glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, width, height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rt->depth_);
    }
  } else {
    glGenRenderbuffers(1, &rt->msColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, rt->msColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, rt->samples_, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &rt->msDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, rt->msDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, rt->samples_, depthFormat, width, height);
    glGenFramebuffers(1, &rt->msFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, rt->msFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rt->msColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rt->msDepth_);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return rt;
}

RenderTexture::~RenderTexture() {
  if (!GraphicsContext::available()) return;
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (msFbo_) glDeleteFramebuffers(1, &msFbo_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (msColor_) glDeleteRenderbuffers(1, &msColor_);
  if (msDepth_) glDeleteRenderbuffers(1, &msDepth_);
}

// Leaves fbo_ bound: create relies on that to attach the depth buffer next, and both callers
// unbind it when they finish.
void RenderTexture::makeTexture() {
  allocate(nullptr, false);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id_, 0);
}

// Call it after drawing and before sampling the texture, since it copies the picture as it stands.
// The two rectangles are the same size, as GL requires when the source is multisampled.
void RenderTexture::resolve() {
  if (!msFbo_) return;
  if (!fbo_) makeTexture();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace og
