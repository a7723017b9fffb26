#include "platform/render/overlay.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/render/gl_program.h"
#include "platform/render/graphics_context.h"
#include "platform/render/texture.h"

namespace og {

namespace {

const char* kVertex = R"(
in vec2 aPosition;
in vec2 aUv;
in vec4 aColor;
in float aKind;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
flat out int vKind;
void main() {
  vUv = aUv;
  vColor = aColor;
  vKind = int(aKind);
  gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A quad's texture is one of the draw's slots, read by a chain of branches that is the same
// over a whole quad. A software rasteriser runs every branch under a mask, so each slot costs a
// texture read a fragment there: the slots are few.
std::string fragmentSource() {
  const std::string n = std::to_string(OverlayQueue::kSlots);
  std::string src = "in vec2 vUv;\nin vec4 vColor;\nflat in int vKind;\nuniform sampler2D uTex[" + n +
                    "];\nout vec4 fragColor;\nvoid main() {\n  vec4 t = vec4(1.0);\n  if (vKind >= 0) {\n    int s = vKind % " + n +
                    ";\n";
  for (int i = 0; i < OverlayQueue::kSlots; ++i) {
    const std::string k = std::to_string(i);
    src += i == 0 ? "    if (s == 0) " : i + 1 == OverlayQueue::kSlots ? "    else " : "    else if (s == " + k + ") ";
    src += "t = texture(uTex[" + k + "], vUv);\n";
  }
  src += "    if (vKind >= " + n + ") t = vec4(1.0, 1.0, 1.0, t.r);\n  }\n  fragColor = vColor * t;\n}\n";
  return src;
}

const char* slotName(int i) {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (int k = 0; k < OverlayQueue::kSlots; ++k) v.push_back("uTex[" + std::to_string(k) + "]");
    return v;
  }();
  return names[size_t(i)].c_str();
}

bool sameClip(const OverlayRect& a, const OverlayRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

}  // namespace

// ---- Queue ------------------------------------------------------------------------------

int OverlayQueue::slotFor(const Texture* tex) {
  if (!tex) return -1;
  Batch& b = batches_.back();
  for (int i = 0; i < b.textureCount; ++i)
    if (b.textures[size_t(i)] == tex) return i;
  if (b.textureCount == kSlots) return kSlots;
  b.textures[size_t(b.textureCount)] = tex;
  return b.textureCount++;
}

void OverlayQueue::quad(OverlayRect rect, Vec2 pivot, float rotationDeg, Vec4 colour, const Texture* tex, Vec4 uvRect) {
  if (batches_.empty() || !sameClip(batches_.back().clip, clip_)) batches_.push_back({{}, 0, clip_, vertices_.size(), 0});
  int slot = slotFor(tex);
  if (slot == kSlots) {
    batches_.push_back({{}, 0, clip_, vertices_.size(), 0});
    slot = slotFor(tex);
  }
  const float kind = slot < 0 ? -1.f : float(tex->format() == TextureFormat::Alpha8 ? slot + kSlots : slot);
  float c = 1.f, s = 0.f;
  if (rotationDeg != 0.f) {
    c = std::cos(rotationDeg * kDegToRad);
    s = std::sin(rotationDeg * kDegToRad);
  }
  const Vec2 origin(rect.x + pivot.x * rect.w, rect.y + pivot.y * rect.h);
  auto corner = [&](float fx, float fy, float u, float v) {
    const Vec2 d((fx - pivot.x) * rect.w, (fy - pivot.y) * rect.h);
    return Vertex{origin.x + c * d.x - s * d.y, origin.y + s * d.x + c * d.y, u, v, colour.r, colour.g, colour.b, colour.a, kind};
  };
  const Vertex a = corner(0, 0, uvRect.x, uvRect.y), b = corner(1, 0, uvRect.z, uvRect.y);
  const Vertex cc = corner(1, 1, uvRect.z, uvRect.w), d = corner(0, 1, uvRect.x, uvRect.w);
  for (const Vertex& v : {a, b, cc, a, cc, d}) vertices_.push_back(v);
  batches_.back().count += 6;
  ++quads_;
}

void OverlayQueue::setClip(OverlayRect clip) { clip_ = (clip.w > 0.f && clip.h > 0.f) ? clip : OverlayRect{}; }

void OverlayQueue::clear() {
  vertices_.clear();
  batches_.clear();
  quads_ = 0;
  clip_ = {};
}

// ---- GPU --------------------------------------------------------------------------------

Overlay::Overlay() = default;

Overlay::~Overlay() {
  if (!GraphicsContext::available()) return;
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (white_) glDeleteTextures(1, &white_);
}

void Overlay::quad(OverlayRect rect, Vec2 pivot, float rotationDeg, Vec4 colour, const Texture* tex, Vec4 uvRect) {
  if (!GraphicsContext::available()) return;
  queue_.quad(rect, pivot, rotationDeg, colour, tex, uvRect);
}

void Overlay::setClip(OverlayRect clip) { queue_.setClip(clip); }

void Overlay::clear() { queue_.clear(); }

bool Overlay::ensureGpu() {
  if (program_) return true;
  if (gpuTried_) return false;
  gpuTried_ = true;
  auto p = std::make_unique<GlProgram>();
  std::string error;
  if (!p->build(kVertex, fragmentSource(), {}, &error)) {
    std::fprintf(stderr, "overlay: %s\n", error.c_str());
    return false;
  }
  program_ = std::move(p);
  program_->use();
  for (int i = 0; i < OverlayQueue::kSlots; ++i) program_->set(slotName(i), i);
  using Vertex = OverlayQueue::Vertex;
  const GLint kindAt = glGetAttribLocation(program_->id(), "aKind");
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
  if (kindAt >= 0) {
    glEnableVertexAttribArray(GLuint(kindAt));
    glVertexAttribPointer(GLuint(kindAt), 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(8 * sizeof(float)));
  }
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
  const auto& vertices = queue_.vertices();
  if (vertices.empty() || !GraphicsContext::available() || width <= 0 || height <= 0 || !ensureGpu()) {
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
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(OverlayQueue::Vertex)), vertices.data(), GL_STREAM_DRAW);
  // Slots keep their binding from draw to draw unless the next draw has another texture there.
  std::array<unsigned, OverlayQueue::kSlots> bound{};
  for (const OverlayQueue::Batch& b : queue_.batches()) {
    for (int i = 0; i < b.textureCount; ++i) {
      const Texture* t = b.textures[size_t(i)];
      const unsigned id = t->glId() ? t->glId() : white_;
      if (bound[size_t(i)] == id) continue;
      glActiveTexture(GLenum(GL_TEXTURE0 + i));
      glBindTexture(GL_TEXTURE_2D, id);
      bound[size_t(i)] = id;
    }
    if (b.clip.w > 0.f) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(int(b.clip.x), int(b.clip.y), int(std::ceil(b.clip.w)), int(std::ceil(b.clip.h)));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glDrawArrays(GL_TRIANGLES, GLint(b.first), GLsizei(b.count));
    ++lastDrawCalls_;
  }
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  clear();
}

}  // namespace og
