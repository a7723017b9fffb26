#include <gtest/gtest.h>

#include <algorithm>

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
  EXPECT_EQ(overlay.lastDrawCalls(), 2) << "one texture a draw";
  EXPECT_EQ(pixel(40, 60), glm::ivec4(255, 0, 0, 255));
  const auto blended = pixel(120, 60);  // half white over blue
  EXPECT_NEAR(blended.r, 128, 3);
  EXPECT_NEAR(blended.b, 255, 1);
}

TEST_F(OverlayTest, LaterQuadsStayOnTop) {
  // Red, then green over its right half, then red again over the middle: the second red may not
  // share the first one's draw, and the plain square joins the green draw it lies on.
  clearTo(0, 0, 0);
  const uint8_t red[4] = {255, 0, 0, 255}, green[4] = {0, 255, 0, 255};
  auto r = Texture::fromPixels(1, 1, red), g = Texture::fromPixels(1, 1, green);
  overlay.quad({0, 0, 120, 120}, {0, 0}, 0.f, Vec4(1), r.get());
  overlay.quad({60, 0, 100, 120}, {0, 0}, 0.f, Vec4(1), g.get());
  overlay.quad({50, 40, 40, 40}, {0, 0}, 0.f, Vec4(1), r.get());
  overlay.quad({100, 100, 20, 20}, {0, 0}, 0.f, Vec4(0, 0, 1, 1));  // plain colour, no texture
  overlay.flush(160, 120);
  EXPECT_EQ(overlay.lastDrawCalls(), 3);
  EXPECT_EQ(pixel(30, 20), glm::ivec4(255, 0, 0, 255));
  EXPECT_EQ(pixel(140, 20), glm::ivec4(0, 255, 0, 255)) << "the second quad covers the first";
  EXPECT_EQ(pixel(100, 20), glm::ivec4(0, 255, 0, 255));
  EXPECT_EQ(pixel(75, 60), glm::ivec4(255, 0, 0, 255)) << "the third covers the second";
  EXPECT_EQ(pixel(110, 110), glm::ivec4(0, 0, 255, 255));
}

