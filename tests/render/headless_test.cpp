/*
 * Checks the rendering code's results on the CPU, reading back meshes, matrices, materials and
 * component lists instead of pixels. Tests that need a scene build their own SceneRig, so no
 * objects carry over between them. Components added to a scene object enter the scene's
 * RenderWorld and leave it when the object is destroyed. Materials come from a library filled from
 * JSON, and a renderer shares them until it is asked for its own copy.
 */
#include <gtest/gtest.h>

#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/line_strip.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/register.h"
#include "platform/render/render_world.h"
#include "tests/support/scene_rig.h"

namespace og {
namespace {

TEST(Mesh, PrimitivesHaveUnitNormalsUvsAndOutwardFrontFaces) {
  for (const char* name : {"box", "sphere", "cylinder", "capsule", "plane", "quad"}) {
    SCOPED_TRACE(name);
    MeshData m;
    ASSERT_TRUE(makePrimitive(name, m));
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.uvs.size(), m.positions.size());
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (const Vec3& n : m.normals) EXPECT_NEAR(glm::length(n), 1.f, 1e-4f);
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      const Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
      // The cross product points to the side from which the corners run counter-clockwise. It is
      // compared with the sum of the corner normals because on curved shapes no single one need
      // match the flat face. The strict comparison also rejects triangles of zero area.
      const Vec3 face = glm::cross(b - a, c - a);
      const Vec3 n = m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
      ASSERT_GT(glm::dot(face, n), 0.f) << "triangle " << i / 3 << " winds inward";
    }
    EXPECT_GT(m.boundsRadius, 0.f);
  }
  MeshData none;
  EXPECT_FALSE(makePrimitive("teapot", none));
}

// For a point (0, 0, z) the plane gives -z - 5: zero at z = -5, -1 at z = -4 and 15 at z = -20.
// The side with positive values is the one that stays visible.
TEST(Camera, ObliqueMatrixMovesTheNearPlaneOntoTheClipPlane) {
  test::SceneRig rig{"t"};
  Scene& s = *rig.scene;
  auto& cam = s.createObject("c").addComponent<Camera>();
  // Camera space looks down −z; this plane faces away from the camera, 5 m in front.
  const Vec4 plane(0.f, 0.f, -1.f, -5.f);
  const Mat4 p = cam.calculateObliqueMatrix(plane);
  // Depth after the perspective divide for a point on the camera's axis; -1 is the near plane and
  // 1 the far one.
  auto ndcZ = [&](float z) {
    const Vec4 c = p * Vec4(0.f, 0.f, z, 1.f);
    return c.z / c.w;
  };
  EXPECT_NEAR(ndcZ(-5.f), -1.f, 1e-3f) << "the plane is the new near plane";
  EXPECT_LT(ndcZ(-4.f), -1.f) << "in front of the plane is clipped";
  EXPECT_GT(ndcZ(-20.f), -1.f);
  EXPECT_LT(ndcZ(-20.f), 1.f);
  // x and y rows are those of the plain projection.
  const Mat4 plain = cam.projectionMatrix();
  // glm indexes the column first, so p[c][1] is row 1 of column c. Row 2, which yields depth, is
  // the only one left out: the clip plane may change depth but not where a point lands on screen.
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(p[c][0], plain[c][0]);
    EXPECT_EQ(p[c][1], plain[c][1]);
    EXPECT_EQ(p[c][3], plain[c][3]);
  }
}

TEST(Camera, ViewMatrixLooksDownMinusZAndProjectionCanBeReplaced) {
  test::SceneRig rig{"t"};
  Scene& s = *rig.scene;
  auto& o = s.createObject("c");
  o.node().setPosition({1, 2, 3});
  auto& cam = o.addComponent<Camera>();
  // The camera stands at z = 3, so a point at z = 13 is 10 ahead and comes out at -10.
  const Vec4 ahead = cam.worldToCameraMatrix() * Vec4(1, 2, 13, 1);
  EXPECT_NEAR(ahead.z, -10.f, 1e-5f) << "world +z forward is camera −z";
  const Vec4 right = cam.worldToCameraMatrix() * Vec4(2, 2, 3, 1);
  EXPECT_NEAR(right.x, 1.f, 1e-5f);
  // Viewport z is the distance ahead as a positive number, unlike camera space, and x = 0.5 is the
  // middle of the view.
  const Vec3 vp = cam.worldToViewportPoint({1, 2, 13});
  EXPECT_NEAR(vp.x, 0.5f, 1e-5f);
  EXPECT_NEAR(vp.z, 10.f, 1e-4f);

  // A replaced projection stays in force until it is reset.
  const Mat4 custom(2.f);
  cam.setProjectionMatrix(custom);
  EXPECT_EQ(cam.projectionMatrix(), custom);
  cam.resetProjectionMatrix();
  EXPECT_NE(cam.projectionMatrix(), custom);
}

