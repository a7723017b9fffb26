#pragma once
// Turns a flat object into a planar mirror: each time a camera is about to draw it, renders the
// scene as seen in the mirror into a square texture (through a hidden reflection camera kept
// per rendering camera) and hands it to the object's materials as "_ReflectionTex". The plane
// passes through the object's position with its up direction as the normal; what lies behind
// it is clipped by an oblique near plane. Reflections never nest.
//
// A reflection costs a whole scene, so it is drawn only where it shows: not when the camera
// looks at the glass from behind, nor when the glass is off the picture or a speck on it (the
// glass then shows its own material; the low quality level calls larger glass a speck). Otherwise only the glass's box on the picture is drawn,
// at no more pixels than it covers there, into the corner of the texture, as a lean view: no
// shadows, and what would come out tiny in the glass left out.

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace og {

class Camera;
class RenderTexture;

class MirrorReflection : public Component {
 public:
  bool m_DisablePixelLights = true;  ///< no per-pixel lights while the reflection renders
  int m_TextureSize = 256;           ///< side of the mirror texture, pixels; 0 or less: no reflection
  float m_ClipPlaneOffset = 0.07f;   ///< the plane lies this far along the normal from the position
  int m_ReflectLayers = -1;          ///< layers the reflection draws; layer 4 never
  float m_MinScreenShare = 0.0002f;  ///< glass whose box covers less of the picture shows no reflection
  float m_MinPixelSize = 2.f;        ///< objects narrower than this in the reflection, pixels, are left out

  /// Why a camera's reflection is not drawn.
  enum class Skip { None, FacingAway, OffScreen, TooSmall };
  /// Where the glass lies on a camera's picture and how much of the texture its reflection fills.
  struct View {
    Skip skip = Skip::None;
    Vec4 box{-1.f, -1.f, 1.f, 1.f};  ///< the glass's box in device coordinates: x0, y0, x1, y1
    int width = 0, height = 0;       ///< pixels of the texture drawn, from its bottom-left corner
  };
  /// The view of glass bounded by `corners` (world) on the plane through `planePoint` with
  /// `normal`, for a camera at `eye` drawing a `pictureWidth`×`pictureHeight` picture through
  /// `viewProj`, into a texture of `textureSize` pixels a side.
  static View planView(const Mat4& viewProj, Vec3 eye, Vec3 planePoint, Vec3 normal, const std::array<Vec3, 8>& corners,
                       int pictureWidth, int pictureHeight, int textureSize, float minScreenShare);

 private:
  // Rendering camera → its reflection camera; both weak, so a destroyed camera reads empty.
  std::vector<std::pair<Ref<Camera>, Ref<Camera>>> m_ReflectionCameras;
  std::shared_ptr<RenderTexture> m_ReflectionTexture;
  int m_OldReflectionTextureSize = 0;

 public:
  void onWillRenderObject(Camera& camera) override;
  void onDisable() override;
  void onDestroy() override;

  /// The matrix that reflects points about `plane` (normal, w) on column vectors.
  static void CalculateReflectionMatrix(Mat4& reflectionMat, Vec4 plane);
  /// The mirror plane, offset by m_ClipPlaneOffset, in `cam`'s camera space.
  Vec4 CameraSpacePlane(const Camera& cam, Vec3 pos, Vec3 normal, float sideSign) const;

  const RenderTexture* texture() const { return m_ReflectionTexture.get(); }
  size_t reflectionCameraCount() const { return m_ReflectionCameras.size(); }
  Camera* reflectionCameraFor(const Camera& cam) const;

 private:
  Camera* CreateMirrorObjects(Camera& currentCamera);
  static void UpdateCameraModes(Camera& src, Camera* dest);
  View viewFor(const Camera& cam) const;
  void renderReflection(Camera& cam, Camera& reflectionCamera, const View& view);
  void freeAll();
};

}  // namespace og
