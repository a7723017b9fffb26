/*
 * Draws a scene's visible meshes with one lit program and little GL state, as the yardstick the
 * scene benchmark divides the engine's cost by. capture() walks the render world, culls against
 * one camera and leaves a list of model matrix, colour and index range; draw() replays that list
 * into an offscreen target and blits it to the window, without reading the scene again. Mesh
 * geometry gathers in one shared vertex and index buffer that only grows. Call init() first, then
 * capture() before draw(), with the same GL context current throughout.
 */
#include "bench/render/floor_program.h"
#include "bench/render/scene_floor.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_merge.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_world.h"

namespace og::bench {

namespace {

// A sun, sky/ground ambient and a little specular.
const char* kFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 v = normalize(uCameraPos - vWorld);
  vec3 l = -uSunDir;
  float ndl = max(dot(n, l), 0.0);
  vec3 light = mix(vec3(0.25, 0.23, 0.2), vec3(0.45, 0.5, 0.6), n.y * 0.5 + 0.5) + vec3(ndl);
  vec3 spec = vec3(pow(max(dot(n, normalize(l + v)), 0.0), 32.0) * 0.1);
  fragColor = vec4(uColor.rgb * light + spec, uColor.a);
}
)";

// Where one mesh lies in the shared index buffer, with its bounding sphere in the mesh's own space
// for culling.
struct Range {
  GLint first;  // first index in the shared index buffer
  GLsizei count;
  Vec3 centre;
  float radius;
};

// One recorded draw call. The pointer aims into Impl::meshes, whose std::map nodes stay put while
// more meshes are inserted; a container that moves its elements would leave it dangling.
struct Draw {
  Mat4 model;
  Vec4 color;
  const Range* mesh;
};

// The first three columns are the model's scaled axes, so axis scales of 1, 2 and 3 give 3, and a
// sphere grown by that still encloses the stretched mesh.
float maxScale(const Mat4& m) {
  return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

}  // namespace

struct SceneFloor::Impl {
  GLuint program = 0, vao = 0, vbo = 0, ibo = 0;
  GLuint fbo = 0, colour = 0, depth = 0;
  GLuint resolveFbo = 0, resolved = 0;  // the multisampled picture resolved at its own size
  GLint uModel = -1, uViewProj = -1, uColor = -1, uCameraPos = -1, uSunDir = -1;
  // Every mesh the scene names in one buffer, made as the engine makes it; each draw picks its
  // index range.
  std::map<std::string, Range> meshes;
  std::vector<float> verts;
  std::vector<uint32_t> indices;
  bool meshesChanged = false;
  std::vector<Draw> draws;
  Mat4 viewProj{1.f};
  Vec3 camPos{0.f}, sunDir{0.3f, -0.6f, 0.74f};
  Vec4 clear{0.5f, 0.65f, 0.85f, 1.f};
  int width = 0, height = 0, pw = 0, ph = 0, samples = 0;
  bool cull = true;

  // These are GL calls, so the context must still be current. The scene benchmark declares its
  // floor after the Game that owns the context, so the floor is destroyed first.
  ~Impl() {
    glDeleteProgram(program);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    glDeleteVertexArrays(1, &vao);
    releaseTarget();
  }
  // Finds a mesh's range, appending its geometry on first use. A name makePrimitive() rejects gets
  // a box, stored under that name so later lookups return it directly.
  const Range& mesh(const std::string& name) {
    auto it = meshes.find(name);
    if (it != meshes.end()) return it->second;
    MeshData m;
    if (!makePrimitive(name, m)) m = makeBox();
    // A vertex takes six floats, and indices count from the start of the shared buffer: after a
    // mesh of 24 vertices (144 floats) base is 24, so the next mesh's index 0 is stored as 24.
    const uint32_t base = uint32_t(verts.size() / 6);
    for (size_t i = 0; i < m.positions.size(); ++i)
      verts.insert(verts.end(), {m.positions[i].x, m.positions[i].y, m.positions[i].z, m.normals[i].x, m.normals[i].y,
                                 m.normals[i].z});
    const Range r{GLint(indices.size()), GLsizei(m.indices.size()), m.boundsCentre, m.boundsRadius};
    for (uint32_t idx : m.indices) indices.push_back(base + idx);
    meshesChanged = true;
    return meshes[name] = r;
  }
  // Zeroing the names makes a repeated call harmless, and a zero resolveFbo tells draw() that
  // there is no resolve step.
  void releaseTarget() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (colour) glDeleteRenderbuffers(1, &colour);
    if (depth) glDeleteRenderbuffers(1, &depth);
    if (resolveFbo) glDeleteFramebuffers(1, &resolveFbo);
    if (resolved) glDeleteRenderbuffers(1, &resolved);
    fbo = colour = depth = resolveFbo = resolved = 0;
  }
  void makeTarget() {
    releaseTarget();
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    // Zero samples asks for plain single-sampled storage. Colour and depth must have the same
    // sample count, or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, GL_RGBA8, pw, ph);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, GL_DEPTH_COMPONENT24, pw, ph);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (samples > 1) {
      glGenFramebuffers(1, &resolveFbo);
      glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
      glGenRenderbuffers(1, &resolved);
      glBindRenderbuffer(GL_RENDERBUFFER, resolved);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, pw, ph);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolved);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
};

