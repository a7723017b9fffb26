// The interface's generated pictures: every icon draws a symbol inside its square, the disc
// that rounds panels is a disc, unknown names are refused, and the pictures share atlas pages.

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/ui/ui_art.h"
#include "platform/ui/ui_assets.h"

namespace og {
namespace {

// A pixel is four bytes with alpha last, hence index 3.
int alphaAt(const Image& img, int x, int y) { return img.at(x, y)[3]; }

TEST(UiArt, EveryIconIsASymbolWithClearMargins) {
  // Guards the loop below, which would pass without checking anything if the list were empty.
  ASSERT_GE(iconNames().size(), 30u);
  for (const std::string& name : iconNames()) {
    SCOPED_TRACE(name);
    Image img;
    std::string error;
    ASSERT_TRUE(drawUiArt("icon:" + name, img, error)) << error;
    ASSERT_EQ(img.width, img.height);
    int ink = 0, edge = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) {
        const uint8_t* p = img.at(x, y);
        // Transparent pixels must be white as well, so the shape lives in the alpha channel alone.
        EXPECT_TRUE(p[0] == 255 && p[1] == 255 && p[2] == 255) << "white at " << x << "," << y;
        if (p[3] > 128) ++ink;
        // The border uses a lower threshold than the ink count: faint smoothing up to 64 is
        // tolerated there, anything stronger counts as running off.
        if ((x == 0 || y == 0 || x == img.width - 1 || y == img.height - 1) && p[3] > 64) ++edge;
      }
    const int area = img.width * img.height;
    // For a 64 by 64 icon the area is 4096, so the ink must be more than 204 and fewer than 3072
    // pixels.
    EXPECT_GT(ink, area / 20) << "too little drawn to read";
    EXPECT_LT(ink, area * 3 / 4) << "a blot, not a symbol";
    EXPECT_EQ(edge, 0) << "the symbol runs off its square";
  }
}

TEST(UiArt, DiscAndDial) {
  Image disc, dial;
  std::string error;
  ASSERT_TRUE(drawUiArt("ui:round", disc, error)) << error;
  EXPECT_EQ(alphaAt(disc, 32, 32), 255);
  EXPECT_EQ(alphaAt(disc, 0, 0), 0);
  EXPECT_EQ(alphaAt(disc, 63, 32), 255) << "the disc reaches the middle of each side";
  ASSERT_TRUE(drawUiArt("ui:dial", dial, error)) << error;
  const int n = dial.width;
  EXPECT_EQ(alphaAt(dial, n / 2, n / 2), 0) << "the face is open in the middle";
  // Rows count from the bottom up. With n = 256 this samples row 6, near the bottom, and the ring
  // check below samples row 243, near the top.
  EXPECT_EQ(alphaAt(dial, n / 2, n / 40), 0) << "the scale leaves its bottom open";
  EXPECT_GT(alphaAt(dial, n / 2, n - 1 - n / 20), 128) << "the ring passes over the top";
  Image compass;
  ASSERT_TRUE(drawUiArt("ui:compass", compass, error)) << error;
  EXPECT_GT(alphaAt(compass, compass.width / 2, compass.width / 20), 128) << "the compass ring closes at the bottom";
}

TEST(UiArt, UnknownNamesAreRefused) {
  // In turn: a prefix with no name, an unknown icon, an unknown name under the other prefix, and a
  // name with no prefix.
  for (const char* name : {"icon:", "icon:nothing", "ui:square", "hook"}) {
    SCOPED_TRACE(name);
    Image img;
    std::string error;
    EXPECT_FALSE(drawUiArt(name, img, error));
    EXPECT_FALSE(error.empty());
  }
  EXPECT_TRUE(isUiArtName("icon:hook"));
  EXPECT_FALSE(isUiArtName("ui/panel.png"));
}

TEST(UiArt, PicturesShareAnAtlasPageAndKeepTheirPlaces) {
  Log log;
  UiAssets assets;
  const AtlasSprite icon = assets.sprite("icon:camera", log), dial = assets.sprite("ui:dial", log);
  const AtlasSprite round = assets.sprite("ui:round", log);
  ASSERT_NE(icon.texture, nullptr);
  // Equal texture pointers mean the same atlas page; the differing uv rectangles below show that
  // the pictures have separate places on it.
  EXPECT_EQ(dial.texture, icon.texture);
  EXPECT_EQ(round.texture, icon.texture);
  EXPECT_NE(dial.uv, icon.uv);
  // Each keeps its own size: the dial's 256 texels to an icon's 64.
  EXPECT_NEAR((dial.uv.z - dial.uv.x) / (icon.uv.z - icon.uv.x), 4.f, 1e-4f);
  // Asking again gives the same rectangle, so a repeated request does not move the picture.
  EXPECT_EQ(assets.sprite("icon:camera", log).uv, icon.uv);

  for (int i = 0; i < 2; ++i) EXPECT_EQ(assets.sprite("icon:nothing", log).texture, nullptr);
  int lines = 0;
  for (auto& l : log.lines()) lines += l.find("icon:nothing") != std::string::npos;
  EXPECT_EQ(lines, 1) << "an unknown picture is reported once";
}

}  // namespace
}  // namespace og
