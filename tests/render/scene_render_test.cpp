/*
 * Renders small scenes through the SceneTest fixture and judges them by reading back pixels or by
 * the renderer's own counts. Pixel tests put an object where a known pixel must see it, draw,
 * change something and draw again. Caching tests compare the draw calls of consecutive frames,
 * because a shadow map or sky that is reused costs fewer of them. Changes stay in force from one
 * step of a test to the next, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "platform/render/image_effects.h"
#include "platform/render/line_strip.h"
#include "platform/render/quality_settings.h"
#include "platform/render/texture.h"
#include "scene_fixture.h"
#include "tests/support/temp_dir.h"

namespace og {
namespace {

using test::SceneTest;

// An unweighted sum with alpha left out: 0 is black and 3 * 255 = 765 is pure white, the two
// values several tests compare against.
int luminance(glm::ivec4 p) { return p.r + p.g + p.b; }

TEST_F(SceneTest, SkyAtTheTopAndALitBoxInTheMiddle) {
  addCamera({0, 1, -5}, {0, 1, 0}, CameraClearFlags::Skybox);
  Light& sun = addSun({40, 20, 0});
  MeshRenderer& box = addMesh("Box", "box", {0, 1, 0}, colour({0.9f, 0.1f, 0.1f, 1}));
  box.node().setEulerAngles({0, 30, 0});
  draw();
  // Row 0 is the bottom of the window, so y 115 of 120 is close to its top edge.
  const auto sky = pixel(80, 115);
  EXPECT_GT(sky.b, sky.r) << "the clear-day sky is blue at the top";
  EXPECT_GT(sky.b, 120);
  const auto lit = pixel(80, 60);
  EXPECT_GT(lit.r, 2 * lit.g) << "the red box fills the middle";
  EXPECT_GT(lit.r, 80);

  sun.setEnabled(false);
  draw();
  const auto dark = pixel(80, 60);
  EXPECT_LT(dark.r + 20, lit.r) << "without the sun the box is only lit by ambient light";
}

TEST_F(SceneTest, BackFacesAreCulledAndInvertedCullingShowsThem) {
  // From inside a box only its back faces face the camera.
  addCamera({0, 0, 0}, {0, 0, 1});
  // Scaled by 4, the box reaches 2 units from its centre, where the camera stands, so the view is
  // filled by inner faces.
  addMesh("Box", "box", {0, 0, 0}, colour({1, 1, 1, 1}, ShaderKind::Unlit)).node().setLocalScale(Vec3(4.f));
  draw();
  EXPECT_EQ(luminance(pixel(80, 60)), 0);
  renderer->setInvertCulling(true);
  draw();
  renderer->setInvertCulling(false);
  EXPECT_EQ(pixel(80, 60), glm::ivec4(255, 255, 255, 255));
}

TEST_F(SceneTest, LineStripRunsBetweenTwoNodes) {
  addCamera({0, 0, -10}, {0, 0, 0});
  auto& a = scene->createObject("A");
  a.node().setPosition({-3, 0, 0});
  auto& b = scene->createObject("B");
  b.node().setPosition({3, 0, 0});
  auto& line = scene->createObject("Cable").addComponent<LineStrip>();
  line.setMaterial(colour({1, 1, 1, 1}, ShaderKind::Unlit));
  line.setWidth(0.4f, 0.4f);
  line.setPositionCount(2);
  line.setPosition(0, a.node().position());
  line.setPosition(1, b.node().position());
  draw();
  EXPECT_EQ(luminance(pixel(80, 60)), 765) << "on the line";
  EXPECT_EQ(luminance(pixel(80, 75)), 0) << "above it";
  EXPECT_EQ(luminance(pixel(10, 60)), 0) << "past the left node";

  // The width multiplier scales the ribbon.
  line.widthMultiplier = 0.f;
  draw();
  EXPECT_EQ(luminance(pixel(80, 60)), 0);
}

TEST_F(SceneTest, EmissionKeywordLightsOnlyThatLampsInstance) {
  addCamera({0, 0, -4}, {0, 0, 0});
  auto shared = colour({0.3f, 0.2f, 0.0f, 1});
  // Set on the shared material before the first draw, so both spheres already have an emission
  // colour in that picture; the keyword is what switches it on.
  shared->emissionColor = Vec3(1.f, 0.6f, 0.f);
  MeshRenderer& lamp = addMesh("Lamp", "sphere", {-1, 0, 0}, shared);
  MeshRenderer& other = addMesh("Other", "sphere", {1, 0, 0}, shared);
  (void)other;
  draw();
  const auto lampOff = pixel(60, 60), otherOff = pixel(100, 60);

  // material() gives the lamp a material of its own, which is why the shared one and the other
  // sphere keep their look.
  lamp.material().enableKeyword("_EMISSION");
  draw();
  const auto lampOn = pixel(60, 60), otherOn = pixel(100, 60);
  EXPECT_GT(lampOn.r, lampOff.r + 100);
  EXPECT_GT(lampOn.g, lampOff.g + 60);
  EXPECT_EQ(otherOn, otherOff) << "the shared material is untouched";
  EXPECT_FALSE(shared->isKeywordEnabled("_EMISSION"));

  lamp.material().disableKeyword("_EMISSION");
  draw();
  EXPECT_EQ(pixel(60, 60), lampOff);
}

TEST_F(SceneTest, RenderTextureShowsOnAMaterial) {
  // A camera paints its target green; the main camera sees a quad wearing that texture.
  Camera& painter = addCamera({0, 50, 0}, {0, 50, 10});
  // The painter looks along z at y 50, far from the quad, so its picture is nothing but this clear
  // colour.
  painter.backgroundColor = Vec4(0, 1, 0, 1);
  // Cameras draw in rising depth, so the painter fills its texture before the main camera samples
  // it in the same draw().
  painter.depth = -1;
  painter.targetTexture = RenderTexture::create(32, 32);
  Camera& main = addCamera({0, 0, -2}, {0, 0, 0});
  main.backgroundColor = Vec4(0, 0, 1, 1);
  auto mat = colour({1, 1, 1, 1}, ShaderKind::Unlit);
  mat->setMainTexture(painter.targetTexture);
  addMesh("Screen", "quad", {0, 0, 0}, mat);
  draw();
  EXPECT_EQ(pixel(80, 60), glm::ivec4(0, 255, 0, 255));
  EXPECT_EQ(pixel(2, 2), glm::ivec4(0, 0, 255, 255)) << "the main camera's own clear around the quad";

  // A disabled camera still renders when told to.
  painter.setEnabled(false);
  painter.backgroundColor = Vec4(1, 0, 0, 1);
  // draw() skips the disabled painter, so without this call the quad would still show the old
  // green.
  painter.render();
  draw();
  EXPECT_EQ(pixel(80, 60), glm::ivec4(255, 0, 0, 255));
}

TEST_F(SceneTest, MirrorMaterialShowsItsReflectionTexture) {
  auto rt = std::shared_ptr<RenderTexture>(RenderTexture::create(16, 16));
  // The texture is filled with yellow by hand instead of by a reflection pass, so yellow on the
  // quad must have come from it.
  glBindFramebuffer(GL_FRAMEBUFFER, rt->framebuffer());
  glClearColor(1, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  addCamera({0, 0, -2}, {0, 0, 0});
  auto mirror = std::make_shared<Material>("mirror", ShaderKind::Mirror);
  mirror->reflectivity = 1.f;
  EXPECT_TRUE(mirror->hasProperty("_ReflectionTex"));
  EXPECT_FALSE(colour({1, 1, 1, 1})->hasProperty("_ReflectionTex"));
  mirror->setTexture("_ReflectionTex", rt);
  addMesh("Mirror", "quad", {0, 0, 0}, mirror);
  draw();
  const auto p = pixel(80, 60);
  EXPECT_GT(p.r, 240);
  EXPECT_GT(p.g, 240);
  EXPECT_LT(p.b, 15);
}

struct HookCounter : Component {
  // Kept in call order, so one list shows both how often the hook ran and for which camera first.
  // It grows until a test clears it.
  std::vector<Camera*> seen;
  void onWillRenderObject(Camera& c) override { seen.push_back(&c); }
};

TEST_F(SceneTest, RenderHookRunsPerCameraAndCullingMaskHidesLayers) {
  Camera& a = addCamera({0, 0, -5}, {0, 0, 0});
  Camera& b = addCamera({0, 0, -5}, {0, 0, 0});
  b.depth = 1;
  // Clearing depth alone keeps the first camera's colours while letting the second draw the same
  // box again.
  b.clearFlags = CameraClearFlags::Depth;
  MeshRenderer& box = addMesh("Box", "box", {0, 0, 0}, colour({1, 1, 1, 1}, ShaderKind::Unlit));
  auto& hooks = box.object().addComponent<HookCounter>();
  draw();
  ASSERT_EQ(hooks.seen.size(), 2u);
  EXPECT_EQ(hooks.seen[0], &a);
  EXPECT_EQ(hooks.seen[1], &b);
  EXPECT_EQ(renderer->currentCamera(), nullptr);

  box.object().setLayer(4);
  // Clears bit 4 and leaves the rest set: 1 << 4 is 16, and ~16 is -17. With both cameras masked,
  // even one hook call is a failure.
  a.cullingMask = b.cullingMask = ~(1 << 4);
  hooks.seen.clear();
  draw();
  EXPECT_TRUE(hooks.seen.empty()) << "objects a camera does not draw get no hook";
  EXPECT_EQ(luminance(pixel(80, 60)), 0);

  // Out of view: culled, no hook.
  a.cullingMask = b.cullingMask = -1;
  // The cameras stand at z -5 looking towards +z, so -50 is behind them. The masks are open again
  // at -1, with every bit set, which leaves being out of view as the reason to drop the box.
  box.node().setPosition({0, 0, -50});
  draw();
  EXPECT_TRUE(hooks.seen.empty());
}

TEST_F(SceneTest, ExplicitViewMatrixReplacesTheNodeUntilReset) {
  Camera& cam = addCamera({0, 0, -5}, {0, 0, 0});
  addMesh("Box", "box", {0, 0, 0}, colour({1, 1, 1, 1}, ShaderKind::Unlit));
  const Mat4 fromNode = cam.worldToCameraMatrix();
  // A view looking away from the box.
  auto& other = scene->createObject("Away");
  other.node().setPosition({0, 0, -5});
  other.node().lookAt({0, 0, -10});
  auto& away = other.addComponent<Camera>();
  away.setEnabled(false);
  cam.setWorldToCameraMatrix(away.worldToCameraMatrix());
  cam.node().setPosition({0, 0, -4});  // ignored while the matrix is set
  draw();
  EXPECT_EQ(luminance(pixel(80, 60)), 0);
  cam.resetWorldToCameraMatrix();
  // The node was moved to z -4 above, so it has to return to -5 before its matrix can equal the
  // saved one.
  cam.node().setPosition({0, 0, -5});
  EXPECT_EQ(cam.worldToCameraMatrix(), fromNode);
  draw();
  EXPECT_EQ(luminance(pixel(80, 60)), 765);
}

TEST_F(SceneTest, QualityLevelsChangeThePicture) {
  addCamera({0, 1, -5}, {0, 1, 0}, CameraClearFlags::Skybox);
  addSun({50, 30, 0});
  addMesh("Ground", "plane", {0, 0, 0}, colour({0.8f, 0.8f, 0.8f, 1}));
  addMesh("Box", "box", {0, 0.5f, 0}, colour({0.9f, 0.9f, 0.9f, 1})).node().setEulerAngles({0, 40, 0});
  QualitySettings& q = QualitySettings::of(engine);
  std::vector<std::vector<uint8_t>> pictures;
  for (int level = 0; level < 3; ++level) {
    q.setQualityLevel(level);
    draw();
    int w = 0, h = 0;
    pictures.push_back(renderer->readPixels(w, h));
    ASSERT_EQ(w, 160);
  }
  EXPECT_NE(pictures[0], pictures[1]);
  EXPECT_NE(pictures[1], pictures[2]);
  q.setQualityLevel(7);
  EXPECT_EQ(q.level(), 2);
  EXPECT_TRUE(engine.log.contains("quality level 7"));
}

// Quality 0 fogs per vertex: a flat face must come out as hazy as the per-pixel fog makes it.
TEST_F(SceneTest, FogMatchesAtEveryQuality) {
  addCamera({0, 1, -5}, {0, 1, 0});
  auto& look = scene->system<RenderWorld>().look;
  look.fog = true;
  look.fogDensity = 0.02f;
  addMesh("Near", "box", {-1, 1, 0}, colour({1, 0, 0, 1}, ShaderKind::Unlit));
  // The box is unlit pure red, so the green read on it can come from the fog alone.
  addMesh("Far", "box", {25, 1, 60}, colour({1, 0, 0, 1}, ShaderKind::Unlit)).node().setLocalScale(Vec3(8.f));
  QualitySettings& q = QualitySettings::of(engine);
  std::vector<glm::ivec4> near, far;
  for (int level : {0, 2}) {
    q.setQualityLevel(level);
    draw();
    near.push_back(pixel(80, 60));
    far.push_back(pixel(115, 60));
  }
  EXPECT_GT(far[1].g, near[1].g + 60) << "the far box is hazier";
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(near[0][i], near[1][i], 4) << "channel " << i;
    EXPECT_NEAR(far[0][i], far[1][i], 4) << "channel " << i;
  }
}

// The sun's map is drawn once and kept while nothing it holds moves enough to show in it.
TEST_F(SceneTest, TheSunsMapIsDrawnAgainOnlyWhenACasterMovesEnoughToShow) {
  addCamera({0, 2, -6}, {0, 0.5f, 0});
  addSun({50, 30, 0});
  // The ground casts nothing, which leaves the box and the far sphere as the casters whose
  // movement can matter.
  addMesh("Ground", "plane", {0, 0, 0}, colour({0.8f, 0.8f, 0.8f, 1})).castShadows = false;
  MeshRenderer& box = addMesh("Box", "box", {0, 0.5f, 0}, colour({0.9f, 0.9f, 0.9f, 1}));
  MeshRenderer& far = addMesh("Far", "sphere", {900, 0.5f, 0}, colour({0.9f, 0.9f, 0.9f, 1}));
  QualitySettings::of(engine).setQualityLevel(2);
  auto drawsOfNextFrame = [&] {
    // The engine's loop is not running here, so the frame count is advanced by hand and each draw
    // stands for a new frame.
    ++engine.time.frameCount;
    draw();
    return renderer->stats().drawCalls;
  };
  const int withMap = drawsOfNextFrame();
  const int kept = drawsOfNextFrame();
  ASSERT_LT(kept, withMap) << "an unchanged scene keeps its map";
  struct Case {
    const char* what;
    SceneObject& object;
    Vec3 move, turn;
    bool drawn;
  };
  const Case cases[] = {
      {"a box settling by a tenth of a millimetre", box.object(), {0, -0.0001f, 0}, {0, 0, 0}, false},
      {"something far outside the map moving", far.object(), {5, 0, 0}, {0, 0, 0}, false},
      {"the box moving half a metre", box.object(), {0.5f, 0, 0}, {0, 0, 0}, true},
      {"the box turning", box.object(), {0, 0, 0}, {0, 20, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Node& n = c.object.node();
    // Moves and turns are added to the present pose, so each case starts where the one before it
    // ended.
    n.setPosition(n.position() + c.move);
    n.setEulerAngles(n.eulerAngles() + c.turn);
    // Drawing the map again brings the count back to exactly withMap; the frame after must fall to
    // kept, which shows that the new map was stored.
    EXPECT_EQ(drawsOfNextFrame(), c.drawn ? withMap : kept);
    EXPECT_EQ(drawsOfNextFrame(), kept) << "and kept after";
  }
}

// The sky's gradient and clouds are drawn into a texture once and again only when something
// they show changes; the sun's disc is drawn sharp on top every frame.
TEST_F(SceneTest, TheSkyIsBakedAgainOnlyWhenWhatItShowsChanges) {
  addCamera({0, 1, -5}, {0, 1, 0}, CameraClearFlags::Skybox);
  Light& sun = addSun({40, 20, 0});
  auto sky = std::make_shared<Material>("sky", ShaderKind::Sky);
  RenderWorld& world = scene->system<RenderWorld>();
  world.setSkyMaterial(sky);
  QualitySettings& q = QualitySettings::of(engine);
  q.setQualityLevel(2);
  auto drawsOfNextFrame = [&] {
    ++engine.time.frameCount;
    draw();
    return renderer->stats().drawCalls;
  };
  const int baked = drawsOfNextFrame();
  const int kept = drawsOfNextFrame();
  // The bake is a single draw, so a reused sky is exactly one call cheaper.
  ASSERT_EQ(kept, baked - 1) << "an unchanged sky is not drawn again";
  struct Case {
    const char* what;
    std::function<void()> change;
    bool drawn;
  };
  const Case cases[] = {
      {"the sun turning", [&] { sun.node().setEulerAngles({50, 20, 0}); }, true},
      {"the sun's size, which only the disc on top shows", [&] { sky->setFloat("_SunSize", 0.05f); }, false},
      {"the horizon's colour", [&] { sky->setColor("_SkyHorizon", Vec4(0.9f, 0.5f, 0.2f, 1)); }, true},
      {"more clouds", [&] { sky->setFloat("_Clouds", 0.6f); }, true},
      {"fog coming in", [&] { world.look.fog = true; }, true},
      {"the fog's colour", [&] { world.look.fogColor = Vec4(0.5f, 0.5f, 0.5f, 1); }, true},
      {"quality 1, with the clouds of quality 2", [&] { q.setQualityLevel(1); }, false},
      {"quality 0, with coarser clouds", [&] { q.setQualityLevel(0); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    const int first = drawsOfNextFrame();
    const int after = drawsOfNextFrame();
    // Each frame is measured against the one after it, not against the first count, since a change
    // such as fog or quality stays on and may itself alter how many calls a frame takes.
    EXPECT_EQ(first, c.drawn ? after + 1 : after);
  }
}

// What the texture shows comes out on screen as it changes, and the disc sits where the sun is.
TEST_F(SceneTest, TheBakedSkyFollowsItsMaterialAndTheSunsDiscStaysOnTop) {
  // Looking straight at a sun ten degrees up, in a dim sky that does not wash the disc out.
  addCamera({0, 1, 0}, {0, 1.f + 5.f * std::tan(glm::radians(10.f)), 5}, CameraClearFlags::Skybox);
  // The light points 10 degrees down and towards -z, so the sun is seen 10 degrees up towards +z.
  // The camera's target height is 1 + 5 * tan(10 degrees), about 1.88, which is also 10 degrees up
  // and puts the disc on the centre pixel.
  addSun({10, 180, 0});
  auto sky = std::make_shared<Material>("sky", ShaderKind::Sky);
  sky->setFloat("_Clouds", 0.f);
  sky->setFloat("_SunSize", 0.08f);
  sky->setColor("_SkyTop", Vec4(0.1f, 0.1f, 0.3f, 1));
  sky->setColor("_SkyHorizon", Vec4(0.3f, 0.3f, 0.4f, 1));
  sky->setColor("_SunColor", Vec4(0.5f, 0.45f, 0.4f, 1));
  scene->system<RenderWorld>().setSkyMaterial(sky);
  draw();
  const auto disc = pixel(80, 60), beside = pixel(20, 115);
  // 3 * 245 = 735 of 765: the average channel must exceed 245 even though _SunColor is set to
  // about half.
  EXPECT_GT(disc.r + disc.g + disc.b, 3 * 245) << "the disc is white-hot";
  EXPECT_LT(beside.r, disc.r - 60) << "the sky beside it is not";
  sky->setColor("_SkyTop", Vec4(0.9f, 0.1f, 0.1f, 1));
  // This test leaves the frame count alone, so the changed material must be enough to renew the
  // texture.
  draw();
  const auto red = pixel(20, 115);
  EXPECT_GT(red.r, red.b + 60) << "a red top shows at once";
  sky->setFloat("_SunSize", 0.f);
  draw();
  EXPECT_LT(luminance(pixel(80, 60)), luminance(disc) - 150) << "no disc without a size";
}

// The sun's map leaves out the far sides of closed meshes only: an open quad still casts its
// shadow whichever side it turns to the sun.
TEST_F(SceneTest, OpenAndClosedMeshesCastShadowsWhicheverWayTheyFace) {
  addCamera({6, 4, 0.5f}, {0, 0, 0.5f});
  addSun({60, 0, 0});
  addMesh("Ground", "plane", {0, 0, 0}, colour({0.8f, 0.8f, 0.8f, 1})).castShadows = false;
  QualitySettings::of(engine).setQualityLevel(2);
  auto brightness = [&] {
    ++engine.time.frameCount;
    draw();
    int w = 0, h = 0;
    long sum = 0;
    // Sums each byte of the picture, so a shadow counts wherever it falls in view. As a scale, 40
    // pixels darker by 20 in three channels give 2400, enough for the margin of 2000 below.
    for (uint8_t v : renderer->readPixels(w, h)) sum += v;
    return sum;
  };
  struct Case {
    const char* what;
    const char* mesh;
    Vec3 euler;
  };
  const Case cases[] = {
      {"a quad facing up", "quad", {90, 0, 0}},
      {"a quad facing down", "quad", {-90, 0, 0}},
      {"a box", "box", {0, 30, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MeshRenderer& r = addMesh(c.what, c.mesh, {0, 1, 0}, colour({0.9f, 0.9f, 0.9f, 1}));
    r.node().setEulerAngles(c.euler);
    // With no shadow received by the caster itself, turning castShadows on can darken nothing but
    // the ground.
    r.receiveShadows = false;
    r.castShadows = false;
    const long without = brightness();
    r.castShadows = true;
    EXPECT_LT(brightness(), without - 2000) << "no shadow on the ground";
    r.object().setActive(false);
  }
}

// Lean cameras leave out what would come out smaller than their pixel limit.
TEST_F(SceneTest, ALeanCameraLeavesOutWhatWouldComeOutTiny) {
  Camera& cam = addCamera({0, 1, -5}, {0, 1, 0});
  addMesh("Big", "box", {0, 1, 0}, colour({1, 0, 0, 1}, ShaderKind::Unlit));
  addMesh("Speck", "box", {1, 1, 0}, colour({0, 1, 0, 1}, ShaderKind::Unlit)).node().setLocalScale(Vec3(0.01f));
  draw();
  // Counted with lean off, so the speck is still among the calls.
  const int all = renderer->stats().drawCalls;
  cam.lean = true;
  cam.minPixelSize = 3.f;
  draw();
  EXPECT_EQ(renderer->stats().drawCalls, all - 1) << "the 1 cm box is under a pixel at 5 m";
  EXPECT_GT(pixel(80, 60).r, 200) << "the big box stays";
}

TEST_F(SceneTest, ImageEffectsBrightenTheirCameraOnly) {
  Camera& cam = addCamera({0, 1, -5}, {0, 1, 0});
  cam.backgroundColor = Vec4(0.1f, 0.1f, 0.1f, 1);
  addMesh("Lamp", "sphere", {0, 1, 0}, colour({1, 1, 1, 1}, ShaderKind::Unlit));
  auto& bloom = cam.object().addComponent<Bloom>();
  // The effect is already attached but off, so the two pictures differ by the bloom and nothing
  // else.
  bloom.setEnabled(false);
  draw();
  const auto before = pixel(80 + 22, 60);  // just outside the sphere's edge
  bloom.setEnabled(true);
  bloom.intensity = 1.5f;
  draw();
  EXPECT_GT(luminance(pixel(80 + 22, 60)), luminance(before) + 15) << "bloom glows around bright pixels";
}

TEST_F(SceneTest, ScreenshotWritesAPng) {
  Camera& cam = addCamera({0, 0, -5}, {0, 0, 0});
  cam.backgroundColor = Vec4(1, 0, 0, 1);
  draw();
  const test::TempDir dir("shot");
  const auto path = (dir / "shot.png").string();
  std::string error;
  ASSERT_TRUE(renderer->screenshot(path, &error)) << error;
  int w = 0, h = 0, n = 0;
  // The 4 asks for RGBA whatever the file holds, so px steps by four bytes a pixel, and its first
  // pixel must be the red clear colour. The buffer belongs to the caller until stbi_image_free().
  unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(w, 160);
  EXPECT_EQ(h, 120);
  EXPECT_EQ(px[0], 255);
  EXPECT_EQ(px[1], 0);
  stbi_image_free(px);
}

}  // namespace
}  // namespace og
