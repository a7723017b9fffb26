/*
 * Packs three meshes into one vertex and one index buffer, then draws each placed object with its
 * own call. init links the program, fills the buffers and works out every matrix, colour and index
 * range once, so draw is left with uploading uniforms and issuing calls. init appends to its
 * lists, so it runs once, before the first draw. Both need the same GL context current, and so
 * does the destructor.
 */
#include "bench/render/floor_program.h"
#include "bench/render/bare_gl_floor.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <vector>

#include "bench/render/bench_scene.h"
#include "platform/render/mesh.h"

namespace og::bench {

namespace {

// A sun, one point lamp with range fall-off, sky/ground ambient and a little specular.
const char* kFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
uniform vec3 uColor;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec4 uLampPos;
uniform vec3 uLampColor;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  vec3 v = normalize(uCameraPos - vWorld);
  vec3 l = -uSunDir;
  float ndl = max(dot(n, l), 0.0);
  vec3 light = mix(vec3(0.3, 0.28, 0.25), vec3(0.5, 0.6, 0.8), n.y * 0.5 + 0.5) + vec3(ndl);
  vec3 spec = vec3(pow(max(dot(n, normalize(l + v)), 0.0), 32.0) * 0.1);
  vec3 d = uLampPos.xyz - vWorld;
  float x = length(d) / uLampPos.w;
  float atten = clamp(1.0 - x * x, 0.0, 1.0);
  light += uLampColor * max(dot(n, normalize(d)), 0.0) * atten * atten;
  fragColor = vec4(uColor * light + spec, 1.0);
}
)";

struct Range {
  GLint first;  // first index in the shared index buffer
  GLsizei count;
};

}  // namespace

// models, colors and meshes run in parallel: one index is one object. meshes points at the three
// ranges in this same struct, so an Impl must stay at its address while the list is in use.
struct BareGlFloor::Impl {
  GLuint program = 0, vao = 0, vbo = 0, ibo = 0;
  GLint uModel = -1, uViewProj = -1, uColor = -1, uCameraPos = -1, uSunDir = -1, uLampPos = -1, uLampColor = -1;
  Range box{}, cylinder{}, plane{};
  std::vector<Mat4> models;
  std::vector<Vec3> colors;
  std::vector<const Range*> meshes;
  Mat4 viewProj{1.f};
  int width = 0, height = 0;

  // GL ignores the name 0, so names that a failed init never generated need no check.
  ~Impl() {
    glDeleteProgram(program);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    glDeleteVertexArrays(1, &vao);
  }
};

BareGlFloor::BareGlFloor() : impl_(std::make_unique<Impl>()) {}
// Defaulted here because unique_ptr can delete Impl only where its type is complete.
BareGlFloor::~BareGlFloor() = default;

int BareGlFloor::drawCalls() const { return int(impl_->models.size()); }

