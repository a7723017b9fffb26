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
  EXPECT_EQ(overlay.lastDrawCalls(), 1) << "a colour and a coverage texture share a draw";
  EXPECT_EQ(pixel(40, 60), glm::ivec4(255, 0, 0, 255));
  const auto blended = pixel(120, 60);  // half white over blue
  EXPECT_NEAR(blended.r, 128, 3);
  EXPECT_NEAR(blended.b, 255, 1);
}

TEST_F(OverlayTest, LaterQuadsStayOnTopWithinOneDraw) {
  // Red, then green over its right half, then red again over the middle: three textures'
  // worth of changes that one draw takes in order.
  clearTo(0, 0, 0);
  const uint8_t red[4] = {255, 0, 0, 255}, green[4] = {0, 255, 0, 255};
  auto r = Texture::fromPixels(1, 1, red), g = Texture::fromPixels(1, 1, green);
  overlay.quad({0, 0, 120, 120}, {0, 0}, 0.f, Vec4(1), r.get());
  overlay.quad({60, 0, 100, 120}, {0, 0}, 0.f, Vec4(1), g.get());
  overlay.quad({50, 40, 40, 40}, {0, 0}, 0.f, Vec4(1), r.get());
  overlay.quad({100, 100, 20, 20}, {0, 0}, 0.f, Vec4(0, 0, 1, 1));  // plain colour, no texture
  overlay.flush(160, 120);
  EXPECT_EQ(overlay.lastDrawCalls(), 1);
  EXPECT_EQ(pixel(30, 20), glm::ivec4(255, 0, 0, 255));
  EXPECT_EQ(pixel(140, 20), glm::ivec4(0, 255, 0, 255)) << "the second quad covers the first";
  EXPECT_EQ(pixel(100, 20), glm::ivec4(0, 255, 0, 255));
  EXPECT_EQ(pixel(75, 60), glm::ivec4(255, 0, 0, 255)) << "the third covers the second";
  EXPECT_EQ(pixel(110, 110), glm::ivec4(0, 0, 255, 255));
}

TEST_F(OverlayTest, MoreTexturesThanOneDrawBindsEachDrawTheirOwn) {
  // Columns of distinct greys, one texture each, then the first again: the second draw must not
  // read the first draw's bindings.
  clearTo(0, 0, 0);
  const int n = OverlayQueue::kSlots + 2;
  std::vector<std::unique_ptr<Texture>> tex;
  for (int i = 0; i < n; ++i) {
    const uint8_t v = uint8_t(20 + 20 * i), grey[4] = {v, v, v, 255};
    tex.push_back(Texture::fromPixels(1, 1, grey));
    overlay.quad({float(i * 16), 0, 16, 120}, {0, 0}, 0.f, Vec4(1), tex.back().get());
  }
  overlay.quad({0, 100, 16, 20}, {0, 0}, 0.f, Vec4(1), tex[1].get());
  overlay.flush(160, 120);
  EXPECT_EQ(overlay.lastDrawCalls(), 2);
  for (int i = 0; i < n; ++i) EXPECT_EQ(pixel(i * 16 + 8, 50).r, 20 + 20 * i) << "column " << i;
  EXPECT_EQ(pixel(8, 110).r, 40);
}

TEST_F(OverlayTest, AClipRectCutsItsQuadsOnly) {
  clearTo(0, 0, 0);
  overlay.quad({0, 0, 160, 120}, {0, 0}, 0.f, Vec4(0, 0, 1, 1));
  overlay.setClip({40, 40, 40, 40});
  overlay.quad({0, 0, 160, 120}, {0, 0}, 0.f, Vec4(1, 0, 0, 1));
  overlay.setClip({});
  overlay.quad({140, 0, 20, 20}, {0, 0}, 0.f, Vec4(0, 1, 0, 1));
  overlay.flush(160, 120);
  EXPECT_EQ(overlay.lastDrawCalls(), 3);
  EXPECT_EQ(pixel(60, 60), glm::ivec4(255, 0, 0, 255));
  EXPECT_EQ(pixel(20, 60), glm::ivec4(0, 0, 255, 255)) << "outside the clip";
  EXPECT_EQ(pixel(150, 10), glm::ivec4(0, 255, 0, 255)) << "the clip is lifted again";
}

// How a frame's quads are cut into draws, without a context: only a change of clip or a
// texture beyond the draw's slots starts a new one.
TEST(OverlayQueueTest, DrawsBreakOnlyAtClipsAndFullSlots) {
  std::vector<std::unique_ptr<Texture>> tex;
  for (int i = 0; i < OverlayQueue::kSlots + 1; ++i) tex.push_back(Texture::fromPixels(1, 1, nullptr));
  auto glyphs = Texture::fromAlpha(1, 1, nullptr);
  const OverlayRect r{0, 0, 10, 10};
  OverlayQueue q;
  q.quad(r, {}, 0.f, Vec4(1), nullptr, {0, 0, 1, 1});
  q.quad(r, {}, 0.f, Vec4(1), tex[0].get(), {0, 0, 1, 1});
  q.quad(r, {}, 0.f, Vec4(1), glyphs.get(), {0, 0, 1, 1});
  q.quad(r, {}, 0.f, Vec4(1), tex[0].get(), {0, 0, 1, 1});
  ASSERT_EQ(q.batches().size(), 1u);
  EXPECT_EQ(q.batches()[0].textureCount, 2) << "a texture seen again keeps its slot";
  auto kindOf = [&](size_t quad) { return q.vertices()[quad * 6].kind; };
  EXPECT_EQ(kindOf(0), -1.f) << "plain colour";
  EXPECT_EQ(kindOf(1), 0.f);
  EXPECT_EQ(kindOf(2), float(1 + OverlayQueue::kSlots)) << "coverage";
  EXPECT_EQ(kindOf(3), 0.f);

  q.setClip({0, 0, 5, 5});
  q.quad(r, {}, 0.f, Vec4(1), tex[0].get(), {0, 0, 1, 1});
  q.setClip({0, 0, 5, 5});
  q.quad(r, {}, 0.f, Vec4(1), nullptr, {0, 0, 1, 1});
  q.setClip({});
  q.quad(r, {}, 0.f, Vec4(1), nullptr, {0, 0, 1, 1});
  ASSERT_EQ(q.batches().size(), 3u) << "the clip opens a draw, the same clip again does not, lifting it opens one";
  EXPECT_EQ(q.batches()[1].count, 12u);

  // One texture more than the slots: the last opens a draw of its own, in place.
  q.clear();
  for (const auto& t : tex) q.quad(r, {}, 0.f, Vec4(1), t.get(), {0, 0, 1, 1});
  ASSERT_EQ(q.batches().size(), 2u);
  EXPECT_EQ(q.batches()[0].count, size_t(6 * OverlayQueue::kSlots));
  EXPECT_EQ(q.batches()[1].first, size_t(6 * OverlayQueue::kSlots));
  EXPECT_EQ(q.batches()[1].textures[0], tex.back().get());
  EXPECT_EQ(q.quads(), tex.size());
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