TEST_F(OverlayTest, EachDrawBindsItsOwnTexture) {
  // Columns of distinct greys, one texture each, then the second again: no draw may read another
  // draw's binding.
  clearTo(0, 0, 0);
  const int n = 6;
  std::vector<std::unique_ptr<Texture>> tex;
  for (int i = 0; i < n; ++i) {
    const uint8_t v = uint8_t(20 + 20 * i), grey[4] = {v, v, v, 255};
    tex.push_back(Texture::fromPixels(1, 1, grey));
    overlay.quad({float(i * 16), 0, 16, 120}, {0, 0}, 0.f, Vec4(1), tex.back().get());
  }
  overlay.quad({0, 100, 16, 20}, {0, 0}, 0.f, Vec4(1), tex[1].get());
  overlay.flush(160, 120);
  EXPECT_EQ(overlay.lastDrawCalls(), n);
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

// How a frame's quads are cut into draws, without a context: one texture a draw, quads that
// overlap in the order given, the rest gathered by texture.
TEST(OverlayQueueTest, DrawsTakeOneTextureAndKeepOverlapsInOrder) {
  struct Q {
    OverlayRect rect;
    float rotation;
    int texture;  // index into the fixture's textures, -1 plain colour
  };
  struct Draw {
    int texture;
    std::vector<int> quads;
  };
  struct Case {
    const char* what;
    std::vector<Q> quads;
    std::vector<Draw> draws;
  };
  const OverlayRect at0{0, 0, 10, 10}, at20{20, 0, 10, 10}, at40{40, 0, 10, 10}, at60{60, 0, 10, 10};
  const Case cases[] = {
      {"plain quads join the textured draw they lie on", {{at0, 0, -1}, {at0, 0, 0}, {at0, 0, -1}}, {{0, {0, 1, 2}}}},
      {"apart, two textures gather into two draws",
       {{at0, 0, 0}, {at20, 0, 1}, {at40, 0, 0}, {at60, 0, 1}},
       {{0, {0, 2}}, {1, {1, 3}}}},
      {"stacked, every change of texture is a draw", {{at0, 0, 0}, {at0, 0, 1}, {at0, 0, 0}}, {{0, {0}}, {1, {1}}, {0, {2}}}},
      {"a quad goes after the draw it overlaps, the rest may still gather",
       {{at0, 0, 0}, {at20, 0, 1}, {{25, 5, 10, 10}, 0, 0}, {at60, 0, 1}},
       {{0, {0}}, {1, {1, 3}}, {0, {2}}}},
      {"touching edges keep their order", {{at0, 0, 0}, {{10, 0, 10, 10}, 0, 1}, {{20, 0, 10, 10}, 0, 0}},
       {{0, {0}}, {1, {1}}, {0, {2}}}},
      // A bar 40x4 about (20, 20) turned upright covers x 18..22, y 0..40: only turned does it lie under (19, 30).
      {"a turned quad overlaps where it is turned to", {{{100, 0, 2, 2}, 0, 0}, {{0, 18, 40, 4}, 90, 1}, {{19, 30, 2, 2}, 0, 0}},
       {{0, {0}}, {1, {1}}, {0, {2}}}},
      {"a coverage texture is a texture of its own", {{at0, 0, 0}, {at20, 0, 2}, {at40, 0, 0}}, {{0, {0, 2}}, {2, {1}}}},
  };
  std::vector<std::unique_ptr<Texture>> tex;
  tex.push_back(Texture::fromPixels(1, 1, nullptr));
  tex.push_back(Texture::fromPixels(1, 1, nullptr));
  tex.push_back(Texture::fromAlpha(1, 1, nullptr));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OverlayQueue q;
    for (size_t i = 0; i < c.quads.size(); ++i) {
      const Q& quad = c.quads[i];
      // The red channel names the quad, to find it among the draws.
      q.quad(quad.rect, {0.5f, 0.5f}, quad.rotation, Vec4(float(i), 0, 0, 1), quad.texture < 0 ? nullptr : tex[size_t(quad.texture)].get(),
             {0, 0, 1, 1});
    }
    ASSERT_EQ(q.batches().size(), c.draws.size());
    EXPECT_EQ(q.vertices().size(), 6 * c.quads.size());
    for (size_t d = 0; d < c.draws.size(); ++d) {
      const OverlayQueue::Batch& b = q.batches()[d];
      EXPECT_EQ(b.texture, tex[size_t(c.draws[d].texture)].get()) << "draw " << d;
      std::vector<int> quads;
      for (size_t v = b.first; v < b.first + b.count; v += 6) quads.push_back(int(q.vertices()[v].r));
      EXPECT_EQ(quads, c.draws[d].quads) << "draw " << d;
    }
  }

  // Kinds: plain colour, colour texture, coverage.
  OverlayQueue q;
  q.quad(at0, {}, 0.f, Vec4(1), nullptr, {0, 0, 1, 1});
  q.quad(at20, {}, 0.f, Vec4(1), tex[0].get(), {0, 0, 1, 1});
  q.quad(at40, {}, 0.f, Vec4(1), tex[2].get(), {0, 0, 1, 1});
  std::vector<float> kinds;
  for (size_t v = 0; v < q.vertices().size(); v += 6) kinds.push_back(q.vertices()[v].kind);
  std::sort(kinds.begin(), kinds.end());
  EXPECT_EQ(kinds, (std::vector<float>{-1.f, 0.f, 1.f}));

  // A clip rect cuts: quads on either side of a change never gather, the same clip again does not cut.
  q.clear();
  q.quad(at0, {}, 0.f, Vec4(1), tex[0].get(), {0, 0, 1, 1});
  q.setClip({0, 0, 5, 5});
  q.quad(at20, {}, 0.f, Vec4(1), tex[0].get(), {0, 0, 1, 1});
  q.setClip({0, 0, 5, 5});
  q.quad(at40, {}, 0.f, Vec4(1), nullptr, {0, 0, 1, 1});
  q.setClip({});
  q.quad(at60, {}, 0.f, Vec4(1), tex[0].get(), {0, 0, 1, 1});
  ASSERT_EQ(q.batches().size(), 3u);
  EXPECT_EQ(q.batches()[1].count, 12u);
  EXPECT_EQ(q.batches()[1].clip.w, 5.f);
  EXPECT_EQ(q.batches()[2].clip.w, 0.f);
  EXPECT_EQ(q.quads(), 4u);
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