// One bad entry does not fail the load: it is dropped and logged under its quoted name while its
// neighbours are kept. Only text that cannot be parsed makes loadText return false.
TEST(MaterialLibrary, ReadsGoodEntriesAndLogsBadOnes) {
  Log log;
  MaterialLibrary lib;
  ASSERT_TRUE(lib.loadText(R"({
    "Red": {"shader": "Standard", "color": [1, 0, 0], "emission": [1, 1, 0], "keywords": ["_EMISSION"]},
    "Sky": {"shader": "Sky", "_SkyTop": [0, 0, 1], "_Clouds": 0.5},
    "Bad": {"shader": "Wobbly"},
    "Typo": {"colour": [1, 1, 1]},
    "Short": {"color": [1]}
  })", "mem", log));
  auto red = lib.find("Red");
  ASSERT_TRUE(red);
  // Three colour numbers are enough, and alpha then becomes 1; a single number, as in Short, is
  // refused.
  EXPECT_EQ(red->color, Vec4(1, 0, 0, 1));
  EXPECT_TRUE(red->isKeywordEnabled("_EMISSION"));
  EXPECT_EQ(lib.find("Sky")->getColor("_SkyTop"), Vec4(0, 0, 1, 1));
  EXPECT_FLOAT_EQ(lib.find("Sky")->getFloat("_Clouds"), 0.5f);
  for (const char* bad : {"Bad", "Typo", "Short"}) {
    EXPECT_FALSE(lib.find(bad)) << bad;
    EXPECT_TRUE(log.contains(std::string("\"") + bad + "\"")) << bad;
  }
  // Unlike find, which yields null for a missing name, get logs it and falls back to the default
  // material.
  EXPECT_EQ(lib.get("Nope", log), lib.defaultMaterial());
  EXPECT_TRUE(log.contains("unknown material \"Nope\""));
  EXPECT_FALSE(lib.loadText("[1, 2", "broken", log));
}

TEST(MaterialLibrary, ShippedMaterialsLoadWithThreeSkies) {
  Engine e;
  MaterialLibrary& lib = MaterialLibrary::of(e);
  for (const char* sky : {"SkyClearDay", "SkyOvercast", "SkySunset"}) {
    auto m = lib.find(sky);
    ASSERT_TRUE(m) << sky;
    EXPECT_EQ(m->shader(), ShaderKind::Sky);
  }
  EXPECT_TRUE(lib.find("Mirror")->hasProperty("_ReflectionTex"));
  // Bad entries are only logged, so an empty log is what shows that the whole file was accepted.
  EXPECT_EQ(e.log.lines().size(), 0u) << "the shipped file has no bad entries";
}

TEST(MeshRenderer, MaterialInstancesAreMadeOnceAndLeaveTheSharedOneAlone) {
  test::SceneRig rig{"t"};
  Scene& s = *rig.scene;
  auto shared = std::make_shared<Material>("Paint");
  auto& a = s.createObject("a").addComponent<MeshRenderer>();
  auto& b = s.createObject("b").addComponent<MeshRenderer>();
  // The same material fills both slots, so a copy made for one slot can be told from a change to
  // the other.
  a.setSharedMaterials({shared, shared});
  b.setSharedMaterial(shared);
  Material& inst = a.material();
  EXPECT_EQ(&inst, &a.material());
  inst.color = Vec4(1, 0, 0, 1);
  EXPECT_EQ(shared->color, Vec4(1));
  EXPECT_EQ(b.sharedMaterial(), shared);
  EXPECT_EQ(a.sharedMaterials()[1], shared) << "only the first slot was copied";
  // Asking for all materials copies the remaining slots and keeps the copy already made for the
  // first. It therefore has to come after the check that slot 1 is still shared.
  const auto all = a.materials();
  EXPECT_NE(all[1], shared);
  EXPECT_EQ(all[0].get(), &inst);
}

TEST(RenderWorld, ComponentsRegisterAndLeaveAndHeadlessFramesDrawNothing) {
  test::SceneRig rig{"t"};
  Scene& s = *rig.scene;
  auto& o = s.createObject("o");
  o.addComponent<MeshRenderer>();
  o.addComponent<Camera>();
  auto& line = o.addComponent<LineStrip>();
  line.setPosition(5, Vec3(1.f));  // out of range: ignored
  EXPECT_EQ(line.positionCount(), 0);
  RenderWorld& w = s.system<RenderWorld>();
  EXPECT_EQ(w.renderers().size(), 1u);
  EXPECT_EQ(w.cameras().size(), 1u);
  s.runFrame(0.02f);
  // No frame runs after this, so the lists must be empty as soon as the object is destroyed.
  s.destroyImmediate(o);
  EXPECT_TRUE(w.renderers().empty());
  EXPECT_TRUE(w.cameras().empty());
  EXPECT_TRUE(w.lines().empty());
}

TEST(Register, ContentSetsRenderFieldsByName) {
  Registry r;
  registerRenderComponents(r);
  for (const char* t : {"Camera", "Light", "MeshRenderer", "LineStrip", "Skybox", "FlareLayer", "RenderSettings",
                        "SunShafts", "Bloom"})
    EXPECT_NE(r.find(t), nullptr) << t;
  const TypeInfo* cam = r.find("Camera");
  ASSERT_NE(cam->field("clearFlags"), nullptr);
  test::SceneRig rig{"t"};
  Scene& s = *rig.scene;
  // The component is made by type name alone and attached to no object; the scene reaches the
  // decoder through the context instead.
  auto c = r.create("Camera");
  DecodeContext ctx;
  ctx.scene = &s;
  std::vector<std::string> errors;
  ctx.errors = &errors;
  EXPECT_TRUE(cam->field("clearFlags")->decode(*c, Json("Depth"), ctx));
  EXPECT_EQ(static_cast<Camera&>(*c).clearFlags, CameraClearFlags::Depth);
  // An unknown enumerator name must be refused, not mapped to some default.
  EXPECT_FALSE(cam->field("clearFlags")->decode(*c, Json("Sideways"), ctx));
  static_cast<Camera&>(*c).nearClipPlane = 0.f;
  // A check returns its complaint as text, with an empty string meaning the component passed; here
  // a near plane at 0 has to draw one.
  EXPECT_NE(cam->checks[0](*c), "");
}

}  // namespace
}  // namespace og
