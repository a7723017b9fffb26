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

}  // namespace
}  // namespace og
