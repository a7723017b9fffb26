#include <gtest/gtest.h>

#include "gl_fixture.h"
#include "platform/render/overlay.h"
#include "platform/render/texture.h"

namespace og {
namespace {

using test::GlTest;

class OverlayTest : public GlTest {
 protected:
  void clearTo(float r, float g, float b) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, 160, 120);
    glClearColor(r, g, b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  Overlay overlay;
};

TEST_F(OverlayTest, TintedQuadCoversItsRectOnly) {
  clearTo(0, 0, 0);
  overlay.quad({20, 30, 40, 20}, {0.5f, 0.5f}, 0.f, Vec4(1, 0.5f, 0, 1));
  overlay.flush(160, 120);
  const auto inside = pixel(40, 40);
  EXPECT_EQ(inside.r, 255);
  EXPECT_NEAR(inside.g, 128, 2);
  EXPECT_EQ(inside.b, 0);
  EXPECT_EQ(pixel(10, 40).r, 0);   // left of the rect
  EXPECT_EQ(pixel(40, 55).r, 0);   // above it
  EXPECT_EQ(overlay.queued(), 0u);
}

TEST_F(OverlayTest, RotationTurnsAboutThePivotCounterClockwise) {
  // A wide bar 80x10 centred on (80, 60), turned 90 degrees, becomes a tall one.
  clearTo(0, 0, 0);
  overlay.quad({40, 55, 80, 10}, {0.5f, 0.5f}, 90.f, Vec4(0, 1, 0, 1));
  overlay.flush(160, 120);
  EXPECT_EQ(pixel(80, 95).g, 255);
  EXPECT_EQ(pixel(80, 25).g, 255);
  EXPECT_EQ(pixel(110, 60).g, 0);
  EXPECT_EQ(pixel(50, 60).g, 0);

  // Pivot at the left end: 90 degrees swings the bar up from (40, 60).
  clearTo(0, 0, 0);
  overlay.quad({40, 55, 80, 10}, {0.f, 0.5f}, 90.f, Vec4(0, 1, 0, 1));
  overlay.flush(160, 120);
  EXPECT_EQ(pixel(40, 100).g, 255);
  EXPECT_EQ(pixel(40, 50).g, 0);
}

TEST_F(OverlayTest, TexturesAreTintedAndAlphaTexturesActAsCoverage) {
  clearTo(0, 0, 1);
  const uint8_t rgba[4] = {255, 255, 255, 255};
  auto white = Texture::fromPixels(1, 1, rgba);
  const uint8_t half[1] = {128};
  auto glyph = Texture::fromAlpha(1, 1, half);
  overlay.quad({0, 0, 80, 120}, {0, 0}, 0.f, Vec4(1, 0, 0, 1), white.get());
  overlay.quad({80, 0, 80, 120}, {0, 0}, 0.f, Vec4(1, 1, 1, 1), glyph.get());
  overlay.flush(160, 120);
  EXPECT_EQ(overlay.lastDrawCalls(), 2);
  EXPECT_EQ(pixel(40, 60), glm::ivec4(255, 0, 0, 255));
  const auto blended = pixel(120, 60);  // half white over blue
  EXPECT_NEAR(blended.r, 128, 3);
  EXPECT_NEAR(blended.b, 255, 1);
}

TEST(OverlayHeadless, EverythingIsANoOpWithoutAContext) {
  Overlay o;
  auto t = Texture::fromPixels(4, 4, nullptr);
  EXPECT_EQ(t->glId(), 0u);
  EXPECT_EQ(t->width(), 4);
  o.quad({0, 0, 10, 10}, {0.5f, 0.5f}, 0.f, Vec4(1), t.get());
  o.flush(100, 100);
  EXPECT_EQ(o.lastDrawCalls(), 0);
}

}  // namespace
}  // namespace og
