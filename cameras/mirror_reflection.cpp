#include "cameras/mirror_reflection.h"

#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/skybox.h"
#include "platform/render/texture.h"

namespace og {

namespace {

/// Whether some mirror is rendering its reflection right now; one flag for every mirror of
/// the run, held by the engine so that reflections never nest.
struct MirrorRenderingFlag {
  bool inside = false;
};

bool& insideRendering(Engine& engine) {
  auto* f = engine.services.find<MirrorRenderingFlag>();
  if (!f) f = &engine.services.set(std::make_unique<MirrorRenderingFlag>());
  return f->inside;
}

// Puts back what the reflection changes globally on every way out of the render hook.
struct GlobalsRestore {
  Engine& engine;
  bool& inside;
  Renderer* renderer;
  bool restoreLights;
  int oldLights;
  ~GlobalsRestore() {
    if (renderer) renderer->setInvertCulling(false);
    if (restoreLights) QualitySettings::of(engine).setPixelLightCount(oldLights);
    inside = false;
  }
};

constexpr int kNeverReflectedLayerBit = 16;  // layer 4

}  // namespace

void MirrorReflection::CalculateReflectionMatrix(Mat4& m, Vec4 plane) {
  const float x = plane.x, y = plane.y, z = plane.z, w = plane.w;
  // GLM is column-major: m[column][row].
  m[0][0] = 1.f - 2.f * x * x;
  m[1][0] = -2.f * x * y;
  m[2][0] = -2.f * x * z;
  m[3][0] = -2.f * w * x;
  m[0][1] = -2.f * y * x;
  m[1][1] = 1.f - 2.f * y * y;
  m[2][1] = -2.f * y * z;
  m[3][1] = -2.f * w * y;
  m[0][2] = -2.f * z * x;
  m[1][2] = -2.f * z * y;
  m[2][2] = 1.f - 2.f * z * z;
  m[3][2] = -2.f * w * z;
  m[0][3] = 0.f;
  m[1][3] = 0.f;
  m[2][3] = 0.f;
  m[3][3] = 1.f;
}

Vec4 MirrorReflection::CameraSpacePlane(const Camera& cam, Vec3 pos, Vec3 normal, float sideSign) const {
  const Vec3 offsetPos = pos + normal * m_ClipPlaneOffset;
  const Mat4 m = cam.worldToCameraMatrix();
  const Vec3 cpos = Vec3(m * Vec4(offsetPos, 1.f));
  Vec3 cnormal = Vec3(m * Vec4(normal, 0.f));
  const float len = glm::length(cnormal);
  cnormal = (len > 0.f ? cnormal / len : cnormal) * sideSign;
  return Vec4(cnormal, -glm::dot(cpos, cnormal));
}

Camera* MirrorReflection::reflectionCameraFor(const Camera& cam) const {
  for (const auto& [key, refl] : m_ReflectionCameras)
    if (key.get() == &cam) return refl.get();
  return nullptr;
}

Camera* MirrorReflection::CreateMirrorObjects(Camera& currentCamera) {
  if (!m_ReflectionTexture || m_OldReflectionTextureSize != m_TextureSize) {
    m_ReflectionTexture.reset();
    m_ReflectionTexture = RenderTexture::create(m_TextureSize, m_TextureSize, 1, 16);
    m_ReflectionTexture->setName("__MirrorReflection" + std::to_string(slotIndex()));
    m_OldReflectionTextureSize = m_TextureSize;
  }
  // Entries whose rendering camera is gone are dropped rather than kept until the disable.
  std::erase_if(m_ReflectionCameras, [](const auto& e) { return !e.first; });
  for (auto& [key, refl] : m_ReflectionCameras) {
    if (key.get() != &currentCamera) continue;
    if (Camera* c = refl.get()) return c;
    m_ReflectionCameras.erase(std::find_if(m_ReflectionCameras.begin(), m_ReflectionCameras.end(),
                                           [&](const auto& e) { return e.first.get() == &currentCamera; }));
    break;
  }
  SceneObject& o = scene().createObject("Mirror Refl Camera id" + std::to_string(slotIndex()) + " for " +
                                        std::to_string(currentCamera.slotIndex()));
  auto& camera = o.addComponent<Camera>();
  o.addComponent<Skybox>();
  camera.setEnabled(false);  // renders only when told to
  o.node().setPositionAndRotation(node().position(), node().rotation());
  o.addComponent<FlareLayer>();
  m_ReflectionCameras.emplace_back(&currentCamera, &camera);
  return &camera;
}

void MirrorReflection::UpdateCameraModes(Camera& src, Camera* dest) {
  if (!dest) return;
  dest->clearFlags = src.clearFlags;
  dest->backgroundColor = src.backgroundColor;
  if (src.clearFlags == CameraClearFlags::Skybox) {
    Skybox* s = src.object().getComponent<Skybox>();
    Skybox* d = dest->object().getComponent<Skybox>();
    if (d) {
      std::shared_ptr<Material> sky = s ? s->material() : nullptr;
      if (!sky) {
        d->setEnabled(false);
      } else {
        d->setEnabled(true);
        d->setMaterial(std::move(sky));
      }
    }
  }
  dest->farClipPlane = src.farClipPlane;
  dest->nearClipPlane = src.nearClipPlane;
  dest->orthographic = src.orthographic;
  dest->fieldOfView = src.fieldOfView;
  dest->setAspect(src.aspect());
  dest->orthographicSize = src.orthographicSize;
}

void MirrorReflection::onWillRenderObject(Camera& current) {
  MeshRenderer* r = object().getComponent<MeshRenderer>();
  if (!enabled() || !r || !r->enabled() || !r->sharedMaterial()) return;
  Renderer* renderer = engine().services.find<Renderer>();
  Camera* cam = renderer ? renderer->currentCamera() : &current;
  if (!cam) return;
  bool& inside = insideRendering(engine());
  if (inside) return;
  if (m_TextureSize <= 0) return;  // nothing sensible to draw into
  inside = true;

  QualitySettings& quality = QualitySettings::of(engine());
  GlobalsRestore restore{engine(), inside, renderer, m_DisablePixelLights, quality.pixelLightCount()};
  Camera* reflectionCamera = CreateMirrorObjects(*cam);
  if (m_DisablePixelLights) quality.setPixelLightCount(0);
  UpdateCameraModes(*cam, reflectionCamera);
  renderReflection(*cam, *reflectionCamera);
  for (const std::shared_ptr<Material>& m : r->sharedMaterials())
    if (m && m->hasProperty("_ReflectionTex")) m->setTexture("_ReflectionTex", m_ReflectionTexture);
}

void MirrorReflection::renderReflection(Camera& cam, Camera& reflectionCamera) {
  const Vec3 pos = node().position();
  const Vec3 normal = node().up();
  const float w = -glm::dot(normal, pos) - m_ClipPlaneOffset;
  const Vec4 reflectionPlane(normal, w);
  Mat4 reflection(0.f);
  CalculateReflectionMatrix(reflection, reflectionPlane);
  const Vec3 oldpos = cam.node().position();
  const Vec3 newpos = Vec3(reflection * Vec4(oldpos, 1.f));
  reflectionCamera.setWorldToCameraMatrix(cam.worldToCameraMatrix() * reflection);

  const Vec4 clipPlane = CameraSpacePlane(reflectionCamera, pos, normal, 1.f);
  reflectionCamera.setProjectionMatrix(cam.calculateObliqueMatrix(clipPlane));
  reflectionCamera.cullingMask = m_ReflectLayers & ~kNeverReflectedLayerBit;
  reflectionCamera.targetTexture = m_ReflectionTexture;

  if (Renderer* renderer = engine().services.find<Renderer>()) renderer->setInvertCulling(true);
  const Vec3 e = cam.node().eulerAngles();
  reflectionCamera.node().setPosition(newpos);
  reflectionCamera.node().setEulerAngles(Vec3(0.f, e.y, e.z));
  reflectionCamera.render();
  reflectionCamera.node().setPosition(oldpos);
}

void MirrorReflection::freeAll() {
  m_ReflectionTexture.reset();
  m_OldReflectionTextureSize = 0;
  for (auto& [key, refl] : m_ReflectionCameras)
    if (Camera* c = refl.get()) scene().destroyImmediate(c->object());
  m_ReflectionCameras.clear();
}

void MirrorReflection::onDisable() { freeAll(); }
void MirrorReflection::onDestroy() { freeAll(); }

}  // namespace og
