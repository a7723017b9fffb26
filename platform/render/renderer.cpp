#include "platform/render/renderer.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>

#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/gl_program.h"
#include "platform/render/graphics_context.h"
#include "platform/render/image_effects.h"
#include "platform/render/instance_buffer.h"
#include "platform/render/light.h"
#include "platform/render/line_strip.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_world.h"
#include "platform/render/shaders.h"
#include "platform/render/skybox.h"
#include "platform/render/texture.h"

namespace og {

namespace {

constexpr int kShadows = 1, kPcf = 2, kUnlit = 4, kMirror = 8, kTextured = 16;

constexpr int kMaxLights = 8;

struct LightUniforms {
  int count = 0;
  std::array<Vec4, kMaxLights> pos{};
  std::array<Vec4, kMaxLights> color{};
  std::array<Vec4, kMaxLights> spot{};
};

// Plane tests of a bounding sphere against the six planes of a view-projection matrix.
struct Frustum {
  std::array<Vec4, 6> planes;
  explicit Frustum(const Mat4& vp) {
    const Mat4 m = glm::transpose(vp);
    planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (Vec4& p : planes) p /= glm::length(Vec3(p));
  }
  bool sees(Vec3 c, float r) const {
    for (const Vec4& p : planes)
      if (glm::dot(Vec3(p), c) + p.w < -r) return false;
    return true;
  }
};

float maxScale(const Mat4& m) {
  return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

InstanceData surfaceInstance(const Mat4& model, bool receiveShadows) {
  return {model, glm::transpose(glm::inverse(glm::mat3(model))), receiveShadows ? 1.f : 0.f};
}

// One object drawn with one material; consecutive items of the same material and mesh go to
// the driver as a single instanced draw.
struct DrawItem {
  const Material* material;
  Mesh* mesh;
  InstanceData instance;
};

struct BatchKey {
  const Material* material;
  const Mesh* mesh;
  bool operator==(const BatchKey&) const = default;
};
struct BatchKeyHash {
  size_t operator()(const BatchKey& k) const {
    return std::hash<const void*>()(k.material) * 31u ^ std::hash<const void*>()(k.mesh);
  }
};

}  // namespace

struct Renderer::Impl {
  bool tried = false;
  bool ok = false;
  std::map<int, std::unique_ptr<GlProgram>> surface;
  GlProgram depth, sky, bright, blur, shaftMask, radial, add;
  GLuint emptyVao = 0;
  GLuint white = 0;
  GLuint lineVao = 0, lineVbo = 0;
  std::map<std::string, std::unique_ptr<Mesh>> meshes;

  // Sun shadow map.
  GLuint shadowFbo = 0, shadowTex = 0;
  int shadowSize = 0;
  Mat4 shadowMatrix{1.f};
  bool shadowValid = false;
  int64_t shadowFrame = -1;
  const Scene* shadowScene = nullptr;

  std::unique_ptr<RenderTexture> picture;  // what screen cameras draw into
  std::unique_ptr<RenderTexture> fx[2];    // half-size scratch for the image effects

  // Per pass.
  Vec3 sunDir{0.3f, -0.6f, 0.74f};
  Vec3 sunColor{0.f};
  Light* sun = nullptr;
  int passId = 0;
  std::map<int, int> programPass;  // program key -> pass it was last set up for
  InstanceBuffer instances;        // records of the pass being drawn
  std::vector<DrawItem> items;     // scratch lists kept between passes for their capacity
  std::vector<DrawItem> sorted;
  std::vector<int> itemBatch;
  std::vector<size_t> batchStart;
  std::unordered_map<BatchKey, int, BatchKeyHash> batchOf;

  ~Impl() {
    if (!GraphicsContext::available()) return;
    if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
    if (lineVao) glDeleteVertexArrays(1, &lineVao);
    if (lineVbo) glDeleteBuffers(1, &lineVbo);
    if (white) glDeleteTextures(1, &white);
    if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
    if (shadowTex) glDeleteTextures(1, &shadowTex);
  }

