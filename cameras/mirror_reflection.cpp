/*
 * Decides, each time a camera is about to draw the mirror, whether its reflection shows, and if so
 * renders it and points the materials at the result. onWillRenderObject drives this: viewFor
 * gathers the glass's corners, planView judges them, CreateMirrorObjects supplies the texture and
 * camera, UpdateCameraModes copies settings and renderReflection draws. The flag from
 * insideRendering is shared through the engine, so a reflection in progress keeps another from
 * starting. One texture serves all the cameras that see a mirror, so it holds the last view drawn.
 * Disabling or destroying the component frees both texture and cameras.
 */
#include "cameras/mirror_reflection.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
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

// Adds the flag to the engine's services on first use. The reference leads into the stored object,
// so what one mirror sets the next one reads.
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

// The formula holds only when (x, y, z) has length 1. For the plane y = 2, given as (0, 1, 0, -2),
// a point at y = 5 goes to -5 + 4 = -1, as far below the plane as it was above.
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

// The normal is transformed with w 0 so that the camera's translation leaves it alone, then
// brought to unit length; a zero normal stays zero instead of being divided by zero. The last
// component makes the offset point satisfy the plane equation.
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
  // Comparing with the size last used lets a change of m_TextureSize at run time replace the
  // texture at the next reflection.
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
    // Here the rendering camera lives but its reflection camera is gone, so the stale pair is
    // dropped and a new one made below. Erasing invalidates the loop's iterators, so the break has
    // to follow.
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

