/*
 * Derives a camera's matrices and maps world points through them to clip, viewport and pixel
 * coordinates. The view comes from the node's pose and the projection from the lens fields and
 * aspect(), unless an explicit override is set, which wins. The point conversions call the same
 * two matrix methods, so overrides affect them too. Pixel results without a target texture rest on
 * the size last given to setPixelSize().
 */
#include "platform/render/camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/render_world.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

namespace og {

namespace {
float sgn(float a) { return a > 0.f ? 1.f : (a < 0.f ? -1.f : 0.f); }
}  // namespace

void Camera::awake() { scene().system<RenderWorld>().add(this); }

// The world is looked up with findSystem() and checked, since there may be none left to unregister
// from.
void Camera::onDestroy() {
  if (auto* w = scene().findSystem<RenderWorld>()) w->remove(this);
}

Mat4 Camera::worldToCameraMatrix() const {
  if (explicitView_) return *explicitView_;
  // Rigid inverse of the node's pose (scale ignored), then the flip into GL's −z forward.
  const Node& n = node();
  // The pose is rotation then translation, so its inverse moves by the negated position first and
  // rotates back second. With an unrotated node at z = 5, a point at z = 8 goes to 3, and the flip
  // makes it −3.
  const Mat4 rot = glm::mat4_cast(glm::inverse(n.rotation()));
  const Mat4 view = rot * glm::translate(Mat4(1.f), -n.position());
  return glm::scale(Mat4(1.f), Vec3(1.f, 1.f, -1.f)) * view;
}

// An explicit value wins, then the target texture, then the last pixel size; 16:9 stands in when
// the height is zero, which avoids dividing by it.
float Camera::aspect() const {
  if (explicitAspect_) return *explicitAspect_;
  if (targetTexture && targetTexture->height() > 0) return float(targetTexture->width()) / float(targetTexture->height());
  return pixelHeight_ > 0 ? float(pixelWidth_) / float(pixelHeight_) : 16.f / 9.f;
}

Mat4 Camera::projectionMatrix() const {
  if (explicitProjection_) return *explicitProjection_;
  const float a = aspect();
  // The size is half the height: 5 with an aspect of 2 spans −10..10 across and −5..5 up.
  if (orthographic)
    return glm::ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize, nearClipPlane,
                      farClipPlane);
  return glm::perspective(fieldOfView * kDegToRad, a, nearClipPlane, farClipPlane);
}

Mat4 Camera::calculateObliqueMatrix(Vec4 plane) const {
  // Third row ← c − fourth row, with q = P⁻¹·(sgn x, sgn y, 1, 1) and c = plane·(2 / plane·q).
  Mat4 p = projectionMatrix();
  // q is the far corner of the view volume on the plane's side, taken back to camera space.
  // Scaling the plane by 2 / d makes the new far plane pass through q, which limits the loss of
  // depth range.
  const Vec4 q = glm::inverse(p) * Vec4(sgn(plane.x), sgn(plane.y), 1.f, 1.f);
  const float d = glm::dot(plane, q);
  // A degenerate plane (zero normal) has no oblique form: keep the projection.
  if (!(std::abs(d) > 1e-12f) || !std::isfinite(d)) return p;
  const Vec4 c = plane * (2.f / d);
  // GLM is column-major: p[col][row].
  for (int col = 0; col < 4; ++col) p[col][2] = c[col] - p[col][3];
  return p;
}

void Camera::render() {
  // Only the object's active state counts here; the component's own enabled flag is not looked at.
  if (destroyed() || !object().activeInHierarchy()) return;
  if (auto* r = engine().services.find<Renderer>()) r->renderCamera(*this);
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
  const Vec4 eye = worldToCameraMatrix() * Vec4(world, 1.f);
  const Vec4 clip = projectionMatrix() * eye;
  // A point in the camera's own plane has no projection, so the view's centre is returned instead
  // of dividing by zero.
  if (std::abs(clip.w) < 1e-12f) return Vec3(0.5f, 0.5f, -eye.z);
  // Clip −1..1 becomes 0..1, so 0.5 after the divide gives 0.75. z is the distance along the view
  // direction and is negative behind the camera.
  return Vec3(clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, -eye.z);
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  const Vec3 v = worldToViewportPoint(world);
  const float w = targetTexture ? float(targetTexture->width()) : float(pixelWidth_);
  const float h = targetTexture ? float(targetTexture->height()) : float(pixelHeight_);
  return Vec3(v.x * w, v.y * h, v.z);
}

std::optional<CameraClearFlags> EnumNames<CameraClearFlags>::parse(std::string_view n) {
  if (n == "Skybox") return CameraClearFlags::Skybox;
  if (n == "SolidColor") return CameraClearFlags::SolidColor;
  if (n == "Depth") return CameraClearFlags::Depth;
  if (n == "Nothing") return CameraClearFlags::Nothing;
  return std::nullopt;
}

std::string EnumNames<CameraClearFlags>::name(CameraClearFlags v) {
  switch (v) {
    case CameraClearFlags::Skybox: return "Skybox";
    case CameraClearFlags::SolidColor: return "SolidColor";
    case CameraClearFlags::Depth: return "Depth";
    case CameraClearFlags::Nothing: return "Nothing";
  }
  return "Skybox";
}

}  // namespace og
