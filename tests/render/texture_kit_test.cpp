#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdlib>

#include "platform/render/texture_kit.h"

namespace og {
namespace {

// Mean colour step between pixel columns x and x+1 (wrapping), or rows when `rows`.
float step(const Image& img, int i, bool rows) {
  const int n = rows ? img.width : img.height;
  const int limit = rows ? img.height : img.width;
  float sum = 0.f;
  for (int k = 0; k < n; ++k) {
    const uint8_t* a = rows ? img.at(k, i) : img.at(i, k);
    const uint8_t* b = rows ? img.at(k, (i + 1) % limit) : img.at((i + 1) % limit, k);
    for (int c = 0; c < 3; ++c) sum += float(std::abs(int(a[c]) - int(b[c])));
  }
  return sum / float(n * 3);
}

// The step across the wrap (last column to the first) must look like any other step; a seam
// shows as a jump several times the usual one.
float seamRatio(const Image& img, bool rows) {
  const int limit = rows ? img.height : img.width;
  float inner = 0.f;
  for (int i = 0; i + 1 < limit; ++i) inner += step(img, i, rows);
  inner /= float(limit - 1);
  return step(img, limit - 1, rows) / std::max(inner, 0.25f);
}

TEST(TextureKit, SurfaceTexturesTileWithoutASeam) {
  for (const char* name :
       {"kit:asphalt", "kit:gravel", "kit:grass", "kit:concrete", "kit:rubber", "kit:glass", "kit:hazard", "kit:marking", "kit:dirt",
        "kit:planks", "kit:facade"}) {
    SCOPED_TRACE(name);
    Image img;
    std::string error;
    ASSERT_TRUE(generateTexture(name, img, error)) << error;
    ASSERT_EQ(img.rgba.size(), size_t(img.width) * size_t(img.height) * 4);
    EXPECT_LT(seamRatio(img, false), 1.6f) << "seam between the right and left edges";
    EXPECT_LT(seamRatio(img, true), 1.6f) << "seam between the top and bottom edges";
  }
}

TEST(TextureKit, HoardingRepeatsAlongTheFenceOnly) {
  // Its boards run on along a long hoarding; the foot band and the top edge are drawn once.
  Image img;
  std::string error;
  ASSERT_TRUE(generateTexture("kit:hoarding", img, error)) << error;
  EXPECT_LT(seamRatio(img, false), 1.6f);
  EXPECT_GT(seamRatio(img, true), 1.6f);
}

TEST(TextureKit, TheSeamMeasureSeesAnOffsetRepeat) {
  // The same asphalt shifted by a third of a tile, then cut: its edges no longer meet.
  Image img;
  std::string error;
  ASSERT_TRUE(generateTexture("kit:grass", img, error));
  Image cut = img;
  const int w = img.width, shift = w / 3;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 4; ++c) cut.rgba[(size_t(y) * w + x) * 4 + c] = img.at((x + shift) % w, y)[c];
  // Columns w − shift − 1 and w − shift now meet where the original wrapped: still no seam.
  EXPECT_LT(seamRatio(cut, false), 1.6f);
  // Stretching the left half over the whole width breaks the repeat.
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 4; ++c) cut.rgba[(size_t(y) * w + x) * 4 + c] = img.at(x / 2, y)[c];
  EXPECT_GT(seamRatio(cut, false), 1.6f);
}

TEST(TextureKit, PaintWearsAtTheEdgesOfAPart) {
  Image img;
  std::string error;
  ASSERT_TRUE(generateTexture("kit:paint", img, error));
  // Mean brightness of the outer eighth against the middle quarter.
  float edge = 0.f, middle = 0.f;
  int ne = 0, nm = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const int d = std::min({x, y, img.width - 1 - x, img.height - 1 - y});
      const float g = float(img.at(x, y)[0] + img.at(x, y)[1] + img.at(x, y)[2]) / 3.f;
      if (d < img.width / 16) edge += g, ++ne;
      else if (d > img.width * 3 / 8) middle += g, ++nm;
    }
  EXPECT_LT(edge / float(ne), middle / float(nm) - 8.f);
}

TEST(TextureKit, PlatesAndBadgesAreLettered) {
  for (const char* name : {"kit:number 7", "kit:number 2031", "kit:mark"}) {
    SCOPED_TRACE(name);
    Image img;
    std::string error;
    ASSERT_TRUE(generateTexture(name, img, error)) << error;
    // Lettering and chips leave both dark and light pixels.
    int dark = 0, light = 0;
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
      const int g = (img.rgba[i] + img.rgba[i + 1] + img.rgba[i + 2]) / 3;
      dark += g < 80;
      light += g > 180;
    }
    EXPECT_GT(dark, 100);
    EXPECT_GT(light, 100);
  }
}

TEST(TextureKit, MipmapsAverageInLinearLight) {
  // Black and white pixels in a fine checker: the next level is half the light, which is sRGB
  // code 188, not the 128 that averaging codes gives.
  Image img;
  img.width = img.height = 4;
  img.rgba.assign(4 * 4 * 4, 255);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      if ((x + y) % 2)
        for (int c = 0; c < 3; ++c) img.rgba[size_t(y * 4 + x) * 4 + size_t(c)] = 0;
  const std::vector<Image> levels = mipChain(img);
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_EQ(levels[1].width, 2);
  EXPECT_EQ(levels[2].width, 1);
  EXPECT_NEAR(levels[1].at(0, 0)[0], 188, 1);
  EXPECT_NEAR(levels[2].at(0, 0)[1], 188, 1);
  EXPECT_EQ(levels[2].at(0, 0)[3], 255);
}

TEST(TextureKit, UnknownNamesAndBadNumbersAreRefused) {
  for (const char* name : {"kit:lava", "kit:number ", "kit:number 12345", "kit:number 1a", "asphalt"}) {
    SCOPED_TRACE(name);
    Image img;
    std::string error;
    EXPECT_FALSE(generateTexture(name, img, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(img.width, 0);
  }
}

}  // namespace
}  // namespace og
