// The interface drawn offscreen through the renderer's overlay: an image's tint and rotation,
// pictures and panels stacked in one draw, and a letter the right way up.

#include "platform/core/node.h"
#include "platform/render/overlay.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/render/gl_fixture.h"
#include "ui_fixture.h"
#include "tests/support/scene_rig.h"

namespace og::test {
namespace {

class UiPixels : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped()) return;
    engine.headless = false;
    overlay = &engine.services.set(std::make_unique<Overlay>());
    scene = std::make_unique<Scene>(engine, "pixels");
    SceneObject& c = scene->createObject("Canvas");
    // One reference pixel per window pixel keeps the expected pixels readable.
    c.addComponent<Canvas>().referenceResolution = Vec2(160.f, 120.f);
    canvas = &c;
    scene->system<UiSystem>().setScreenSize(160, 120);
  }
  SceneObject& widget(const std::string& name, Vec2 size) {
    SceneObject& o = scene->createObject(name, canvas);
    o.addComponent<RectWidget>().size = size;
    return o;
  }
  void drawFrame() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, 160, 120);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    scene->runFrame(0.02f);
    overlay->flush(160, 120);
    glFinish();
  }
  SceneRig rig;
  Engine& engine = rig.engine;
  Overlay* overlay = nullptr;
  std::unique_ptr<Scene>& scene = rig.scene;
  SceneObject* canvas = nullptr;
};

TEST_F(UiPixels, ImageTintAndRotation) {
  SceneObject& bar = widget("Needle", Vec2(80.f, 20.f));
  bar.addComponent<Image>().color = Vec4(1.f, 0.f, 0.f, 1.f);
  drawFrame();
  EXPECT_EQ(pixel(80, 60), glm::ivec4(255, 0, 0, 255));
  EXPECT_EQ(pixel(110, 60), glm::ivec4(255, 0, 0, 255));
  EXPECT_EQ(pixel(80, 90), glm::ivec4(0, 0, 0, 255));

  // Turned a quarter turn by game code, the bar stands upright.
  bar.node().setLocalEulerAngles(Vec3(0.f, 0.f, 90.f));
  bar.getComponent<Image>()->color = Vec4(0.f, 1.f, 0.f, 0.5f);
  drawFrame();
  EXPECT_EQ(pixel(80, 90), glm::ivec4(0, 128, 0, 255));
  EXPECT_EQ(pixel(110, 60), glm::ivec4(0, 0, 0, 255));
}

TEST_F(UiPixels, RoundedPanelCutsItsCornersOnly) {
  // 100 x 60 centred: x 30..130, y 30..90, corners of radius 20.
  auto& img = widget("Panel", Vec2(100.f, 60.f)).addComponent<Image>();
  img.color = Vec4(0.f, 0.f, 1.f, 1.f);
  img.cornerRadius = 20.f;
  drawFrame();
  EXPECT_EQ(pixel(80, 60), glm::ivec4(0, 0, 255, 255)) << "centre";
  EXPECT_EQ(pixel(31, 60), glm::ivec4(0, 0, 255, 255)) << "middle of the left edge";
  EXPECT_EQ(pixel(80, 88), glm::ivec4(0, 0, 255, 255)) << "middle of the top edge";
  EXPECT_EQ(pixel(31, 31), glm::ivec4(0, 0, 0, 255)) << "lower-left corner is cut";
  EXPECT_EQ(pixel(128, 88), glm::ivec4(0, 0, 0, 255)) << "upper-right corner is cut";
  EXPECT_EQ(pixel(40, 40), glm::ivec4(0, 0, 255, 255)) << "inside the corner's arc";
}

TEST_F(UiPixels, PicturesAndPanelsStackInOrder) {
  // A rounded panel, a disc picture over its right half, a plain square over the disc's centre,
  // and a letter: atlas, atlas, plain colour and font pages, later siblings on top.
  auto& panel = widget("Panel", Vec2(100.f, 60.f)).addComponent<Image>();
  panel.color = Vec4(0.f, 0.f, 1.f, 1.f);
  panel.cornerRadius = 20.f;
  SceneObject& discObj = widget("Disc", Vec2(40.f, 40.f));
  discObj.getComponent<RectWidget>()->position = Vec2(30.f, 0.f);
  auto& disc = discObj.addComponent<Image>();
  disc.texture = "ui:round";
  disc.color = Vec4(1.f, 0.f, 0.f, 1.f);
  SceneObject& dotObj = widget("Dot", Vec2(10.f, 10.f));
  dotObj.getComponent<RectWidget>()->position = Vec2(30.f, 0.f);
  dotObj.addComponent<Image>().color = Vec4(0.f, 1.f, 0.f, 1.f);
  auto& letter = widget("Label", Vec2(20.f, 20.f)).addComponent<Text>();
  letter.text = "I";
  letter.fontSize = 18.f;
  letter.color = Vec4(1.f);
  letter.alignment = TextAnchor::MiddleCenter;
  drawFrame();
  EXPECT_EQ(overlay->lastDrawCalls(), 2) << "the atlas's pictures and the plain square, then the letter";
  EXPECT_EQ(pixel(40, 60), glm::ivec4(0, 0, 255, 255)) << "the panel";
  EXPECT_EQ(pixel(100, 72), glm::ivec4(255, 0, 0, 255)) << "the disc over the panel";
  EXPECT_EQ(pixel(110, 60), glm::ivec4(0, 255, 0, 255)) << "the square over the disc";
  EXPECT_EQ(pixel(31, 31), glm::ivec4(0, 0, 0, 255)) << "the panel's corner stays cut";
  int lettered = 0;
  for (int x = 74; x <= 86; ++x) lettered += pixel(x, 60).r > 128;
  EXPECT_GT(lettered, 0) << "the letter over the panel";
}

TEST_F(UiPixels, LettersAreDrawnUpright) {
  SceneObject& o = widget("Label", Vec2(160.f, 120.f));
  auto& t = o.addComponent<Text>();
  t.text = "T";
  t.fontSize = 100.f;
  t.color = Vec4(1.f);
  t.alignment = TextAnchor::MiddleCenter;
  drawFrame();
  // Find the letter's lit rows; a T is wide at its top and narrow below.
  auto litInRow = [&](int y) {
    int n = 0;
    for (int x = 0; x < 160; ++x) n += pixel(x, y).r > 128;
    return n;
  };
  int top = -1, bottom = -1;
  for (int y = 0; y < 120; ++y)
    if (litInRow(y) > 0) {
      if (bottom < 0) bottom = y;
      top = y;
    }
  ASSERT_GT(top - bottom, 30) << "no letter drawn";
  EXPECT_GT(litInRow(top - 2), 3 * litInRow(bottom + 2));
}

}  // namespace
}  // namespace og::test
