#pragma once
// A camera: draws the objects on its culling mask layers, in depth order with the others, to
// the screen or into a render texture. Its matrices follow its node unless set explicitly.
// Camera space follows GL: the camera looks down −z, so the world's +z forward is negated here
// and nowhere else.

#include <memory>
#include <optional>

#include "platform/core/component.h"
#include "platform/core/enum_names.h"
#include "platform/core/math.h"

namespace og {

class RenderTexture;

/// What a camera draws behind everything before its objects.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
 public:
  /// Lower depth draws first.
  float depth = 0.f;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.f};
  /// Vertical field of view in degrees.
  float fieldOfView = 60.f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  bool orthographic = false;
  /// Half the view's height in world units, when orthographic.
  float orthographicSize = 5.f;
  /// One bit per layer; the camera draws objects whose layer bit is set.
  int cullingMask = -1;
  /// Where the camera draws; null draws to the screen.
  std::shared_ptr<RenderTexture> targetTexture;
  /// The part of the target drawn into, as fractions of its size: x, y (bottom-left), width,
  /// height. Mirrors draw only as much of their texture as their glass covers on screen.
  Vec4 rect{0.f, 0.f, 1.f, 1.f};
  /// A cheap view (reflections): no shadows, and objects that would come out smaller than
  /// minPixelSize pixels across are left out.
  bool lean = false;
  float minPixelSize = 0.f;

  /// World to camera space (GL convention, looking down −z).
  Mat4 worldToCameraMatrix() const;
  /// Replaces the matrix until reset; the node's pose no longer moves the view.
  void setWorldToCameraMatrix(const Mat4& m) { explicitView_ = m; }
  void resetWorldToCameraMatrix() { explicitView_.reset(); }
  /// Camera to clip space (GL convention, depth −1..1).
  Mat4 projectionMatrix() const;
  void setProjectionMatrix(const Mat4& m) { explicitProjection_ = m; }
  void resetProjectionMatrix() { explicitProjection_.reset(); }
  /// Width over height; from the target unless set.
  float aspect() const;
  void setAspect(float a) { explicitAspect_ = a; }
  void resetAspect() { explicitAspect_.reset(); }
  /// The current projection with its near plane replaced by `clipPlane` (camera space,
  /// (normal, distance)): only what lies on the plane's positive side is drawn.
  Mat4 calculateObliqueMatrix(Vec4 clipPlane) const;
  /// Draws now, once, into the target (also when the camera is disabled). Does nothing without
  /// a renderer.
  void render();

  /// Screen point (pixels of the last target, origin bottom-left, z = distance) of a world point.
  Vec3 worldToScreenPoint(Vec3 world) const;
  /// Viewport point (0..1, z = distance) of a world point.
  Vec3 worldToViewportPoint(Vec3 world) const;
  /// Pixel size of what the camera drew last.
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  /// Set by the renderer before it draws.
  void setPixelSize(int w, int h) {
    pixelWidth_ = w;
    pixelHeight_ = h;
  }

  void awake() override;
  void onDestroy() override;

 private:
  std::optional<Mat4> explicitView_;
  std::optional<Mat4> explicitProjection_;
  std::optional<float> explicitAspect_;
  int pixelWidth_ = 1280;
  int pixelHeight_ = 720;
};

template <>
struct EnumNames<CameraClearFlags> {
  static constexpr bool kNamed = true;
  static std::optional<CameraClearFlags> parse(std::string_view n);
  static std::string name(CameraClearFlags v);
};

}  // namespace og
