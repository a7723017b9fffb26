#pragma once
// Turns a flat object into a planar mirror: each time a camera is about to draw it, renders the
// scene as seen in the mirror into a square texture (through a hidden reflection camera kept
// per rendering camera) and hands it to the object's materials as "_ReflectionTex". The plane
// passes through the object's position with its up direction as the normal; what lies behind
// it is clipped by an oblique near plane. Reflections never nest.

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
  void renderReflection(Camera& cam, Camera& reflectionCamera);
  void freeAll();
};

}  // namespace og
