/*
 * Gathers a frame's 2D quads into draws by texture and issues them over the bound framebuffer. A
 * quad goes into an open run chosen so that it never lands before a quad it overlaps; a clip
 * change, or reading the vertices or batches, seals the open runs into one flat vertex array with
 * a batch per run. Flushing uploads that array, makes one draw call per batch and empties the
 * queue. The GL objects are made by the first flush that has something to draw.
 */
#include "platform/render/overlay.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/render/gl_program.h"
#include "platform/render/graphics_context.h"
#include "platform/render/texture.h"

namespace og {

namespace {

// Maps window pixels to clip space: in an 800 pixel wide viewport x = 400 gives 400 / 800 * 2 - 1
// = 0, the middle. The kind is flat because all six vertices of a quad carry the same value.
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

// A negative kind skips the texture, which lets plain quads share a draw with textured ones. Kind
// 1 reads the red channel as alpha and leaves the colour to the vertex.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
flat in int vKind;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  vec4 t = vec4(1.0);
  if (vKind >= 0) {
    t = texture(uTex, vUv);
    if (vKind == 1) t = vec4(1.0, 1.0, 1.0, t.r);
  }
  fragColor = vColor * t;
}
)";

bool sameClip(const OverlayRect& a, const OverlayRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

}  // namespace

// ---- Queue ------------------------------------------------------------------------------

namespace {
// Touching counts as overlapping: a shared edge is left to the rasteriser's rule, in order.
bool overlaps(const auto& a, const auto& b) { return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1; }
}  // namespace

void OverlayQueue::quad(OverlayRect rect, Vec2 pivot, float rotationDeg, Vec4 colour, const Texture* tex, Vec4 uvRect) {
  // Runs don't store a clip of their own, so the open ones must be sealed under the old runClip_
  // before it is replaced.
  if (runCount_ > 0 && !sameClip(runClip_, clip_)) seal();
  runClip_ = clip_;
  const float kind = !tex ? -1.f : tex->format() == TextureFormat::Alpha8 ? 1.f : 0.f;
  float c = 1.f, s = 0.f;
  if (rotationDeg != 0.f) {
    c = std::cos(rotationDeg * kDegToRad);
    s = std::sin(rotationDeg * kDegToRad);
  }
  // The pivot stays fixed while the corners turn about it. For rect (10, 20, 100, 40) with pivot
  // (0.5, 0.5) it is (60, 40); at 90 degrees the lower-left corner, offset (-50, -20), lands on
  // (80, -10).
  const Vec2 origin(rect.x + pivot.x * rect.w, rect.y + pivot.y * rect.h);
  auto corner = [&](float fx, float fy, float u, float v) {
    const Vec2 d((fx - pivot.x) * rect.w, (fy - pivot.y) * rect.h);
    return Vertex{origin.x + c * d.x - s * d.y, origin.y + s * d.x + c * d.y, u, v, colour.r, colour.g, colour.b, colour.a, kind};
  };
  const Vertex a = corner(0, 0, uvRect.x, uvRect.y), b = corner(1, 0, uvRect.z, uvRect.y);
  const Vertex cc = corner(1, 1, uvRect.z, uvRect.w), d = corner(0, 1, uvRect.x, uvRect.w);
  // Upright bounds of the turned quad. They may cover more than the quad does, which can only cost
  // an extra draw, never the order.
  Box box{a.x, a.y, a.x, a.y};
  for (const Vertex& v : {b, cc, d}) box = {std::min(box.x0, v.x), std::min(box.y0, v.y), std::max(box.x1, v.x), std::max(box.y1, v.y)};

  // The last open draw holding a quad under this one: the quad may not be drawn before it.
  size_t after = 0;
  // Searched from the newest run back, so the first hit is the latest one; the run's bounds spare
  // the scan of its boxes.
  for (size_t r = runCount_; r-- > 0;) {
    const Run& run = runs_[r];
    if (!overlaps(run.bounds, box)) continue;
    bool hit = false;
    for (const Box& o : run.boxes)
      if (overlaps(o, box)) {
        hit = true;
        break;
      }
    if (hit) {
      after = r;
      break;
    }
  }
  // Starting at the overlapped run itself is fine, since quads within a run are drawn in the order
  // added. With runs of textures A and B, a quad of A that overlaps one in B starts at 1, finds B
  // and opens run 2; without the overlap it joins run 0. A plain quad fits the first run tried.
  size_t at = after;
  while (at < runCount_ && tex && runs_[at].texture && runs_[at].texture != tex) ++at;
  if (at == runCount_) {
    if (runs_.size() == runCount_) runs_.emplace_back();
    Run& fresh = runs_[runCount_++];
    fresh.texture = nullptr;
    // Seeded with this box, as zeroed bounds would stretch to the window's origin.
    fresh.bounds = box;
    fresh.boxes.clear();
    fresh.vertices.clear();
  }
  Run& run = runs_[at];
  // A run of plain quads takes on the first texture that joins it; its earlier vertices ignore it.
  if (tex) run.texture = tex;
  run.bounds = {std::min(run.bounds.x0, box.x0), std::min(run.bounds.y0, box.y0), std::max(run.bounds.x1, box.x1),
                std::max(run.bounds.y1, box.y1)};
  run.boxes.push_back(box);
  for (const Vertex& v : {a, b, cc, a, cc, d}) run.vertices.push_back(v);
  ++quads_;
}

