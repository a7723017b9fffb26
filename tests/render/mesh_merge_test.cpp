/*
 * Checks how MeshMerge folds the meshes below its object into fewer renderers. Among parts that
 * share a material and a ground cell, one renderer, the carrier, takes on the joined geometry and
 * the rest are disabled. Each test places its parts, runs a frame so that the merge happens, and
 * then reads mergedAway(), partsOf() and the carrier's meshData(). The last test also draws before
 * and after, to compare pixels and triangle counts.
 */
#include <gtest/gtest.h>

#include "platform/render/mesh.h"
#include "platform/render/mesh_merge.h"
#include "platform/render/mesh_renderer.h"
#include "tests/render/scene_fixture.h"
#include "tests/support/scene_rig.h"

namespace og {
namespace {

// The position is local to the parent. Mesh and material go in by name, so a test can also ask for
// a mesh that cannot be built.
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
  // C hangs under A, not directly under the group, so the merge has to search deeper than the
  // group's children.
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
  // The low sides come from A's unit box at -0.5, so the centre is ((-0.5 + 3.5) / 2, (-0.5 + 2.5)
  // / 2) = (1.5, 1). The group's own x of 10 does not enter.
  EXPECT_NEAR(a.meshData()->boundsCentre().y, 1.f, 1e-4f);
  // C comes before B although it was created later: the list goes down to A's child before moving
  // on to A's sibling.
  EXPECT_EQ(merge.partsOf(a), (std::vector<MeshRenderer*>{&a, &c, &b})) << "what the carrier draws, itself first";
  EXPECT_TRUE(merge.partsOf(red).empty());
  EXPECT_TRUE(merge.partsOf(b).empty()) << "a merged-away part carries nothing";
}

// A row of posts 60 m long, as the kerbs round a site: culled as one it would be drawn whole
// whenever any post shows.
TEST(MeshMerge, PartsSpreadOverTheGroundAreMergedPerCellWithTightBounds) {
  test::SceneRig rig;
  rig.scene->beginLoad();
  SceneObject& row = rig.object("Row");
  auto& merge = row.addComponent<MeshMerge>();
  std::vector<MeshRenderer*> posts;
  for (float x : {0.f, 2.f, 60.f, 62.f, 64.f}) posts.push_back(&part(rig, "Post", row, {x, 0, 0}, "box", "Steel"));
  MeshRenderer& lone = part(rig, "Lone", row, {30, 0, 0}, "box", "Steel");
  SceneObject& truck = rig.object("Truck");
  // The cab stands at kMergeCell - 1 and the bed at kMergeCell + 2, so cells fixed to the world
  // would split them.
  truck.node().setPosition({kMergeCell - 1.f, 0, 0});  // straddles a cell line of the world
  auto& truckMerge = truck.addComponent<MeshMerge>();
  MeshRenderer& cab = part(rig, "Cab", truck, {0, 0, 0}, "box", "Steel");
  MeshRenderer& bed = part(rig, "Bed", truck, {3, 0, 0}, "box", "Steel");
  rig.scene->endLoad();
  rig.frames(1);

  EXPECT_EQ(merge.mergedAway(), 3);
  EXPECT_EQ(merge.partsOf(*posts[0]), (std::vector<MeshRenderer*>{posts[0], posts[1]}));
  EXPECT_EQ(merge.partsOf(*posts[2]), (std::vector<MeshRenderer*>{posts[2], posts[3], posts[4]}));
  EXPECT_TRUE(lone.enabled()) << "alone in its cell";
  EXPECT_TRUE(merge.partsOf(lone).empty());
  // Each piece holds only its own posts, in its carrier's frame.
  ASSERT_NE(posts[0]->meshData(), nullptr);
  ASSERT_NE(posts[2]->meshData(), nullptr);
  EXPECT_NEAR(posts[0]->meshData()->boundsCentre().x, 1.f, 1e-4f);
  EXPECT_NEAR(posts[0]->meshData()->boundsExtents().x, 1.5f, 1e-4f);
  // The carrier stands at x 60 and its piece runs from -0.5 to 4.5 around it: centre 2, half width
  // 2.5.
  EXPECT_NEAR(posts[2]->meshData()->boundsCentre().x, 2.f, 1e-4f);
  EXPECT_NEAR(posts[2]->meshData()->boundsExtents().x, 2.5f, 1e-4f);

  EXPECT_EQ(truckMerge.mergedAway(), 1) << "a group within one cell stays one piece wherever it stands";
  EXPECT_EQ(truckMerge.partsOf(cab), (std::vector<MeshRenderer*>{&cab, &bed}));
}

class MeshMergeDrawTest : public test::SceneTest {};

TEST_F(MeshMergeDrawTest, PiecesDrawTheSamePixelsAndOnlyThoseInViewAreDrawn) {
  addCamera({0, 1, -6}, {0, 1, 0});
  addSun({50, 30, 0});
  auto grey = colour({0.6f, 0.6f, 0.6f, 1});
  SceneObject& row = scene->createObject("Row");
  for (float x : {-1.f, 1.f, 80.f, 82.f}) {
    MeshRenderer& r = addMesh("Post", "box", {x, 1, 0}, grey);
    r.node().setParent(&row.node(), true);
  }
  rig.frames(1);
  draw();
  const glm::ivec4 left = pixel(63, 60), right = pixel(97, 60), gap = pixel(80, 60);
  // Taken while the posts are separate and the pair near x 80 is out of view; merging the four
  // into one piece would raise this count.
  const int separate = renderer->stats().triangles;
  // Without this, two black frames would pass the equality checks below.
  ASSERT_GT(left.r + left.g + left.b, 0) << "a post there";
  ASSERT_GT(right.r + right.g + right.b, 0) << "a post there";

  auto& merge = row.addComponent<MeshMerge>();
  rig.frames(1);
  ASSERT_EQ(merge.mergedAway(), 2);
  draw();
  EXPECT_EQ(pixel(63, 60), left);
  EXPECT_EQ(pixel(97, 60), right);
  EXPECT_EQ(pixel(80, 60), gap);
  EXPECT_EQ(renderer->stats().triangles, separate) << "the far piece is culled as the far posts were";
}

}  // namespace
}  // namespace og