  bool build(Log& log) {
    std::string err;
    auto make = [&](GlProgram& p, const char* vs, const char* fs) {
      if (p.build(vs, fs, {}, &err)) return true;
      log.line("render", "shader failed: " + err);
      return false;
    };
    if (!make(depth, shaders::kDepthVertex, shaders::kDepthFragment) ||
        !make(sky, shaders::kFullscreenVertex, shaders::kSkyFragment) ||
        !make(bright, shaders::kFullscreenVertex, shaders::kBrightFragment) ||
        !make(blur, shaders::kFullscreenVertex, shaders::kBlurFragment) ||
        !make(shaftMask, shaders::kFullscreenVertex, shaders::kShaftMaskFragment) ||
        !make(radial, shaders::kFullscreenVertex, shaders::kRadialBlurFragment) ||
        !make(add, shaders::kFullscreenVertex, shaders::kAddFragment))
      return false;
    for (int key : {0, kShadows, kShadows | kPcf, kUnlit, kMirror, kMirror | kShadows, kMirror | kShadows | kPcf})
      if (!surfaceProgram(key, log) || !surfaceProgram(key | kTextured, log)) return false;
    glGenVertexArrays(1, &emptyVao);
    const uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenVertexArrays(1, &lineVao);
    glGenBuffers(1, &lineVbo);
    glBindVertexArray(lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    return true;
  }

  GlProgram* surfaceProgram(int key, Log& log) {
    auto it = surface.find(key);
    if (it != surface.end()) return it->second.get();
    std::vector<std::string> defs;
    if (key & kShadows) defs.push_back("SHADOWS");
    if (key & kPcf) defs.push_back("PCF");
    if (key & kUnlit) defs.push_back("UNLIT");
    if (key & kMirror) defs.push_back("MIRROR");
    if (key & kTextured) defs.push_back("TEXTURED");
    auto p = std::make_unique<GlProgram>();
    std::string err;
    if (!p->build(shaders::kSurfaceVertex, shaders::kSurfaceFragment, defs, &err)) {
      log.line("render", "surface shader failed: " + err);
      return nullptr;
    }
    GlProgram* raw = p.get();
    surface[key] = std::move(p);
    return raw;
  }

  Mesh* mesh(const std::string& name) {
    auto it = meshes.find(name);
    if (it != meshes.end()) return it->second.get();
    MeshData d;
    if (!makePrimitive(name, d)) d = makeBox();
    auto m = std::make_unique<Mesh>(d);
    Mesh* raw = m.get();
    meshes[name] = std::move(m);
    return raw;
  }

  // Moves items of the same material and mesh together, groups in the order they first appear
  // (stable, so a scene draws the same way every run; ties in depth resolve alike).
  void batchInOrder() {
    batchOf.clear();
    batchStart.clear();
    itemBatch.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
      auto [it, fresh] = batchOf.try_emplace(BatchKey{items[i].material, items[i].mesh}, int(batchStart.size()));
      if (fresh) batchStart.push_back(0);
      itemBatch[i] = it->second;
      ++batchStart[size_t(it->second)];
    }
    size_t at = 0;
    for (size_t& s : batchStart) at += std::exchange(s, at);
    sorted.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) sorted[batchStart[size_t(itemBatch[i])]++] = items[i];
    items.swap(sorted);
  }

  // Uploads the items' records and draws each run of equal material and mesh once; `prepare`
  // sets up the run's program and material and says whether to draw it.
  template <class Prepare>
  void drawRuns(Prepare&& prepare, RenderStats& stats, bool countTriangles = false) {
    if (items.empty()) return;
    instances.clear();
    for (const DrawItem& d : items) instances.add(d.instance);
    instances.upload();
    for (size_t first = 0; first < items.size();) {
      const DrawItem& d = items[first];
      size_t end = first + 1;
      while (end < items.size() && items[end].material == d.material && items[end].mesh == d.mesh) ++end;
      if (prepare(d)) {
        d.mesh->drawInstanced(instances, first, int(end - first));
        ++stats.drawCalls;
        if (countTriangles) stats.triangles += int(end - first) * (d.mesh->indexCount() / 3);
      }
      first = end;
    }
  }

