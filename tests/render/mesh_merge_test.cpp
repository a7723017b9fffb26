#include <gtest/gtest.h>

#include "platform/render/mesh.h"
#include "platform/render/mesh_merge.h"
#include "platform/render/mesh_renderer.h"
#include "tests/support/scene_rig.h"

namespace og {
namespace {

MeshRenderer& part(test::SceneRig& rig, const char* name, SceneObject& parent, Vec3 at, const char* mesh, const char* material) {
  SceneObject& o = rig.object(name, &parent);
  o.node().setLocalPosition(at);
  auto& r = o.addComponent<MeshRenderer>();
  r.mesh = mesh;
  r.materialNames = {material};
  return r;
}

TEST(MeshMerge, OneRendererPerMaterialDrawsEveryPartInItsPlace) {
  test::SceneRig rig;
  rig.scene->beginLoad();
  SceneObject& group = rig.object("Group");
  group.node().setPosition({10, 0, 0});
  auto& merge = group.addComponent<MeshMerge>();
  MeshRenderer& a = part(rig, "A", group, {0, 0, 0}, "box", "Steel");
  MeshRenderer& b = part(rig, "B", group, {0, 2, 0}, "bevelBox size=1,1,1 bevel=0.1", "Steel");
  MeshRenderer& c = part(rig, "C", a.object(), {3, 0, 0}, "box", "Steel");
  MeshRenderer& red = part(rig, "Red", group, {0, 0, 5}, "box", "TruckRed");
  MeshRenderer& broken = part(rig, "Broken", group, {0, 0, 7}, "teapot", "Steel");
  rig.scene->endLoad();
  rig.frames(1);

  EXPECT_EQ(merge.mergedAway(), 2);
  EXPECT_TRUE(a.enabled());
  EXPECT_FALSE(b.enabled());
  EXPECT_FALSE(c.enabled());
  EXPECT_TRUE(red.enabled()) << "alone in its material: nothing to merge";
  EXPECT_TRUE(broken.enabled()) << "a mesh that cannot be built stays as it was";
  ASSERT_NE(a.meshData(), nullptr);
  MeshData box, bevel;
  makePrimitive("box", box);
  makePrimitive("bevelBox size=1,1,1 bevel=0.1", bevel);
  EXPECT_EQ(a.meshData()->indexCount(), int(2 * box.indices.size() + bevel.indices.size()));
  // Parts keep their places in the carrier's frame: from B's top (y 2.5) to C's far side (x 3.5).
  EXPECT_NEAR(a.meshData()->boundsCentre().x, 1.5f, 1e-4f);
  EXPECT_NEAR(a.meshData()->boundsCentre().y, 1.f, 1e-4f);
  EXPECT_EQ(merge.partsOf(a), (std::vector<MeshRenderer*>{&a, &c, &b})) << "what the carrier draws, itself first";
  EXPECT_TRUE(merge.partsOf(red).empty());
  EXPECT_TRUE(merge.partsOf(b).empty()) << "a merged-away part carries nothing";
}

}  // namespace
}  // namespace og
