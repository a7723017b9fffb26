// Line strips: camera-facing ribbons, rebuilt every pass in world space.
#include <epoxy/gl.h>

#include <algorithm>

#include "platform/core/node.h"
#include "platform/render/camera.h"
#include "platform/render/line_strip.h"
#include "platform/render/material.h"
#include "platform/render/render_pass.h"
#include "platform/render/render_resources.h"
#include "platform/render/renderer.h"

namespace og::passes {

namespace {

// Two vertices (position, normal, along, side) per point of the strip.
void buildRibbon(const PassContext& pc, const LineStrip& l, std::vector<float>& verts) {
  const int n = l.positionCount();
  std::vector<Vec3> pts(static_cast<size_t>(n));
  const Mat4& model = l.node().localToWorld();
  for (int i = 0; i < n; ++i)
    pts[size_t(i)] = l.useWorldSpace ? l.positions[size_t(i)] : Vec3(model * Vec4(l.positions[size_t(i)], 1.f));
  float total = 0.f;
  std::vector<float> along(static_cast<size_t>(n), 0.f);
  // Keeps the running length at each point, so width follows distance and not point count.
  for (int i = 1; i < n; ++i) along[size_t(i)] = total += glm::length(pts[size_t(i)] - pts[size_t(i - 1)]);
  verts.clear();
  for (int i = 0; i < n; ++i) {
    const Vec3 p = pts[size_t(i)];
    // The direction runs from the previous point to the next, and the clamped indices make it
    // one-sided at the ends. A single point, or neighbours that coincide, give zero and fall back
    // to kRight.
    Vec3 t = pts[size_t(std::min(i + 1, n - 1))] - pts[size_t(std::max(i - 1, 0))];
    if (glm::length(t) < 1e-6f) t = kRight;
    // An orthographic camera looks the same way everywhere, so its direction replaces the one from
    // point to camera.
    const Vec3 toCam = pc.cam.orthographic ? -pc.camForward : pc.camPos - p;
    Vec3 side = glm::cross(t, toCam);
    // The cross product vanishes where the line runs straight at the camera; the next fallback
    // covers a line that is vertical as well.
    if (glm::length(side) < 1e-6f) side = glm::cross(t, kUp);
    if (glm::length(side) < 1e-6f) side = kRight;
    side = glm::normalize(side);
    const float f = total > 0.f ? along[size_t(i)] / total : 0.f;
    // Widths of 0.1 and 0.3 give 0.2 halfway along, before the multiplier.
    const float width = (l.startWidth + (l.endWidth - l.startWidth) * f) * l.widthMultiplier;
    const Vec3 nrm = glm::length(toCam) > 1e-6f ? glm::normalize(toCam) : kUp;
    // Emitting both edges point by point gives the zigzag order that a triangle strip needs.
    for (int s = 0; s < 2; ++s) {
      const Vec3 v = p + side * (s ? 0.5f : -0.5f) * width;
      verts.insert(verts.end(), {v.x, v.y, v.z, nrm.x, nrm.y, nrm.z, f, float(s)});
    }
  }
}

}  // namespace

bool lines(PassContext& pc) {
  if (pc.lines.empty()) return true;
  RenderResources& res = pc.res;
  // A ribbon has no back, and its winding changes with the view, so culling could hide it.
  glDisable(GL_CULL_FACE);
  std::vector<float> verts;
  for (LineStrip* l : pc.lines) {
    auto mat = l->material();
    if (!mat) continue;
    // The vector is shared by the strips to reuse its memory; buildRibbon clears it first.
    buildRibbon(pc, *l, verts);
    const bool blend = mat->transparent || mat->color.a < 0.999f;
    if (blend) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    GlProgram* p = useSurface(pc, *mat);
    if (!p) continue;
    // The ribbon's vertex array leaves the instance inputs to constants.
    InstanceBuffer::setConstant(InstanceData{});
    glBindVertexArray(res.lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, res.lineVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(float)), verts.data(), GL_STREAM_DRAW);
    // Eight floats make a vertex, so 10 points give 160 floats and 20 vertices.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, GLsizei(verts.size() / 8));
    ++pc.stats.drawCalls;
    if (blend) glDisable(GL_BLEND);
  }
  glEnable(GL_CULL_FACE);
  return true;
}

}  // namespace og::passes