SceneFloor::SceneFloor() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr can destroy Impl only where the type is complete.
SceneFloor::~SceneFloor() = default;

int SceneFloor::drawCalls() const { return int(impl_->draws.size()); }

int SceneFloor::triangles() const {
  int n = 0;
  for (const Draw& d : impl_->draws) n += d.mesh->count / 3;
  return n;
}

bool SceneFloor::init() {
  Impl& I = *impl_;
  I.program = linkFloorProgram(kFragment);
  if (!I.program) return false;
  I.uModel = glGetUniformLocation(I.program, "uModel");
  I.uViewProj = glGetUniformLocation(I.program, "uViewProj");
  I.uColor = glGetUniformLocation(I.program, "uColor");
  I.uCameraPos = glGetUniformLocation(I.program, "uCameraPos");
  I.uSunDir = glGetUniformLocation(I.program, "uSunDir");

  glGenVertexArrays(1, &I.vao);
  glBindVertexArray(I.vao);
  glGenBuffers(1, &I.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, I.vbo);
  glGenBuffers(1, &I.ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, I.ibo);
  glEnableVertexAttribArray(0);
  // Position and normal are interleaved: a stride of 24 bytes, the normal at byte 12. The vertex
  // array remembers vbo and ibo by name, so capture() can refill both without setting the
  // attributes again.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);
  return true;
}

