#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_resources.h"
#include "platform/render/texture.h"
#include "scene_fixture.h"

namespace og {
namespace {

using namespace surface_variant;
using test::SceneTest;

int luminance(glm::ivec4 p) { return p.r + p.g + p.b; }

// A variant is built the first time a material needs it, so a slip in one combination would
// only show in play, with that object missing.
TEST_F(SceneTest, EverySurfaceVariantBuilds) {
  RenderResources res;
  Log log;
  const int features[] = {kTextured, kEmission, kFog, kUnlit, kMirror, kPointLights};
  for (int base : {0, kSimple, kShadows, kShadows | kPcf})
    for (int mask = 0; mask < 1 << 6; ++mask) {
      int key = base;
      for (int i = 0; i < 6; ++i)
        if (mask & (1 << i)) key |= features[i];
      EXPECT_NE(res.surfaceProgram(key, log), nullptr) << "variant " << key;
    }
  EXPECT_FALSE(log.contains("shader failed")) << (log.lines().empty() ? "" : log.lines().front());
}

// Quality 0 lights per vertex and folds the fog in; a flat face must come out as quality 2
// shades it per pixel.
TEST_F(SceneTest, QualityZeroShadesFlatFacesAsQualityTwo) {
  struct Case {
    const char* name;
    Vec4 colour;
    Vec3 emission;
    bool fog;
  };
  const Case cases[] = {
      {"matte", {0.8f, 0.3f, 0.2f, 1}, Vec3(0.f), false},
      {"matte in fog", {0.8f, 0.3f, 0.2f, 1}, Vec3(0.f), true},
      {"glowing in fog", {0.2f, 0.2f, 0.6f, 1}, Vec3(0.5f, 0.3f, 0.f), true},
  };
  addCamera({0, 1, -6}, {0, 1, 0});
  addSun({40, 20, 0});
  auto mat = colour({1, 1, 1, 1});
  mat->smoothness = 0.f;
  addMesh("Wall", "box", {0, 1, 0}, mat).node().setLocalScale(Vec3(3.f, 3.f, 0.2f));
  auto& look = scene->system<RenderWorld>().look;
  QualitySettings& q = QualitySettings::of(engine);
  for (const Case& c : cases) {
    mat->color = c.colour;
    mat->emissionColor = c.emission;
    if (c.emission != Vec3(0.f)) mat->enableKeyword("_EMISSION");
    look.fog = c.fog;
    look.fogDensity = 0.05f;
    glm::ivec4 at[2];
    for (int level : {0, 2}) {
      q.setQualityLevel(level);
      draw();
      at[level / 2] = pixel(80, 60);
    }
    EXPECT_GT(at[1].r + at[1].g + at[1].b, 60) << c.name;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(at[0][i], at[1][i], 6) << c.name << ", channel " << i;
  }
}

// The per-pixel slots go to the lamps nearest the camera; one whose reach lies wholly behind the
// camera must not take the only slot from the lamp lighting the wall in front.
TEST_F(SceneTest, ALampOutOfViewLeavesItsSlotToOneInView) {
  auto lamp = [&](Vec3 at, float range) {
    auto& o = scene->createObject("Lamp");
    o.node().setPosition(at);
    auto& l = o.addComponent<Light>();
    l.range = range;
    l.intensity = 3.f;
  };
  QualitySettings& q = QualitySettings::of(engine);
  for (int level : {0, 2}) {
    SCOPED_TRACE("quality " + std::to_string(level));
    scene = std::make_unique<Scene>(engine, "t");
    addCamera({0, 1, -5}, {0, 1, 0});
    addMesh("Wall", "box", {0, 1, 0}, colour({1, 1, 1, 1})).node().setLocalScale(Vec3(6.f, 6.f, 0.2f));
    q.setQualityLevel(level);
    q.setPixelLightCount(1);
    draw();
    const int dark = luminance(pixel(80, 60));
    lamp({0, 1, -1.5f}, 2.f);
    draw();
    const glm::ivec4 lit = pixel(80, 60);
    EXPECT_GT(luminance(lit), dark + 60) << "the lamp in front lights the wall";
    // Nearer by its reach, but all of it behind the camera.
    lamp({0, 1, -12.f}, 6.5f);
    draw();
    EXPECT_EQ(pixel(80, 60), lit);
  }
}

}  // namespace
}  // namespace og
