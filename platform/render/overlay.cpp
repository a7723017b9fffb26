#include "platform/render/overlay.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstdio>

#include "platform/render/gl_program.h"
#include "platform/render/graphics_context.h"
#include "platform/render/texture.h"

namespace og {

namespace {

const char* kVertex = R"(
in vec2 aPosition;
in vec2 aUv;
in vec4 aColor;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uAlphaOnly;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTex, vUv);
  fragColor = uAlphaOnly == 1 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

bool sameClip(const OverlayRect& a, const OverlayRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

}  // namespace

Overlay::Overlay() = default;

Overlay::~Overlay() {
  if (!GraphicsContext::available()) return;
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (white_) glDeleteTextures(1, &white_);
}

void Overlay::quad(OverlayRect rect, Vec2 pivot, float rotationDeg, Vec4 colour, const Texture* tex, Vec4 uvRect) {
  if (!GraphicsContext::available()) return;
  const float c = std::cos(rotationDeg * kDegToRad), s = std::sin(rotationDeg * kDegToRad);
  const Vec2 origin(rect.x + pivot.x * rect.w, rect.y + pivot.y * rect.h);
  auto corner = [&](float fx, float fy, float u, float v) {
    const Vec2 d((fx - pivot.x) * rect.w, (fy - pivot.y) * rect.h);
    return Vertex{origin.x + c * d.x - s * d.y, origin.y + s * d.x + c * d.y, u, v, colour.r, colour.g, colour.b, colour.a};
  };
  const Vertex a = corner(0, 0, uvRect.x, uvRect.y), b = corner(1, 0, uvRect.z, uvRect.y);
  const Vertex cc = corner(1, 1, uvRect.z, uvRect.w), d = corner(0, 1, uvRect.x, uvRect.w);
  if (batches_.empty() || batches_.back().tex != tex || !sameClip(batches_.back().clip, clip_))
    batches_.push_back({tex, clip_, vertices_.size(), 0});
  for (const Vertex& v : {a, b, cc, a, cc, d}) vertices_.push_back(v);
  batches_.back().count += 6;
  ++quads_;
}

void Overlay::setClip(OverlayRect clip) { clip_ = (clip.w > 0.f && clip.h > 0.f) ? clip : OverlayRect{}; }

void Overlay::clear() {
  vertices_.clear();
  batches_.clear();
  quads_ = 0;
  clip_ = {};
}

bool Overlay::ensureGpu() {
  if (program_) return true;
  if (gpuTried_) return false;
  gpuTried_ = true;
  auto p = std::make_unique<GlProgram>();
  std::string error;
  if (!p->build(kVertex, kFragment, {}, &error)) {
    std::fprintf(stderr, "overlay: %s\n", error.c_str());
    return false;
  }
  program_ = std::move(p);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(4 * sizeof(float)));
  glBindVertexArray(0);
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  return true;
}

void Overlay::flush(int width, int height) {
  lastDrawCalls_ = 0;
  if (vertices_.empty() || !GraphicsContext::available() || width <= 0 || height <= 0 || !ensureGpu()) {
    clear();
    return;
  }
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_->use();
  program_->set("uViewport", Vec2(float(width), float(height)));
  program_->set("uTex", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  for (const Batch& b : batches_) {
    const bool alphaOnly = b.tex && b.tex->format() == TextureFormat::Alpha8;
    const unsigned id = b.tex && b.tex->glId() ? b.tex->glId() : white_;
    glBindTexture(GL_TEXTURE_2D, id);
    program_->set("uAlphaOnly", alphaOnly ? 1 : 0);
    if (b.clip.w > 0.f) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(int(b.clip.x), int(b.clip.y), int(std::ceil(b.clip.w)), int(std::ceil(b.clip.h)));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glDrawArrays(GL_TRIANGLES, GLint(b.first), GLsizei(b.count));
    ++lastDrawCalls_;
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  clear();
}

}  // namespace og
