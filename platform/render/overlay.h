#pragma once
// The 2D layer drawn over the 3D frame: textured, tinted, rotated quads in window pixels, drawn
// in the order given. Origin bottom-left, y up, like touch and mouse positions.
// Alpha8 textures (font atlases) are drawn as coverage: the colour's alpha times the texel.
// Quads are batched one texture a draw, since a software rasteriser pays a read a fragment for
// every texture a draw could pick from. Within a clip rect a quad joins the first draw of its
// texture that comes after every draw holding a quad it overlaps, so overlapping quads keep their
// order and the pixels are those of drawing in the order given.
// Without a GL context every call is a silent no-op.

#include <array>
#include <memory>
#include <vector>

#include "platform/core/math.h"

namespace og {

class Texture;
class GlProgram;

/// A rectangle in window pixels: lower-left corner, width and height.
struct OverlayRect {
  float x = 0.f;
  float y = 0.f;
  float w = 0.f;
  float h = 0.f;
};

/// The quads of one frame cut into draws. Kept apart from the GL side so the cutting can be
/// checked without a context.
class OverlayQueue {
 public:
  struct Vertex {
    float x, y, u, v, r, g, b, a;
    float kind;  // -1 plain colour, 0 the draw's texture, 1 the texture as coverage
  };
  struct Batch {
    const Texture* texture = nullptr;  // null: plain colour only
    OverlayRect clip;
    size_t first = 0;
    size_t count = 0;
  };

  void quad(OverlayRect rect, Vec2 pivot, float rotationDeg, Vec4 colour, const Texture* tex, Vec4 uvRect);
  void setClip(OverlayRect clip);
  void clear();
  size_t quads() const { return quads_; }
  /// The vertices and draws of everything queued, in drawing order.
  const std::vector<Vertex>& vertices() { seal(); return vertices_; }
  const std::vector<Batch>& batches() { seal(); return batches_; }

 private:
  struct Box {
    float x0, y0, x1, y1;
  };
  // A draw still open to more quads of the current clip rect.
  struct Run {
    const Texture* texture = nullptr;
    Box bounds{};
    std::vector<Box> boxes;
    std::vector<Vertex> vertices;
  };
  void seal();

  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  std::vector<Run> runs_;  // kept from frame to frame for their storage; the first runCount_ are open
  size_t runCount_ = 0;
  OverlayRect runClip_{};
  OverlayRect clip_{};
  size_t quads_ = 0;
};

class Overlay {
 public:
  Overlay();
  ~Overlay();
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;

  /// Queues a quad. `pivot` is the point (fractions of the rect, (0.5, 0.5) its centre) that the
  /// rect turns about by `rotationDeg`, counter-clockwise. `tex` null draws plain colour;
  /// `uvRect` (u0, v0, u1, v1) picks the part of the texture, v up.
  void quad(OverlayRect rect, Vec2 pivot, float rotationDeg, Vec4 colour, const Texture* tex = nullptr,
            Vec4 uvRect = Vec4(0.f, 0.f, 1.f, 1.f));
  /// Limits following quads to a window-pixel rectangle; an empty rect (w or h <= 0) lifts the limit.
  void setClip(OverlayRect clip);
  /// Draws every queued quad into the bound framebuffer of `width`×`height` pixels and empties
  /// the queue. Call after the 3D frame, before swapping.
  void flush(int width, int height);
  /// Drops the queue without drawing (headless frames).
  void clear();
  /// Quads queued since the last flush.
  size_t queued() const { return queue_.quads(); }
  /// Draw calls issued by the last flush.
  int lastDrawCalls() const { return lastDrawCalls_; }

 private:
  bool ensureGpu();

  OverlayQueue queue_;
  int lastDrawCalls_ = 0;
  std::unique_ptr<GlProgram> program_;
  unsigned vao_ = 0;
  unsigned vbo_ = 0;
  unsigned white_ = 0;
  bool gpuTried_ = false;
};

}  // namespace og