void SceneFloor::capture(Scene& scene, int width, int height, float scale, int samples) {
  Impl& I = *impl_;
  I.width = width;
  I.height = height;
  // The picture's own size: 1280×720 at a scale of 0.5 gives 640×360. At least one pixel a side
  // keeps the target valid.
  const int pw = std::max(1, int(std::lround(width * scale))), ph = std::max(1, int(std::lround(height * scale)));
  // Storage is remade only when the picture's size or sample count changes, so repeated captures
  // at one quality level reuse it.
  if (pw != I.pw || ph != I.ph || samples != I.samples || !I.fbo) {
    I.pw = pw;
    I.ph = ph;
    I.samples = samples;
    I.makeTarget();
  }
  // Cleared before the early returns, so without a render world or a usable camera draw() still
  // runs and shows just the clear colour.
  I.draws.clear();
  RenderWorld* world = scene.findSystem<RenderWorld>();
  if (!world) return;
  Camera* cam = nullptr;
  // Of the active cameras that draw to the window, the one with the lowest depth wins; on a tie
  // the first in the list stays.
  for (Camera* c : world->cameras())
    if (c->isActiveAndEnabled() && !c->targetTexture && (!cam || c->depth < cam->depth)) cam = c;
  if (!cam) return;
  I.viewProj = cam->projectionMatrix() * cam->worldToCameraMatrix();
  I.camPos = cam->node().position();
  I.clear = cam->backgroundColor;
  for (Light* l : world->lights())
    if (l->type == LightType::Directional && l->isActiveAndEnabled()) {
      I.sunDir = glm::normalize(l->node().forward());
      break;
    }
  // The same six-plane cull as the engine, so both draw the same triangles.
  const Mat4 m = glm::transpose(I.viewProj);
  // After the transpose m[i] is row i of the view-projection matrix. The left plane is row 3 + row
  // 0, since a point is inside when x >= -w, and the other five follow alike. Dividing by the
  // normal's length turns the dot product below into a distance in world units.
  std::array<Vec4, 6> planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  for (Vec4& p : planes) p /= glm::length(Vec3(p));
  auto add = [&](MeshRenderer& r, const std::shared_ptr<Material>& mat) {
    const Range* mesh = &I.mesh(r.mesh);
    const Mat4& model = r.node().localToWorld();
    const Vec3 c = Vec3(model * Vec4(mesh->centre, 1.f));
    const float radius = mesh->radius * maxScale(model);
    // A sphere is dropped only when wholly behind one plane: with radius 2, a centre at -1.5 stays
    // and one at -2.5 goes.
    for (const Vec4& p : planes)
      if (glm::dot(Vec3(p), c) + p.w < -radius) return;
    I.draws.push_back({model, mat->color, mesh});
  };
  for (MeshRenderer* r : world->renderers()) {
    if (!r->isActiveAndEnabled() || !(cam->cullingMask & (1 << (r->object().layer() & 31)))) continue;
    // A merged mesh is drawn as its parts, one draw each: the same triangles, the plain way.
    std::vector<MeshRenderer*> parts;
    if (const MeshMerge* merge = r->object().getComponentInParent<MeshMerge>()) parts = merge->partsOf(*r);
    if (parts.empty()) parts.push_back(r);
    // Each material adds one draw per part, so two materials on a renderer with three parts give
    // up to six draws before culling.
    for (const auto& mat : r->sharedMaterials())
      if (mat && mat->shader() != ShaderKind::Sky)
        for (MeshRenderer* part : parts) add(*part, mat);
  }
  // Uploads after the walk, once, and only when a new mesh name turned up. The CPU copies hold all
  // meshes so far, so the whole buffers are replaced and earlier ranges stay valid.
  if (I.meshesChanged) {
    I.meshesChanged = false;
    glBindBuffer(GL_ARRAY_BUFFER, I.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(I.verts.size() * sizeof(float)), I.verts.data(), GL_STATIC_DRAW);
    // The element buffer binding belongs to the vertex array, so it must be bound for the next
    // line to fill ibo.
    glBindVertexArray(I.vao);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(I.indices.size() * 4), I.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
  }
}

void SceneFloor::draw() {
  Impl& I = *impl_;
  beginOpaquePass(I.fbo, I.pw, I.ph, I.clear.r, I.clear.g, I.clear.b);
  glUseProgram(I.program);
  glBindVertexArray(I.vao);
  glUniformMatrix4fv(I.uViewProj, 1, GL_FALSE, glm::value_ptr(I.viewProj));
  glUniform3fv(I.uCameraPos, 1, glm::value_ptr(I.camPos));
  glUniform3fv(I.uSunDir, 1, glm::value_ptr(I.sunDir));
  for (const Draw& d : I.draws) {
    // Blending is switched per draw and off again afterwards, so an opaque draw that follows
    // doesn't inherit it.
    const bool blend = d.color.a < 0.999f;
    if (blend) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glUniformMatrix4fv(I.uModel, 1, GL_FALSE, glm::value_ptr(d.model));
    glUniform4fv(I.uColor, 1, glm::value_ptr(d.color));
    // The offset is in bytes: a range starting at index 36 begins at byte 144.
    glDrawElements(GL_TRIANGLES, d.mesh->count, GL_UNSIGNED_INT, reinterpret_cast<void*>(size_t(d.mesh->first) * 4));
    if (blend) glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, I.fbo);
  if (I.resolveFbo) {
    // A multisampled picture resolves only at its own size, then scales onto the window.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, I.resolveFbo);
    glBlitFramebuffer(0, 0, I.pw, I.ph, 0, 0, I.pw, I.ph, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, I.resolveFbo);
  }
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Stretches the picture to the window size, linearly filtered when the two differ.
  glBlitFramebuffer(0, 0, I.pw, I.ph, 0, 0, I.width, I.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace og::bench
