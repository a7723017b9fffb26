// The interface's atlas pages: pictures get places of their own, and each is read back as if
// it were a texture clamped at its edges, magnified or shrunk.

#include <gtest/gtest.h>

#include <vector>

#include "gl_fixture.h"
#include "platform/render/overlay.h"
#include "platform/render/texture.h"
#include "platform/render/texture_atlas.h"

namespace og {
namespace {

std::vector<uint8_t> solid(int w, int h, glm::u8vec4 c) {
  std::vector<uint8_t> px;
  for (int i = 0; i < w * h; ++i) px.insert(px.end(), {c.r, c.g, c.b, c.a});
  return px;
}

TEST(TextureAtlasTest, PicturesGetSeparatePlacesAndPagesFillInTurn) {
  TextureAtlas atlas(256);
  const auto px = solid(100, 60, {255, 255, 255, 255});
  std::vector<AtlasSprite> got;
  for (int i = 0; i < 5; ++i) got.push_back(atlas.add(100, 60, px.data()));
  // Two a row of 256 (100 + a border each side, on the grid), three rows of 80: six a page.
  EXPECT_EQ(atlas.pageCount(), 1u);
  for (size_t i = 0; i < got.size(); ++i) {
    const Vec4 a = got[i].uv;
    ASSERT_NE(got[i].texture, nullptr);
    EXPECT_NEAR((a.z - a.x) * 256.f, 100.f, 1e-3f);
    EXPECT_NEAR((a.w - a.y) * 256.f, 60.f, 1e-3f);
    EXPECT_TRUE(a.x >= 0.f && a.y >= 0.f && a.z <= 1.f && a.w <= 1.f);
    for (size_t j = 0; j < i; ++j) {
      const Vec4 b = got[j].uv;
      const bool apart = a.z <= b.x || b.z <= a.x || a.w <= b.y || b.w <= a.y;
      EXPECT_TRUE(apart) << i << " overlaps " << j;
    }
  }
  got.push_back(atlas.add(100, 60, px.data()));
  got.push_back(atlas.add(100, 60, px.data()));
  EXPECT_EQ(atlas.pageCount(), 2u);
  EXPECT_EQ(got[5].texture, got[0].texture);
  EXPECT_NE(got[6].texture, got[0].texture) << "the seventh opens a page";

  EXPECT_EQ(atlas.add(250, 10, px.data()).texture, nullptr) << "no room for its border on a page";
  EXPECT_EQ(atlas.add(0, 10, px.data()).texture, nullptr);
  EXPECT_EQ(atlas.add(10, 10, nullptr).texture, nullptr);
}

class TextureAtlasPixels : public test::GlTest {};

TEST_F(TextureAtlasPixels, NeighboursNeverBleedIntoAPicture) {
  // A red and a green picture side by side on one page, each drawn large and small: only its
  // own colour reaches the screen, up to its very edge.
  TextureAtlas atlas(128);
  const auto red = solid(16, 16, {255, 0, 0, 255}), green = solid(16, 16, {0, 255, 0, 255});
  const AtlasSprite r = atlas.add(16, 16, red.data());
  const AtlasSprite g = atlas.add(16, 16, green.data());
  ASSERT_EQ(r.texture, g.texture);
  Overlay overlay;
  for (float size : {120.f, 6.f, 3.f}) {
    SCOPED_TRACE(size);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, 160, 120);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    overlay.quad({0, 0, size, size}, {0, 0}, 0.f, Vec4(1), r.texture, r.uv);
    overlay.flush(160, 120);
    const int last = int(size) - 1;
    for (glm::ivec2 p : {glm::ivec2(0, 0), glm::ivec2(last, 0), glm::ivec2(0, last), glm::ivec2(last, last), glm::ivec2(last / 2, last / 2)})
      EXPECT_EQ(pixel(p.x, p.y), glm::ivec4(255, 0, 0, 255)) << p.x << "," << p.y;
  }
}

}  // namespace
}  // namespace og
