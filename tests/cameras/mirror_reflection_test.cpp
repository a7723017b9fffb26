/*
 * Checks the planar mirror from its matrices up to its life in a scene. The reflection matrix, the
 * oblique projection and the view planning are compared with values worked out by hand. The other
 * tests build a MirrorScene and call onWillRenderObject themselves, in place of a renderer drawing
 * the glass. That call makes the reflection camera and the texture on demand and puts the texture
 * on the mirror material, so the tests read the results back from the component, the material and
 * the scene's objects.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "cameras/mirror_reflection.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality_settings.h"
#include "platform/render/texture.h"
#include "tests/support/scene_rig.h"

#include <glm/gtc/matrix_transform.hpp>

namespace og::test {
namespace {

TEST(MirrorReflection, ReflectionMatrixMirrorsPointsAndKeepsThePlane) {
  struct Case {
    Vec4 plane;    // unit normal, w
    Vec3 point;
    Vec3 image;
  };
  const Case cases[] = {
      {{0, 1, 0, 0}, {1, 2, 3}, {1, -2, 3}},
      {{0, 1, 0, -1}, {0, 3, 0}, {0, -1, 0}},  // the plane y = 1
      {{1, 0, 0, 2}, {0, 5, 5}, {-4, 5, 5}},   // the plane x = -2
      {{0, 0, 1, 0}, {4, 4, -2}, {4, 4, 2}},
  };
  for (const Case& c : cases) {
    // Starting from zeros makes an entry the function leaves unset show up as a wrong image.
    Mat4 r(0.f);
    MirrorReflection::CalculateReflectionMatrix(r, c.plane);
    // A point moves by twice its signed distance along the normal. For the plane y = 1, the point
    // at y = 3 is 2 above it and lands at 3 - 4 = -1.
    const Vec3 image = Vec3(r * Vec4(c.point, 1.f));
    EXPECT_NEAR(glm::length(image - c.image), 0.f, 1e-5f);
    const Vec3 n = Vec3(c.plane);
    // A point p lies on the plane when n . p + w = 0, which -w * n satisfies for a unit normal: y
    // = 1 has w = -1 and gives (0, 1, 0). The second term is multiplied by zero and adds nothing.
    const Vec3 onPlane = -c.plane.w * n + Vec3(n.y, n.z, n.x) * 0.f;  // the plane's own point
    EXPECT_NEAR(glm::length(Vec3(r * Vec4(onPlane, 1.f)) - onPlane), 0.f, 1e-5f);
    EXPECT_NEAR(glm::length(Vec3(r * r * Vec4(c.point, 1.f)) - c.point), 0.f, 1e-5f) << "twice is the identity";
  }
}

TEST(MirrorReflection, ObliqueProjectionClipsWhatLiesBehindThePlane) {
  SceneRig r;
  auto& o = r.object("Cam");
  o.node().setPosition(Vec3(0, 1, -5));
  auto& cam = o.addComponent<Camera>();
  // A plane at camera-space z = -3, facing away from the camera (toward -z).
  const Vec4 plane(0, 0, -1, -3);
  // The plane takes the place of the near plane, so points on its positive side are kept. Its
  // value at depth z is -z - 3, which is -1 at z = -2 (clipped) and +1 at z = -4 (drawn).
  const Mat4 p = cam.calculateObliqueMatrix(plane);
  auto ndcZ = [&](float z) {
    // After the division by w, the visible depths run from -1 to 1, as OpenGL clips them.
    const Vec4 c = p * Vec4(0, 0, z, 1);
    return c.z / c.w;
  };
  EXPECT_LT(ndcZ(-2.f), -1.f) << "in front of the plane: clipped";
  EXPECT_GT(ndcZ(-4.f), -1.f) << "behind it: drawn";
  EXPECT_LT(ndcZ(-4.f), 1.f);
  // A degenerate plane (a mirror scaled to nothing) would divide by zero: the projection stays.
  const Mat4 same = cam.calculateObliqueMatrix(Vec4(0.f));
  EXPECT_EQ(same, cam.projectionMatrix());
}

// A mirror quad with a mirror material, and cameras that "draw" it by calling its render hook.
struct MirrorScene {
  // Members are built in the order they are declared, and each initialiser below uses earlier
  // ones, so the rig must stay first and mirrorObject ahead of its components.
  SceneRig r;
  SceneObject& mirrorObject = r.object("Floor");
  MeshRenderer& renderer = mirrorObject.addComponent<MeshRenderer>();
  std::shared_ptr<Material> mirrorMaterial = std::make_shared<Material>("mirror", ShaderKind::Mirror);
  // A second material on the same renderer, there to show that the hook changes mirror materials
  // alone.
  std::shared_ptr<Material> plain = std::make_shared<Material>("paint", ShaderKind::Standard);
  MirrorReflection& mirror = mirrorObject.addComponent<MirrorReflection>();

  MirrorScene() {
    renderer.mesh = "quad";
    renderer.setSharedMaterials({mirrorMaterial, plain});
    // Running this frame makes no reflection texture; the first test relies on finding none.
    r.frame();
  }
  Camera& camera(const char* name) {
    auto& o = r.object(name);
    o.node().setPosition(Vec3(0, 2, -4));
    return o.addComponent<Camera>();
  }
  // Counts names that begin with the prefix. Objects already marked destroyed may still be in the
  // list, so they are left out.
  size_t objectsNamedLike(const std::string& prefix) const {
    size_t n = 0;
    for (SceneObject* o : r.scene->objectsInOrder())
      if (o->name().rfind(prefix, 0) == 0 && !o->destroyed()) ++n;
    return n;
  }
};

TEST(MirrorReflection, TwoCamerasMakeTwoReflectionCamerasAndShareOneTexture) {
  MirrorScene m;
  EXPECT_EQ(m.mirror.texture(), nullptr) << "nothing drawn, nothing made";
  Camera& a = m.camera("A");
  Camera& b = m.camera("B");
  m.mirror.onWillRenderObject(a);
  // The repeated call for the same camera must reuse its reflection camera: three draws, two
  // cameras.
  m.mirror.onWillRenderObject(a);
  m.mirror.onWillRenderObject(b);
  EXPECT_EQ(m.mirror.reflectionCameraCount(), 2u);
  EXPECT_EQ(m.objectsNamedLike("Mirror Refl Camera id"), 2u);
  ASSERT_NE(m.mirror.texture(), nullptr);
  EXPECT_EQ(m.mirror.texture()->width(), 256);
  EXPECT_EQ(m.mirrorMaterial->getTexture("_ReflectionTex").get(), m.mirror.texture());
  EXPECT_EQ(m.plain->getTexture("_ReflectionTex"), nullptr) << "materials without the property are left alone";
  Camera* refl = m.mirror.reflectionCameraFor(a);
  ASSERT_NE(refl, nullptr);
  EXPECT_FALSE(refl->enabled()) << "renders only when told to";
  // 16 is 1 << 4, the bit of layer 4.
  EXPECT_EQ(refl->cullingMask & 16, 0) << "layer 4 is never reflected";
}

TEST(MirrorReflection, ASizeChangeRemakesTheTextureAndDisablingFreesEverything) {
  MirrorScene m;
  Camera& a = m.camera("A");
  m.mirror.onWillRenderObject(a);
  const RenderTexture* first = m.mirror.texture();
  // The new size takes effect at the next hook call, not on assignment.
  m.mirror.m_TextureSize = 512;
  m.mirror.onWillRenderObject(a);
  ASSERT_NE(m.mirror.texture(), nullptr);
  EXPECT_NE(m.mirror.texture(), first);
  EXPECT_EQ(m.mirror.texture()->width(), 512);
  EXPECT_EQ(m.mirrorMaterial->getTexture("_ReflectionTex").get(), m.mirror.texture());

  m.mirror.setEnabled(false);
  EXPECT_EQ(m.mirror.texture(), nullptr);
  EXPECT_EQ(m.mirror.reflectionCameraCount(), 0u);
  EXPECT_EQ(m.objectsNamedLike("Mirror Refl Camera id"), 0u);
  m.mirror.setEnabled(true);
  m.mirror.onWillRenderObject(a);
  EXPECT_EQ(m.mirror.reflectionCameraCount(), 1u) << "rebuilt on the next draw";

  m.mirror.m_TextureSize = 0;
  // Disabling first drops the 512 texture, so the null found below means that size 0 made none,
  // not that an old one was cleared.
  m.mirror.setEnabled(false);
  m.mirror.setEnabled(true);
  m.mirror.onWillRenderObject(a);
  EXPECT_EQ(m.mirror.texture(), nullptr) << "a size of 0 draws no reflection";
}

// Glass 1 m square at the origin facing -z, or a 10 m floor facing up; a 1280x720 camera of 60
// degrees. At 2 m the square is 312 pixels each way.
std::array<Vec3, 8> glassBox(Vec3 half) {
  std::array<Vec3, 8> c;
  // Bits 0, 1 and 2 of the index choose the signs of x, y and z, so corner 5 is (+x, -y, +z). For
  // flat glass one half extent is 0 and the corners coincide in pairs.
  for (size_t i = 0; i < c.size(); ++i)
    c[i] = Vec3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
  return c;
}

TEST(MirrorReflection, ReflectionsAreDrawnOnlyWhereTheGlassShowsAndNoLargerThanItShows) {
  using Skip = MirrorReflection::Skip;
  // A share of the whole picture's area: at 1280x720 it comes to about 184 pixels, a square of 13
  // to 14 pixels a side.
  constexpr float kOwnShare = 0.0002f;
  const Vec3 square(0.5f, 0.5f, 0.f), floor(5.f, 0.f, 5.f);
  struct Case {
    const char* what;
    Vec3 eye, target, half, normal;
    int textureSize;
    Skip skip;
    int width, height;  // expected pixels drawn (when drawn), within 2
    float minShare = kOwnShare;
  };
  // The low level skips the chase camera's side mirrors but keeps the cab's, about 0.16 % and 1 %.
  const float low = std::max(kOwnShare, QualitySettings::levels()[0].mirrorMinScreenShare);
  // A square metre at distance d shows 360 / tan(30) / d pixels a side, about 623.5 / d: 312 at 2
  // m, 96 at 6.5 m and 39 at 16 m. When the texture is smaller than that, the size is scaled down
  // with its shape kept, so a full 1280x720 view in a 256 texture becomes 256x144.
  const Case cases[] = {
      {"in front, looking at it", {0, 0, -2}, {0, 0, 0}, square, {0, 0, -1}, 512, Skip::None, 312, 312},
      {"as large, in a smaller texture", {0, 0, -2}, {0, 0, 0}, square, {0, 0, -1}, 256, Skip::None, 256, 256},
      {"from behind the glass", {0, 0, 2}, {0, 0, 0}, square, {0, 0, -1}, 512, Skip::FacingAway, 0, 0},
      {"behind the camera", {0, 0, -2}, {0, 0, -5}, square, {0, 0, -1}, 512, Skip::OffScreen, 0, 0},
      {"beside the view", {0, 0, -2}, {5, 0, -2}, square, {0, 0, -1}, 512, Skip::OffScreen, 0, 0},
      {"a speck far away", {0, 0, -200}, {0, 0, 0}, square, {0, 0, -1}, 512, Skip::TooSmall, 0, 0},
      {"filling the view, wider than high", {0, 0, -0.2f}, {0, 0, 0}, square, {0, 0, -1}, 256, Skip::None, 256, 144},
      {"a floor reaching behind the camera", {0, 1, 0}, {0, 0, 3}, floor, {0, 1, 0}, 2048, Skip::None, 1280, 0},
      {"a side mirror from the chase camera", {0, 0, -16}, {0, 0, 0}, square, {0, 0, -1}, 512, Skip::None, 39, 39},
      {"the same at the low level", {0, 0, -16}, {0, 0, 0}, square, {0, 0, -1}, 512, Skip::TooSmall, 0, 0, low},
      {"a mirror from the cab at the low level", {0, 0, -6.5f}, {0, 0, 0}, square, {0, 0, -1}, 512, Skip::None, 96, 96, low},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Mat4 vp = glm::perspective(60.f * kDegToRad, 1280.f / 720.f, 0.3f, 1000.f) * glm::lookAt(c.eye, c.target, kUp);
    const auto v = MirrorReflection::planView(vp, c.eye, Vec3(0.f), c.normal, glassBox(c.half), 1280, 720, c.textureSize,
                                              c.minShare);
    EXPECT_EQ(v.skip, c.skip);
    // Rows that expect a skip give no size, so there is nothing more to compare.
    if (c.skip != Skip::None) continue;
    EXPECT_NEAR(v.width, c.width, 2);
    // A height of 0 in a drawn row means it isn't checked, as for the floor.
    if (c.height) {
      EXPECT_NEAR(v.height, c.height, 2);
    }
    // The box holds left, bottom, right and top in x, y, z and w, in screen units from -1 to 1.
    EXPECT_GE(v.box.x, -1.f);
    EXPECT_LE(v.box.z, 1.f);
  }
  // The floor under the camera runs off the bottom of the picture, not past it.
  const Vec3 eye(0, 1, 0);
  const Mat4 vp = glm::perspective(60.f * kDegToRad, 1280.f / 720.f, 0.3f, 1000.f) * glm::lookAt(eye, Vec3(0, 0, 3), kUp);
  // The floor's corners at z = -5 lie behind this eye and have a negative w. Dividing by it would
  // throw them to the wrong side of the picture, so the floor has to be cut before it is
  // projected.
  const auto v = MirrorReflection::planView(vp, eye, Vec3(0.f), kUp, glassBox(floor), 1280, 720, 2048, 0.0002f);
  EXPECT_FLOAT_EQ(v.box.y, -1.f);
  EXPECT_LT(v.box.w, 1.f) << "the far edge lies below the top of the picture";
}

TEST(MirrorReflection, GlassSeenFromBehindDrawsNothingAndShowsNoOldReflection) {
  MirrorScene m;
  // The quad is declared after the scene and so is destroyed before it, which is why the test ends
  // by taking the pointer away from the renderer.
  Mesh quad(makeQuad());
  m.renderer.setMeshData(&quad);
  Camera& above = m.camera("Above");
  m.mirror.onWillRenderObject(above);
  ASSERT_NE(m.mirrorMaterial->getTexture("_ReflectionTex"), nullptr);
  EXPECT_NE(m.mirrorMaterial->reflectionUv, Vec4(1.f, 1.f, 0.f, 0.f)) << "the glass covers part of the picture";
  Camera& below = m.camera("Below");
  below.node().setPosition(Vec3(0, -2, -4));
  // Both cameras share one material, so the texture set for the camera above must be taken off
  // when the camera below draws.
  m.mirror.onWillRenderObject(below);
  EXPECT_EQ(m.mirrorMaterial->getTexture("_ReflectionTex"), nullptr) << "the glass shows its own material";
  EXPECT_EQ(m.mirror.reflectionCameraFor(below), nullptr) << "no reflection camera for a view that never draws one";
  m.renderer.setMeshData(nullptr);
}

TEST(MirrorReflection, TheLowLevelLeavesOutGlassThatCoversLittleOfThePicture) {
  MirrorScene m;
  Mesh quad(makeQuad());
  m.renderer.setMeshData(&quad);
  Camera& far = m.camera("Far");
  // Four times as far away, the glass covers roughly a sixteenth of the area it had.
  far.node().setPosition(Vec3(0, 2, -4) * 4.f);
  QualitySettings& q = QualitySettings::of(m.r.engine);
  q.setQualityLevel(0);
  m.mirror.onWillRenderObject(far);
  EXPECT_EQ(m.mirrorMaterial->getTexture("_ReflectionTex"), nullptr) << "too small at the low level";
  // Nothing but the level changes between the two draws, so the limit has to be read afresh at the
  // hook call.
  q.setQualityLevel(1);
  m.mirror.onWillRenderObject(far);
  EXPECT_NE(m.mirrorMaterial->getTexture("_ReflectionTex"), nullptr) << "drawn at the medium level";
  m.renderer.setMeshData(nullptr);
}

TEST(MirrorReflection, GlobalSettingsComeBackAndDeadEntriesAreReplaced) {
  MirrorScene m;
  QualitySettings& q = QualitySettings::of(m.r.engine);
  q.setPixelLightCount(3);
  Camera& a = m.camera("A");
  m.mirror.onWillRenderObject(a);
  EXPECT_EQ(q.pixelLightCount(), 3);
  // A reflection camera destroyed elsewhere is replaced by a new one.
  m.r.scene->destroyImmediate(m.mirror.reflectionCameraFor(a)->object());
  // The camera still has its entry here, but the reflection camera in it is gone. The count below
  // stays 1 because the entry is refilled, not joined by a second.
  m.mirror.onWillRenderObject(a);
  EXPECT_NE(m.mirror.reflectionCameraFor(a), nullptr);
  EXPECT_EQ(m.mirror.reflectionCameraCount(), 1u);
  // A destroyed rendering camera's entry is dropped.
  m.r.scene->destroyImmediate(a.object());
  Camera& b = m.camera("B");
  m.mirror.onWillRenderObject(b);
  // Keeping the entry of the destroyed camera would make this 2.
  EXPECT_EQ(m.mirror.reflectionCameraCount(), 1u);
}

}  // namespace
}  // namespace og::test