  void drawFullscreen() {
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }
};

Renderer::Renderer(Engine& engine, GraphicsContext* context)
    : engine_(engine), context_(context), impl_(std::make_unique<Impl>()) {}

Renderer::~Renderer() = default;

bool Renderer::ready() {
  if (!GraphicsContext::available()) return false;
  if (!impl_->tried) {
    impl_->tried = true;
    impl_->ok = impl_->build(engine_.log);
  }
  return impl_->ok;
}

void Renderer::setOutputSize(int width, int height) {
  outputWidth_ = std::max(1, width);
  outputHeight_ = std::max(1, height);
}

int Renderer::outputWidth() const { return context_ ? context_->drawableWidth() : outputWidth_; }
int Renderer::outputHeight() const { return context_ ? context_->drawableHeight() : outputHeight_; }

void Renderer::setInvertCulling(bool on) {
  invertCulling_ = on;
  if (GraphicsContext::available()) glFrontFace(on ? GL_CCW : GL_CW);
}

void Renderer::renderScene(Scene& scene) {
  if (!ready()) return;
  stats_ = {};
  const int w = outputWidth(), h = outputHeight();
  RenderWorld* world = scene.findSystem<RenderWorld>();
  std::vector<Camera*> cams;
  if (world)
    for (Camera* c : world->cameras())
      if (c->isActiveAndEnabled()) cams.push_back(c);
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

  const QualityLevel& q = QualitySettings::of(engine_).current();
  const int pw = std::max(1, int(std::lround(w * q.resolutionScale)));
  const int ph = std::max(1, int(std::lround(h * q.resolutionScale)));
  auto& pic = impl_->picture;
  if (!pic || pic->width() != pw || pic->height() != ph || pic->samples() != q.msaaSamples)
    pic = RenderTexture::create(pw, ph, q.msaaSamples, 24);
  glBindFramebuffer(GL_FRAMEBUFFER, pic->framebuffer());
  glViewport(0, 0, pw, ph);
  glClearColor(0.f, 0.f, 0.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  for (Camera* c : cams)
    if (!c->destroyed() && c->isActiveAndEnabled()) renderCamera(*c);

  pic->resolve();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, pic->resolveFramebuffer());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, pw, ph, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, w, h);
}