bool BareGlFloor::init(int width, int height) {
  Impl& I = *impl_;
  I.width = width;
  I.height = height;
  I.program = linkFloorProgram(kFragment);
  if (!I.program) return false;
  I.uModel = glGetUniformLocation(I.program, "uModel");
  I.uViewProj = glGetUniformLocation(I.program, "uViewProj");
  I.uColor = glGetUniformLocation(I.program, "uColor");
  I.uCameraPos = glGetUniformLocation(I.program, "uCameraPos");
  I.uSunDir = glGetUniformLocation(I.program, "uSunDir");
  I.uLampPos = glGetUniformLocation(I.program, "uLampPos");
  I.uLampColor = glGetUniformLocation(I.program, "uLampColor");

  // Every mesh in one buffer; each draw picks its index range.
  std::vector<float> verts;
  std::vector<uint32_t> indices;
  // Interleaves six floats per vertex, position then normal, so a mesh needs a normal for each
  // position. Indices are shifted by the vertices already stored: with 144 floats in place base is
  // 24, and index 2 is stored as 26.
  auto append = [&](const MeshData& m) {
    const uint32_t base = uint32_t(verts.size() / 6);
    for (size_t i = 0; i < m.positions.size(); ++i)
      verts.insert(verts.end(), {m.positions[i].x, m.positions[i].y, m.positions[i].z, m.normals[i].x, m.normals[i].y,
                                 m.normals[i].z});
    // Taken before the loop below grows indices, so first marks where this mesh starts.
    const Range r{GLint(indices.size()), GLsizei(m.indices.size())};
    for (uint32_t idx : m.indices) indices.push_back(base + idx);
    return r;
  };
  I.box = append(makeBox());
  I.cylinder = append(makeCylinder());
  I.plane = append(makePlane());
  glGenVertexArrays(1, &I.vao);
  glBindVertexArray(I.vao);
  glGenBuffers(1, &I.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, I.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(float)), verts.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &I.ibo);
  // The vertex array records this binding, so it must be bound before this line and released only
  // after the attributes are set.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, I.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);

  // Indexed by Placed::material, i % 4, so the order must follow kBoxMaterials.
  const Vec3 palette[] = {{1.f, 0.75f, 0.05f}, {0.8f, 0.08f, 0.06f}, {0.6f, 0.62f, 0.65f}, {0.55f, 0.55f, 0.52f}};
  I.models.push_back(glm::scale(Mat4(1.f), Vec3(8, 1, 8)));
  I.colors.push_back({0.35f, 0.5f, 0.25f});
  I.meshes.push_back(&I.plane);
  // The plane is object 0 and these 499 make 500. For i = 30 the position is (-14, 0.5, 2), the
  // yaw 150 degrees, the mesh a cylinder and the colour entry 2.
  for (int i = 0; i < kObjectCount - 1; ++i) {
    const Placed p = placed(i);
    I.models.push_back(glm::translate(Mat4(1.f), p.position) * glm::mat4_cast(Euler(p.euler)));
    I.colors.push_back(palette[p.material]);
    I.meshes.push_back(p.cylinder ? &I.cylinder : &I.box);
  }
  // The engine camera's view: its rigid inverse pose, flipped into GL's −z forward.
  const Quat rot = LookRotation(kCameraTarget - kCameraPosition);
  // Read right to left: move the camera to the origin, undo its rotation, then negate z. The
  // negation is a mirror, so it also reverses triangle winding.
  const Mat4 view = glm::scale(Mat4(1.f), Vec3(1, 1, -1)) * glm::mat4_cast(glm::inverse(rot)) *
                    glm::translate(Mat4(1.f), -kCameraPosition);
  I.viewProj = glm::perspective(60.f * kDegToRad, float(width) / float(height), 0.3f, 1000.f) * view;
  return true;
}

void BareGlFloor::draw() {
  Impl& I = *impl_;
  beginOpaquePass(0, I.width, I.height, 0.5f, 0.65f, 0.85f);
  glUseProgram(I.program);
  glBindVertexArray(I.vao);
  glUniformMatrix4fv(I.uViewProj, 1, GL_FALSE, glm::value_ptr(I.viewProj));
  glUniform3fv(I.uCameraPos, 1, glm::value_ptr(kCameraPosition));
  const Vec3 sunDir = Euler(kSunEuler) * kForward;
  glUniform3fv(I.uSunDir, 1, glm::value_ptr(sunDir));
  // The range travels in w. The shader's fall-off reaches zero there: 10 units away x is 0.5,
  // giving 0.75 squared, about 0.56.
  glUniform4f(I.uLampPos, kLampPosition.x, kLampPosition.y, kLampPosition.z, kLampRange);
  glUniform3f(I.uLampColor, kLampColor.r, kLampColor.g, kLampColor.b);
  for (size_t i = 0; i < I.models.size(); ++i) {
    glUniformMatrix4fv(I.uModel, 1, GL_FALSE, glm::value_ptr(I.models[i]));
    glUniform3fv(I.uColor, 1, glm::value_ptr(I.colors[i]));
    // With an index buffer bound, the pointer argument is a byte offset: first = 36 becomes 144,
    // at four bytes per index.
    glDrawElements(GL_TRIANGLES, I.meshes[i]->count, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(size_t(I.meshes[i]->first) * 4));
  }
  glBindVertexArray(0);
}

}  // namespace og::bench
