#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <cstdlib>
#include <vector>

#include "cameras/mirror_reflection.h"
#include "tests/render/scene_fixture.h"

namespace og {
namespace {

using test::SceneTest;

// A red box stands over a mirror floor; seen from above and in front, its image appears in the
// floor where the box's mirror point projects, and nowhere without the box.
TEST_F(SceneTest, ARedBoxInFrontOfTheMirrorAppearsMirroredInIt) {
  Camera& cam = addCamera({0, 1.6f, -3.f}, {0, 0, 0.5f});
  auto mirrorMaterial = std::make_shared<Material>("mirror", ShaderKind::Mirror);
  mirrorMaterial->color = Vec4(0.1f, 0.1f, 0.1f, 1.f);
  mirrorMaterial->reflectivity = 1.f;
  MeshRenderer& floor = addMesh("Floor", "plane", {0, 0, 0}, mirrorMaterial);
  floor.node().setLocalScale(Vec3(0.4f));
  auto& mirror = floor.object().addComponent<MirrorReflection>();
  mirror.m_TextureSize = 256;
  MeshRenderer& box = addMesh("Box", "box", {0, 0.6f, 1.f}, colour({1, 0, 0, 1}, ShaderKind::Unlit));
  box.node().setLocalScale(Vec3(0.5f));
  scene->runFrame(0.02f);

  draw();
  draw();  // the mirror's texture from the first frame shows at the latest in the second
  const Vec3 image = cam.worldToScreenPoint(Vec3(0, -0.6f, 1.f));
  const Vec3 direct = cam.worldToScreenPoint(Vec3(0, 0.6f, 1.f));
  ASSERT_LT(image.y, direct.y) << "the mirror image lies below the box on screen";
  const auto seen = pixel(int(image.x), int(image.y));
  EXPECT_GT(seen.r, 150) << "the box's red shows in the mirror";
  EXPECT_LT(seen.g, 80);

  if (const char* out = std::getenv("OUTRIGGER_MIRROR_PNG")) {
    std::vector<unsigned char> rgba(160 * 120 * 4);
    glReadPixels(0, 0, 160, 120, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    stbi_flip_vertically_on_write(1);
    stbi_write_png(out, 160, 120, 4, rgba.data(), 160 * 4);
  }

  box.object().setActive(false);
  draw();
  draw();
  const auto empty = pixel(int(image.x), int(image.y));
  EXPECT_LT(empty.r, 100) << "without the box the mirror shows no red there";
}

// A standing mirror, as on a truck's door: a red box off to the right between the camera and the
// glass shows on the right of the glass, not swapped to the left.
TEST_F(SceneTest, AStandingMirrorKeepsLeftAndRight) {
  Camera& cam = addCamera({0, 1.f, -3.f}, {0, 1.f, 0});
  auto mirrorMaterial = std::make_shared<Material>("mirror", ShaderKind::Mirror);
  mirrorMaterial->color = Vec4(0.1f, 0.1f, 0.1f, 1.f);
  mirrorMaterial->reflectivity = 1.f;
  MeshRenderer& glass = addMesh("Glass", "plane", {0, 1.f, 0}, mirrorMaterial);
  glass.node().setLocalScale(Vec3(0.4f));
  glass.node().setLocalEulerAngles(Vec3(-90.f, 0.f, 0.f));  // faces the camera: up is -z
  ASSERT_LT(glass.node().up().z, -0.99f);
  glass.object().addComponent<MirrorReflection>().m_TextureSize = 256;
  MeshRenderer& box = addMesh("Box", "box", {0.8f, 1.f, -1.5f}, colour({1, 0, 0, 1}, ShaderKind::Unlit));
  box.node().setLocalScale(Vec3(0.3f));
  scene->runFrame(0.02f);
  draw();
  draw();
  const Vec3 image = cam.worldToScreenPoint(Vec3(0.8f, 1.f, 1.5f));
  const Vec3 swapped = cam.worldToScreenPoint(Vec3(-0.8f, 1.f, 1.5f));
  const Vec3 direct = cam.worldToScreenPoint(Vec3(0.8f, 1.f, -1.5f));
  ASSERT_GT(image.x, swapped.x);
  ASSERT_LT(image.x, direct.x) << "the mirror image lies nearer the middle than the box";
  EXPECT_GT(pixel(int(image.x), int(image.y)).r, 150) << "the box's red shows on its own side";
  EXPECT_LT(pixel(int(swapped.x), int(swapped.y)).r, 100) << "and not on the other";
}

}  // namespace
}  // namespace og