// Runs before each reflection, so later changes to the rendering camera carry over.
void MirrorReflection::UpdateCameraModes(Camera& src, Camera* dest) {
  if (!dest) return;
  dest->clearFlags = src.clearFlags;
  dest->backgroundColor = src.backgroundColor;
  if (src.clearFlags == CameraClearFlags::Skybox) {
    Skybox* s = src.object().getComponent<Skybox>();
    Skybox* d = dest->object().getComponent<Skybox>();
    if (d) {
      std::shared_ptr<Material> sky = s ? s->material() : nullptr;
      // With no sky material on the source, the copy's sky is switched off so that one from an
      // earlier reflection does not linger.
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

// The tests run in order: side of the plane, box on the picture, then area; the first to fail
// gives the skip reason. An eye exactly in the plane counts as facing away.
MirrorReflection::View MirrorReflection::planView(const Mat4& viewProj, Vec3 eye, Vec3 planePoint, Vec3 normal,
                                                  const std::array<Vec3, 8>& corners, int pictureWidth,
                                                  int pictureHeight, int textureSize, float minScreenShare) {
  View v;
  if (glm::dot(normal, eye - planePoint) <= 0.f) {
    v.skip = Skip::FacingAway;
    return v;
  }
  // Corners behind the eye are replaced by where the box's edges cross just in front of it, so
  // glass reaching past the camera still bounds what shows of it.
  constexpr float kNearW = 1e-4f;
  std::array<Vec4, 8> clip;
  for (size_t i = 0; i < corners.size(); ++i) clip[i] = viewProj * Vec4(corners[i], 1.f);
  // The box starts inside out, so if no corner lies in front of the eye, lo stays above hi and the
  // result is OffScreen.
  Vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  auto add = [&](Vec4 c) {
    const Vec2 p = Vec2(c) / c.w;
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  };
  for (size_t i = 0; i < clip.size(); ++i) {
    if (clip[i].w > kNearW) add(clip[i]);
    for (size_t j = i + 1; j < clip.size(); ++j)
      if ((clip[i].w > kNearW) != (clip[j].w > kNearW)) {
        // Solves for the point where w is 2e-4, just past the threshold, so the division in add
        // stays finite. Between w = 1 and w = -1, t is (0.0002 - 1) / -2 = 0.4999.
        const float t = (kNearW * 2.f - clip[i].w) / (clip[j].w - clip[i].w);
        add(clip[i] + (clip[j] - clip[i]) * t);
      }
  }
  lo = glm::max(lo, Vec2(-1.f));
  hi = glm::min(hi, Vec2(1.f));
  if (!(lo.x < hi.x && lo.y < hi.y)) {
    v.skip = Skip::OffScreen;
    return v;
  }
  v.box = Vec4(lo, hi);
  const Vec2 size = hi - lo;
  // The picture spans 2 by 2 device units, so a quarter of the area is the share: a box of 0.02 by
  // 0.02 gives 0.0001, below the default 0.0002.
  if (size.x * size.y * 0.25f < minScreenShare) {
    v.skip = Skip::TooSmall;
    return v;
  }
  // No more texels than the glass covers on the picture, within the texture.
  const float pw = size.x * 0.5f * float(pictureWidth), ph = size.y * 0.5f * float(pictureHeight);
  // One factor for both sides keeps the proportions. Glass filling a 1024 by 512 picture, with a
  // 256 texture, gets fit 0.25 and draws 256 by 128. The 1 in the max keeps the divisor away from
  // zero.
  const float fit = std::min(1.f, float(textureSize) / std::max({pw, ph, 1.f}));
  v.width = std::clamp(int(std::ceil(pw * fit)), 1, textureSize);
  v.height = std::clamp(int(std::ceil(ph * fit)), 1, textureSize);
  return v;
}

MirrorReflection::View MirrorReflection::viewFor(const Camera& cam) const {
  View whole;
  whole.width = whole.height = m_TextureSize;
  const MeshRenderer* r = object().getComponent<MeshRenderer>();
  const Mesh* mesh = r ? r->meshData() : nullptr;
  if (!mesh) return whole;  // never drawn yet: its size is not known
  const Mat4& model = node().localToWorld();
  const Vec3 c = mesh->boundsCentre(), e = mesh->boundsExtents();
  std::array<Vec3, 8> corners;
  for (size_t i = 0; i < corners.size(); ++i) {
    // The low three bits of i pick the signs on x, y and z, so i = 5 gives (+, -, +).
    const Vec3 sign((i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f);
    corners[i] = Vec3(model * Vec4(c + e * sign, 1.f));
  }
  const Mat4 view = cam.worldToCameraMatrix();
  // Taken from the view matrix, not the camera's node, so that it agrees with the matrix the
  // corners are projected with.
  const Vec3 eye = Vec3(glm::inverse(view)[3]);
  const Vec3 normal = node().up();
  return planView(cam.projectionMatrix() * view, eye, node().position() + normal * m_ClipPlaneOffset, normal, corners,
                  cam.pixelWidth(), cam.pixelHeight(), m_TextureSize,
                  std::max(m_MinScreenShare, QualitySettings::of(engine()).current().mirrorMinScreenShare));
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
  const View view = viewFor(*cam);
  if (view.skip != Skip::None) {
    // Without a reflection the glass shows its own material, not a texture drawn for another view.
    for (const std::shared_ptr<Material>& m : r->sharedMaterials())
      if (m && m->hasProperty("_ReflectionTex")) m->setTexture("_ReflectionTex", nullptr);
    return;
  }
  inside = true;

  QualitySettings& quality = QualitySettings::of(engine());
  // Built before the light count and culling change, so it holds the count to return to and undoes
  // both even if a later call throws. It also clears the flag set just above.
  GlobalsRestore restore{engine(), inside, renderer, m_DisablePixelLights, quality.pixelLightCount()};
  Camera* reflectionCamera = CreateMirrorObjects(*cam);
  if (m_DisablePixelLights) quality.setPixelLightCount(0);
  UpdateCameraModes(*cam, reflectionCamera);
  renderReflection(*cam, *reflectionCamera, view);
  // Screen positions on the glass map into the part of the texture that was drawn.
  const Vec4 b = view.box;
  // For a box from x 0 to 1 drawn 128 wide in a 256 texture, used is 0.5, scale 1 and offset -0.5:
  // screen u 0.5 maps to 0 and u 1 to 0.5, the edges of the drawn part.
  const Vec2 used = Vec2(float(view.width), float(view.height)) / float(m_TextureSize);
  const Vec2 scale = Vec2(2.f / (b.z - b.x), 2.f / (b.w - b.y)) * used;
  const Vec2 offset = -Vec2(1.f + b.x, 1.f + b.y) * 0.5f * scale;
  for (const std::shared_ptr<Material>& m : r->sharedMaterials())
    if (m && m->hasProperty("_ReflectionTex")) {
      m->setTexture("_ReflectionTex", m_ReflectionTexture);
      m->reflectionUv = Vec4(scale, offset);
    }
}

void MirrorReflection::renderReflection(Camera& cam, Camera& reflectionCamera, const View& view) {
  const Vec3 pos = node().position();
  const Vec3 normal = node().up();
  const float w = -glm::dot(normal, pos) - m_ClipPlaneOffset;
  const Vec4 reflectionPlane(normal, w);
  Mat4 reflection(0.f);
  CalculateReflectionMatrix(reflection, reflectionPlane);
  const Vec3 oldpos = cam.node().position();
  const Vec3 newpos = Vec3(reflection * Vec4(oldpos, 1.f));
  // Points are reflected first and then seen through the rendering camera's own view, which gives
  // the mirrored picture.
  reflectionCamera.setWorldToCameraMatrix(cam.worldToCameraMatrix() * reflection);

  // This reads the reflection camera's view matrix, so that matrix has to be set first.
  const Vec4 clipPlane = CameraSpacePlane(reflectionCamera, pos, normal, 1.f);
  // The glass's box on the picture widened to the whole of the part of the texture drawn; only
  // x and y change, so the oblique near plane stays.
  const Vec4 b = view.box;
  Mat4 toBox(1.f);
  // For a box from x 0 to 1 the scale is 2 and the shift -1, so 0 goes to -1 and 1 stays at 1.
  toBox[0][0] = 2.f / (b.z - b.x);
  toBox[3][0] = -(b.z + b.x) / (b.z - b.x);
  toBox[1][1] = 2.f / (b.w - b.y);
  toBox[3][1] = -(b.w + b.y) / (b.w - b.y);
  reflectionCamera.setProjectionMatrix(toBox * cam.calculateObliqueMatrix(clipPlane));
  reflectionCamera.rect = Vec4(0.f, 0.f, float(view.width), float(view.height)) / float(m_TextureSize);
  reflectionCamera.cullingMask = m_ReflectLayers & ~kNeverReflectedLayerBit;
  reflectionCamera.targetTexture = m_ReflectionTexture;
  reflectionCamera.lean = true;
  reflectionCamera.minPixelSize = m_MinPixelSize;

  // A reflection reverses the winding of triangles, so without this the front faces would be
  // culled and the back faces drawn.
  if (Renderer* renderer = engine().services.find<Renderer>()) renderer->setInvertCulling(true);
  const Vec3 e = cam.node().eulerAngles();
  reflectionCamera.node().setPosition(newpos);
  reflectionCamera.node().setEulerAngles(Vec3(0.f, e.y, e.z));
  reflectionCamera.render();
  reflectionCamera.node().setPosition(oldpos);
}

// Serves both disable and destroy; a second run finds nothing left to free. After enabling again,
// the next visible reflection rebuilds the texture and cameras.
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