void Renderer::renderCamera(Camera& cam) {
  if (!ready()) return;
  Impl& I = *impl_;
  Scene& scene = cam.scene();
  RenderWorld& world = scene.system<RenderWorld>();
  QualitySettings& quality = QualitySettings::of(engine_);
  const QualityLevel& q = quality.current();
  MaterialLibrary& library = MaterialLibrary::of(engine_);

  // Target.
  RenderTexture* target = cam.targetTexture.get();
  if (!target) {
    if (!I.picture) {
      const int w = outputWidth(), h = outputHeight();
      I.picture = RenderTexture::create(std::max(1, int(w * q.resolutionScale)), std::max(1, int(h * q.resolutionScale)),
                                        q.msaaSamples, 24);
    }
    target = I.picture.get();
  }
  if (!target->framebuffer()) return;
  cam.setPixelSize(target->width(), target->height());

  // The sun and the lights of this pass.
  I.sun = nullptr;
  for (Light* l : world.lights())
    if (l->type == LightType::Directional && l->isActiveAndEnabled()) {
      I.sun = l;
      break;
    }
  I.sunDir = I.sun ? glm::normalize(I.sun->node().forward()) : glm::normalize(Vec3(0.3f, -0.6f, 0.74f));
  I.sunColor = I.sun ? Vec3(I.sun->color) * I.sun->intensity : Vec3(0.f);

  const Mat4 view = cam.worldToCameraMatrix();
  const Mat4 proj = cam.projectionMatrix();
  const Mat4 viewProj = proj * view;
  const Mat4 invView = glm::inverse(view);
  const Vec3 camPos = Vec3(invView[3]);
  const Frustum frustum(viewProj);

  // Shadow map: once per frame and scene, fitted around the first camera that asks.
  const bool wantShadows = q.shadows != ShadowQuality::Off && I.sun && I.sun->shadows;
  if (wantShadows && (I.shadowFrame != engine_.time.frameCount || I.shadowScene != &scene)) {
    I.shadowFrame = engine_.time.frameCount;
    I.shadowScene = &scene;
    if (I.shadowSize != q.shadowMapSize) {
      if (!I.shadowTex) glGenTextures(1, &I.shadowTex);
      if (!I.shadowFbo) glGenFramebuffers(1, &I.shadowFbo);
      I.shadowSize = q.shadowMapSize;
      glBindTexture(GL_TEXTURE_2D, I.shadowTex);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, I.shadowSize, I.shadowSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                   nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
      glBindFramebuffer(GL_FRAMEBUFFER, I.shadowFbo);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, I.shadowTex, 0);
      glDrawBuffers(0, nullptr);
    }
    const float radius = q.shadowDistance * 0.5f;
    const Vec3 camForward = -Vec3(invView[2]);
    Vec3 centre = camPos + camForward * radius * 0.8f;
    const Quat lrot = I.sun->node().rotation();
    const Mat4 lrotInv = glm::mat4_cast(glm::inverse(lrot));
    // Snap the centre to whole shadow texels so the map does not shimmer as the camera moves.
    const float texel = 2.f * radius / float(I.shadowSize);
    Vec3 lc = Vec3(lrotInv * Vec4(centre, 1.f));
    lc.x = std::floor(lc.x / texel) * texel;
    lc.y = std::floor(lc.y / texel) * texel;
    centre = lrot * lc;
    const Vec3 eye = centre - I.sunDir * radius * 3.f;
    const Mat4 lview = glm::scale(Mat4(1.f), Vec3(1, 1, -1)) * lrotInv * glm::translate(Mat4(1.f), -eye);
    const Mat4 lproj = glm::ortho(-radius, radius, -radius, radius, 0.1f, radius * 6.f);
    const Mat4 lvp = lproj * lview;
    const Mat4 bias = glm::translate(Mat4(1.f), Vec3(0.5f)) * glm::scale(Mat4(1.f), Vec3(0.5f));
    I.shadowMatrix = bias * lvp;
    glBindFramebuffer(GL_FRAMEBUFFER, I.shadowFbo);
    glViewport(0, 0, I.shadowSize, I.shadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.f);
    I.depth.use();
    I.depth.set("uViewProj", lvp);
    const Frustum lf(lvp);
    I.items.clear();
    for (MeshRenderer* r : world.renderers()) {
      if (!r->castShadows || !r->isActiveAndEnabled()) continue;
      Mesh* m = r->meshData() ? r->meshData() : I.mesh(r->mesh);
      r->setMeshData(m);
      const Mat4& model = r->node().localToWorld();
      if (!lf.sees(Vec3(model * Vec4(m->boundsCentre(), 1.f)), m->boundsRadius() * maxScale(model))) continue;
      // Depth needs no material or normals: every caster of a mesh is one draw.
      I.items.push_back({nullptr, m, InstanceData{model}});
    }
    I.batchInOrder();
    I.drawRuns([&](const DrawItem&) { return true; }, stats_);
    glDisable(GL_POLYGON_OFFSET_FILL);
    I.shadowValid = true;
  }
  const bool shadows = wantShadows && I.shadowValid;

  // Culling, then the render hooks of everything this camera will draw.
  std::vector<MeshRenderer*> visible;
  for (MeshRenderer* r : world.renderers()) {
    if (!r->isActiveAndEnabled()) continue;
    if (!(cam.cullingMask & (1 << (r->object().layer() & 31)))) continue;
    Mesh* m = r->meshData() ? r->meshData() : I.mesh(r->mesh);
    r->setMeshData(m);
    const Mat4& model = r->node().localToWorld();
    if (!frustum.sees(Vec3(model * Vec4(m->boundsCentre(), 1.f)), m->boundsRadius() * maxScale(model))) continue;
    visible.push_back(r);
  }
  std::vector<LineStrip*> lines;
  for (LineStrip* l : world.lines())
    if (l->isActiveAndEnabled() && (cam.cullingMask & (1 << (l->object().layer() & 31))) && l->positionCount() >= 2)
      lines.push_back(l);

  Camera* previous = current_;
  current_ = &cam;
  std::vector<SceneObject*> hooked;
  auto hook = [&](SceneObject& o) {
    if (std::find(hooked.begin(), hooked.end(), &o) != hooked.end()) return;
    hooked.push_back(&o);
    std::vector<Component*> comps;
    for (const auto& c : o.components()) comps.push_back(c.get());
    for (Component* c : comps)
      if (!c->destroyed() && c->isActiveAndEnabled()) c->onWillRenderObject(cam);
  };
  for (MeshRenderer* r : visible) hook(r->object());
  for (LineStrip* l : lines) hook(l->object());
  current_ = &cam;  // a nested render restored its own

  // Point and spot lights nearest the camera, up to the per-pixel limit.
  LightUniforms lu;
  {
    std::vector<std::pair<float, Light*>> cand;
    for (Light* l : world.lights())
      if (l->type != LightType::Directional && l->isActiveAndEnabled() && l->intensity > 0.f && l->range > 0.f)
        cand.push_back({glm::length(l->node().position() - camPos) - l->range, l});
    std::sort(cand.begin(), cand.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const int limit = std::min({kMaxLights, quality.pixelLightCount(), int(cand.size())});
    for (int i = 0; i < limit; ++i) {
      Light* l = cand[size_t(i)].second;
      lu.pos[i] = Vec4(l->node().position(), l->range);
      lu.color[i] = Vec4(Vec3(l->color) * l->intensity, 1.f);
      lu.spot[i] = l->type == LightType::Spot
                       ? Vec4(glm::normalize(l->node().forward()), std::cos(l->spotAngle * 0.5f * kDegToRad))
                       : Vec4(0.f, 0.f, 0.f, -2.f);
    }
    lu.count = limit;
  }

  // Clear.
  glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer());
  glViewport(0, 0, target->width(), target->height());
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  const SceneLook& look = world.look;
  std::shared_ptr<Material> skyMat;
  if (cam.clearFlags == CameraClearFlags::Skybox) {
    Skybox* sb = cam.object().getComponent<Skybox>();
    skyMat = sb && sb->isActiveAndEnabled() && sb->material() ? sb->material() : look.skyMaterial;
  }
  switch (cam.clearFlags) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor:
      glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, cam.backgroundColor.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Nothing: break;
  }
  const float fogDensity = look.fog ? look.fogDensity : 0.f;
  // The sky goes in after the opaque surfaces, on the far plane behind a depth test, so its
  // costly shader runs only where nothing covers it.
  auto drawSky = [&] {
    if (!skyMat || skyMat->shader() != ShaderKind::Sky) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    I.sky.use();
    // The sky follows only the camera's turn, so build it from the view without translation.
    I.sky.set("uInvViewProj", glm::inverse(viewProj));
    I.sky.set("uCameraPos", camPos);
    I.sky.set("uSunDir", I.sunDir);
    I.sky.set("uTop", Vec3(skyMat->getColor("_SkyTop", Vec4(0.25f, 0.45f, 0.85f, 1))));
    I.sky.set("uHorizon", Vec3(skyMat->getColor("_SkyHorizon", Vec4(0.7f, 0.8f, 0.92f, 1))));
    I.sky.set("uGround", Vec3(skyMat->getColor("_Ground", Vec4(0.35f, 0.33f, 0.3f, 1))));
    I.sky.set("uSunColor", Vec3(skyMat->getColor("_SunColor", Vec4(1.f, 0.95f, 0.85f, 1))));
    I.sky.set("uSunSize", skyMat->getFloat("_SunSize", 0.03f));
    I.sky.set("uClouds", skyMat->getFloat("_Clouds", 0.3f));
    I.sky.set("uExposure", skyMat->getFloat("_Exposure", 1.f));
    I.sky.set("uFogColor", look.fogColor);
    I.sky.set("uFogAmount", look.fog ? 0.6f : 0.f);
    I.drawFullscreen();
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
  };

  // Surfaces.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(invertCulling_ ? GL_CCW : GL_CW);
  ++I.passId;
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadows ? I.shadowTex : 0);
  glActiveTexture(GL_TEXTURE0);

  auto prepare = [&](const Material& mat) -> GlProgram* {
    std::shared_ptr<Texture> tex = mat.mainTexture();
    if (!tex && !mat.mainTexturePath.empty()) tex = library.texture(mat.mainTexturePath, engine_.log);
    const bool textured = tex && tex->glId() && tex.get() != target;
    // Untextured materials take a variant without the sampling: software rasterisers pay for
    // every filtered fetch, even of a white texel.
    int key = textured ? kTextured : 0;
    if (mat.shader() == ShaderKind::Unlit) key |= kUnlit;
    else {
      if (mat.shader() == ShaderKind::Mirror) key |= kMirror;
      if (shadows) key |= kShadows | (q.shadows == ShadowQuality::High ? kPcf : 0);
    }
    GlProgram* p = I.surfaceProgram(key, engine_.log);
    if (!p) return nullptr;
    p->use();
    if (I.programPass[key] != I.passId) {
      I.programPass[key] = I.passId;
      p->set("uViewProj", viewProj);
      p->set("uCameraPos", camPos);
      p->set("uSunDir", I.sunDir);
      p->set("uSunColor", I.sunColor);
      p->set("uAmbientSky", look.ambientSky);
      p->set("uAmbientGround", look.ambientGround);
      p->set("uFogColor", look.fogColor);
      p->set("uFogDensity", fogDensity);
      p->set("uLightCount", lu.count);
      glUniform4fv(p->loc("uLightPos"), kMaxLights, glm::value_ptr(lu.pos[0]));
      glUniform4fv(p->loc("uLightColor"), kMaxLights, glm::value_ptr(lu.color[0]));
      glUniform4fv(p->loc("uLightSpot"), kMaxLights, glm::value_ptr(lu.spot[0]));
      p->set("uMainTex", 0);
      p->set("uShadowMap", 1);
      p->set("uReflectionTex", 2);
      p->set("uShadowMatrix", I.shadowMatrix);
      p->set("uShadowTexel", I.shadowSize > 0 ? 1.f / float(I.shadowSize) : 0.f);
    }
    p->set("uColor", mat.color);
    p->set("uEmission", mat.isKeywordEnabled("_EMISSION") ? mat.emissionColor : Vec3(0.f));
    p->set("uSmoothness", mat.smoothness);
    p->set("uTiling", mat.tiling);
    glBindTexture(GL_TEXTURE_2D, textured ? tex->glId() : I.white);
    if (key & kMirror) {
      std::shared_ptr<Texture> refl = mat.getTexture("_ReflectionTex");
      glActiveTexture(GL_TEXTURE2);
      glBindTexture(GL_TEXTURE_2D, refl && refl->glId() && refl.get() != target ? refl->glId() : I.white);
      glActiveTexture(GL_TEXTURE0);
      p->set("uReflectivity", refl ? mat.reflectivity : 0.f);
    }
    return p;
  };

  // Opaque surfaces, batched by material and mesh. The materials stay alive through the
  // renderers that hold them, which nothing can drop between here and the draws.
  struct Blended {
    float distance;
    DrawItem item;
  };
  std::vector<Blended> blended;
  glDisable(GL_BLEND);
  I.items.clear();
  for (MeshRenderer* r : visible) {
    if (r->destroyed() || !r->isActiveAndEnabled()) continue;
    const Mat4& model = r->node().localToWorld();
    const InstanceData instance = surfaceInstance(model, r->receiveShadows);
    for (const auto& mat : r->sharedMaterials()) {
      if (!mat || mat->shader() == ShaderKind::Sky) continue;
      if (mat->transparent || mat->color.a < 0.999f) {
        blended.push_back({glm::length(Vec3(model[3]) - camPos), {mat.get(), r->meshData(), instance}});
        continue;
      }
      I.items.push_back({mat.get(), r->meshData(), instance});
    }
  }
  I.batchInOrder();
  I.drawRuns([&](const DrawItem& d) { return prepare(*d.material) != nullptr; }, stats_, true);
  drawSky();

  // Line strips: camera-facing ribbons, rebuilt every pass.
  if (!lines.empty()) {
    glDisable(GL_CULL_FACE);
    std::vector<float> verts;
    const Vec3 camForward = -Vec3(invView[2]);
    for (LineStrip* l : lines) {
      auto mat = l->material();
      if (!mat) continue;
      const int n = l->positionCount();
      std::vector<Vec3> pts(static_cast<size_t>(n));
      const Mat4& model = l->node().localToWorld();
      for (int i = 0; i < n; ++i)
        pts[size_t(i)] = l->useWorldSpace ? l->positions[size_t(i)] : Vec3(model * Vec4(l->positions[size_t(i)], 1.f));
      float total = 0.f;
      std::vector<float> along(static_cast<size_t>(n), 0.f);
      for (int i = 1; i < n; ++i) along[size_t(i)] = total += glm::length(pts[size_t(i)] - pts[size_t(i - 1)]);
      verts.clear();
      for (int i = 0; i < n; ++i) {
        const Vec3 p = pts[size_t(i)];
        Vec3 t = pts[size_t(std::min(i + 1, n - 1))] - pts[size_t(std::max(i - 1, 0))];
        if (glm::length(t) < 1e-6f) t = kRight;
        const Vec3 toCam = cam.orthographic ? -camForward : camPos - p;
        Vec3 side = glm::cross(t, toCam);
        if (glm::length(side) < 1e-6f) side = glm::cross(t, kUp);
        if (glm::length(side) < 1e-6f) side = kRight;
        side = glm::normalize(side);
        const float f = total > 0.f ? along[size_t(i)] / total : 0.f;
        const float width = (l->startWidth + (l->endWidth - l->startWidth) * f) * l->widthMultiplier;
        const Vec3 nrm = glm::length(toCam) > 1e-6f ? glm::normalize(toCam) : kUp;
        for (int s = 0; s < 2; ++s) {
          const Vec3 v = p + side * (s ? 0.5f : -0.5f) * width;
          verts.insert(verts.end(), {v.x, v.y, v.z, nrm.x, nrm.y, nrm.z, f, float(s)});
        }
      }
      const bool blend = mat->transparent || mat->color.a < 0.999f;
      if (blend) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      }
      GlProgram* p = prepare(*mat);
      if (!p) continue;
      // The ribbon is built in world space; its vertex array leaves the instance inputs to constants.
      InstanceBuffer::setConstant(InstanceData{});
      glBindVertexArray(I.lineVao);
      glBindBuffer(GL_ARRAY_BUFFER, I.lineVbo);
      glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(float)), verts.data(), GL_STREAM_DRAW);
      glDrawArrays(GL_TRIANGLE_STRIP, 0, GLsizei(verts.size() / 8));
      ++stats_.drawCalls;
      if (blend) glDisable(GL_BLEND);
    }
    glEnable(GL_CULL_FACE);
  }

  // Blended surfaces, far to near; neighbours of one material and mesh still share a draw, as
  // instances draw in order.
  if (!blended.empty()) {
    std::stable_sort(blended.begin(), blended.end(), [](const Blended& a, const Blended& b) { return a.distance > b.distance; });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    I.items.clear();
    for (const Blended& b : blended) I.items.push_back(b.item);
    I.drawRuns([&](const DrawItem& d) { return prepare(*d.material) != nullptr; }, stats_, true);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);

  // Image effects of screen cameras.
  SunShafts* shafts = cam.object().getComponent<SunShafts>();
  Bloom* bloom = cam.object().getComponent<Bloom>();
  const bool doShafts = shafts && shafts->isActiveAndEnabled() && I.sun;
  const bool doBloom = bloom && bloom->isActiveAndEnabled();
  if (target == I.picture.get() && (doShafts || doBloom)) {
    const int fw = std::max(1, target->width() / 2), fh = std::max(1, target->height() / 2);
    for (auto& f : I.fx)
      if (!f || f->width() != fw || f->height() != fh) f = RenderTexture::create(fw, fh);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    auto pass = [&](GlProgram& prog, GLuint src, RenderTexture& dst) {
      glBindFramebuffer(GL_FRAMEBUFFER, dst.framebuffer());
      glViewport(0, 0, dst.width(), dst.height());
      prog.use();
      prog.set("uSource", 0);
      glBindTexture(GL_TEXTURE_2D, src);
      I.drawFullscreen();
      ++stats_.drawCalls;
    };
    auto addOnto = [&](GLuint src, Vec3 tint) {
      glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer());
      glViewport(0, 0, target->width(), target->height());
      glEnable(GL_BLEND);
      glBlendFunc(GL_ONE, GL_ONE);
      I.add.use();
      I.add.set("uSource", 0);
      I.add.set("uTint", tint);
      glBindTexture(GL_TEXTURE_2D, src);
      I.drawFullscreen();
      ++stats_.drawCalls;
      glDisable(GL_BLEND);
    };
    if (doShafts) {
      const Vec4 clip = viewProj * Vec4(camPos - I.sunDir * cam.farClipPlane * 0.5f, 1.f);
      if (clip.w > 0.f) {
        const Vec2 sunUv = Vec2(clip) / clip.w * 0.5f + 0.5f;
        target->resolve();
        I.shaftMask.use();
        I.shaftMask.set("uSunScreen", sunUv);
        I.shaftMask.set("uThreshold", shafts->threshold);
        I.shaftMask.set("uAspect", float(target->width()) / float(target->height()));
        pass(I.shaftMask, target->glId(), *I.fx[0]);
        I.radial.use();
        I.radial.set("uSunScreen", sunUv);
        I.radial.set("uLength", shafts->length);
        pass(I.radial, I.fx[0]->glId(), *I.fx[1]);
        I.radial.set("uLength", shafts->length * 0.4f);
        pass(I.radial, I.fx[1]->glId(), *I.fx[0]);
        addOnto(I.fx[0]->glId(), Vec3(shafts->color) * shafts->intensity);
      }
    }
    if (doBloom) {
      target->resolve();
      I.bright.use();
      I.bright.set("uThreshold", bloom->threshold);
      pass(I.bright, target->glId(), *I.fx[0]);
      for (int i = 0; i < 2; ++i) {
        I.blur.use();
        I.blur.set("uStep", Vec2(1.f / float(fw), 0.f) * float(i + 1));
        pass(I.blur, I.fx[0]->glId(), *I.fx[1]);
        I.blur.set("uStep", Vec2(0.f, 1.f / float(fh)) * float(i + 1));
        pass(I.blur, I.fx[1]->glId(), *I.fx[0]);
      }
      addOnto(I.fx[0]->glId(), Vec3(bloom->intensity));
    }
    glDepthMask(GL_TRUE);
  }
  if (target != I.picture.get()) target->resolve();
  ++stats_.cameras;
  current_ = previous;
  glBindFramebuffer(GL_FRAMEBUFFER, I.picture ? I.picture->framebuffer() : 0);
}

std::vector<uint8_t> Renderer::readPixels(int& width, int& height) {
  width = outputWidth();
  height = outputHeight();
  std::vector<uint8_t> px;
  if (!GraphicsContext::available()) {
    width = height = 0;
    return px;
  }
  px.resize(size_t(width) * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  return px;
}

bool Renderer::screenshot(const std::string& path, std::string* error) {
  int w = 0, h = 0;
  std::vector<uint8_t> px = readPixels(w, h);
  if (px.empty()) {
    if (error) *error = "no picture to save: there is no GL context";
    return false;
  }
  // PNG rows run top-down.
  std::vector<uint8_t> flipped(px.size());
  const size_t row = size_t(w) * 4;
  for (int y = 0; y < h; ++y) std::memcpy(&flipped[size_t(y) * row], &px[size_t(h - 1 - y) * row], row);
  if (!stbi_write_png(path.c_str(), w, h, 4, flipped.data(), int(row))) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace og