// Safe to repeat: with no run open it adds nothing, so vertices() and batches() can both call it
// and a reference taken from one survives the other.
void OverlayQueue::seal() {
  for (size_t r = 0; r < runCount_; ++r) {
    const Run& run = runs_[r];
    // Recorded before the insert, while the array's size is still this run's first vertex.
    batches_.push_back({run.texture, runClip_, vertices_.size(), run.vertices.size()});
    vertices_.insert(vertices_.end(), run.vertices.begin(), run.vertices.end());
  }
  runCount_ = 0;
}

// Every empty rect becomes the same all-zero one, so sameClip sees no change between two of them
// and flush can test the width alone.
void OverlayQueue::setClip(OverlayRect clip) { clip_ = (clip.w > 0.f && clip.h > 0.f) ? clip : OverlayRect{}; }

// Lifts the clip too, so a limit doesn't carry over into the next frame.
void OverlayQueue::clear() {
  vertices_.clear();
  batches_.clear();
  runCount_ = 0;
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
  // Set before the build, so a failing shader is reported once and not rebuilt each frame.
  gpuTried_ = true;
  auto p = std::make_unique<GlProgram>();
  std::string error;
  if (!p->build(kVertex, kFragment, {}, &error)) {
    std::fprintf(stderr, "overlay: %s\n", error.c_str());
    return false;
  }
  program_ = std::move(p);
  program_->use();
  program_->set("uTex", 0);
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
  // Stands in for a texture whose GL id is 0: the quad then shows its plain colour, also when
  // drawn as coverage.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter needs mipmaps, and this texture has only its base level.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  return true;
}

void Overlay::flush(int width, int height) {
  lastDrawCalls_ = 0;
  const auto& vertices = queue_.vertices();
  // ensureGpu comes last, so an empty frame creates nothing. The queue is dropped on every early
  // exit, or it would grow from frame to frame.
  if (vertices.empty() || !GraphicsContext::available() || width <= 0 || height <= 0 || !ensureGpu()) {
    clear();
    return;
  }
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha uses a source factor of one so that an opaque target stays opaque: 0.5 over 1 gives 0.5
  // + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_->use();
  program_->set("uViewport", Vec2(float(width), float(height)));
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(OverlayQueue::Vertex)), vertices.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  unsigned bound = 0;
  for (const OverlayQueue::Batch& b : queue_.batches()) {
    if (b.texture) {
      const unsigned id = b.texture->glId() ? b.texture->glId() : white_;
      if (bound != id) glBindTexture(GL_TEXTURE_2D, id);
      bound = id;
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
  // A scissor left on would also cut later clears and draws.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  clear();
}

}  // namespace og
