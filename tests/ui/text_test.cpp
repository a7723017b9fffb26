// Text: UTF-8 decoding, Turkish letters in the baked font, wrapping and alignment.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/core/log.h"
#include "platform/ui/font.h"
#include "platform/ui/glyph_check.h"
#include "platform/ui/ui_assets.h"
#include "platform/ui/utf8.h"

namespace og::test {
namespace {

// A byte that cannot belong to a valid sequence becomes its own U+FFFD, so the overlong slash
// gives two and the surrogate three, while a lead byte cut off by the end of the string gives one.
// The stray continuation case is written as two joined literals because the hex escape would
// otherwise swallow the letter b.
TEST(Utf8, DecodesAndReplacesBrokenSequences) {
  struct Case {
    const char* name;
    std::string in;
    std::u32string out;
  } cases[] = {
      {"turkish", "ğışİ", U"ğışİ"},
      {"cut sequence", "a\xC4", U"a\uFFFD"},
      {"stray continuation", "\x9F" "b", U"\uFFFDb"},
      {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
      {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"four bytes", "\xF0\x9F\x9A\x9C", U"\U0001F69C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto got = decodeUtf8(c.in);
    EXPECT_EQ(std::u32string(got.begin(), got.end()), c.out);
  }
}

class FontTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps googletest from running the test body, so the tests can
  // dereference font without checking it.
  void SetUp() override {
    font = assets.font("DejaVuSans", log);
    ASSERT_NE(font, nullptr) << "content/fonts/DejaVuSans.ttf missing";
  }
  Log log;
  UiAssets assets;
  Font* font = nullptr;
};

TEST_F(FontTest, TurkishLettersHaveTheirOwnGlyphs) {
  FontAtlas& a = font->atlas(32);
  // A letter the font lacks draws as '?', so it would measure like one.
  const float question = a.lineWidth("?", 32.f);
  for (const char* letter : {"ç", "Ç", "ğ", "Ğ", "ı", "İ", "ö", "Ö", "ş", "Ş", "ü", "Ü"}) {
    SCOPED_TRACE(letter);
    // These letters are two bytes each in UTF-8, so a layout that went byte by byte would give two
    // quads instead of one.
    EXPECT_EQ(a.layout(letter, 32.f, UiRect{Vec2(0.f), Vec2(100.f)}, TextAnchor::UpperLeft).size(), 1u);
    EXPECT_NE(a.lineWidth(letter, 32.f), question);
  }
}

// The finish menu's stars and the other marks menus use are baked, each at every atlas size.
TEST_F(FontTest, StarsArrowsAndMarksAreBakedAtEverySize) {
  EXPECT_EQ(font->missingCharacters("★ ☆ ← → ↑ ↓ ✓ ✗ ▲ ▶ ▼ ◀ ● ■ € ₺ – … çğış"), U"");
  for (int px : {12, 24, 40, 96}) {
    SCOPED_TRACE(px);
    FontAtlas& a = font->atlas(px);
    // A missing glyph falls back to '?', which would make the two widths equal.
    EXPECT_NE(a.lineWidth("★", float(px)), a.lineWidth("?", float(px))) << "the star draws as itself";
  }
}

// 漢 occurs twice in the input and once in the result, which keeps the order of first appearance.
// The baked letter a, the spaces and the line break are left out.
TEST_F(FontTest, MissingCharactersAreListedOnceInOrder) {
  // CJK and emoji are outside what is baked; a line break is not a character to draw.
  EXPECT_EQ(font->missingCharacters("漢 a 字 漢\n🚜"), U"漢字🚜");
  EXPECT_FALSE(font->draws(U'漢'));
  EXPECT_TRUE(font->draws(U'★'));
}

TEST(GlyphCheck, NamesEveryTextItsFontCannotDraw) {
  Log log;
  UiAssets assets;
  // Stops the test when the font file is missing, so the error count below measures glyph coverage
  // and nothing else.
  ASSERT_NE(assets.font("DejaVuSans", log), nullptr);
  std::string error;
  const Json doc = Json::parse(R"({"objects": [
    {"name": "Stars", "components": [{"type": "Text", "text": "★ ★ ★"}]},
    {"name": "Title", "components": [{"type": "Text", "text": "Görev 漢", "font": "DejaVuSans-Bold"}]},
    {"name": "Quality", "components": [{"type": "Dropdown", "options": ["Low", "高"]}]},
    {"prefab": "hud", "overrides": {"Goal": {"components": {"Text": {"text": "Park ✓ 🚜"}}}}}]})");
  std::vector<std::string> errors;
  checkGlyphs(doc, "menu.json", assets, log, errors);
  // Fatal, because the lines below index three errors. The stars are baked, so the first object
  // adds none.
  ASSERT_EQ(errors.size(), 3u);
  // The whole message is pinned once, here; the checks after it look for the path or the code
  // point.
  EXPECT_EQ(errors[0], "menu.json: /objects/1/components/0/text: the font DejaVuSans-Bold cannot draw U+6F22 of \"Görev 漢\"");
  EXPECT_NE(errors[1].find("/objects/2/components/0/options/1"), std::string::npos) << errors[1];
  // Text set by a prefab override is checked too, and its path goes through object and component
  // names instead of array indexes.
  EXPECT_NE(errors[2].find("/objects/3/overrides/Goal/components/Text/text"), std::string::npos) << errors[2];
  EXPECT_NE(errors[2].find("U+1F69C"), std::string::npos) << errors[2];
}

TEST_F(FontTest, AlignsWithinTheBoxAndWrapsWords) {
  FontAtlas& a = font->atlas(20);
  const UiRect box{Vec2(0.f), Vec2(200.f, 100.f)};
  // The box starts inside out, so the first quad replaces both corners. It needs at least one
  // quad: with none, the size would come out negative.
  auto bounds = [](const std::vector<GlyphQuad>& q) {
    Vec2 lo(1e9f), hi(-1e9f);
    for (auto& g : q) {
      lo = glm::min(lo, g.rect.min);
      hi = glm::max(hi, g.rect.max());
    }
    return UiRect{lo, hi - lo};
  };
  UiRect left = bounds(a.layout("Vinç", 20.f, box, TextAnchor::UpperLeft));
  UiRect mid = bounds(a.layout("Vinç", 20.f, box, TextAnchor::MiddleCenter));
  UiRect right = bounds(a.layout("Vinç", 20.f, box, TextAnchor::LowerRight));
  EXPECT_NEAR(left.min.x, 0.f, 3.f);
  // The y axis points up: text at the top of the 100-high box reaches above 80, and text at the
  // bottom starts below 20.
  EXPECT_GT(left.max().y, 80.f);
  EXPECT_NEAR(mid.centre().x, 100.f, 3.f);
  // The vertical tolerance is wider because the ink is not symmetric about the middle of the line;
  // the cedilla hangs below the baseline.
  EXPECT_NEAR(mid.centre().y, 50.f, 8.f);
  EXPECT_NEAR(right.max().x, 200.f, 3.f);
  EXPECT_LT(right.min.y, 20.f);

  // Too wide for one line: the words go onto lines below each other, none past the box.
  UiRect wrapped = bounds(a.layout("Kancayı indir ve yükü bağla lütfen", 20.f, box, TextAnchor::UpperLeft));
  EXPECT_LE(wrapped.max().x, 200.f + 1.f);
  // More than 30 units of height cannot come from one line of 20-pixel text, so this shows that a
  // second line exists.
  EXPECT_GT(wrapped.size.y, 1.5f * 20.f);
}

TEST(UiAssetsTest, MissingFilesAreLoggedOnceAndFallBack) {
  Log log;
  UiAssets assets;
  EXPECT_NE(assets.font("NoSuchFont", log), nullptr);  // the default font stands in
  EXPECT_EQ(assets.texture("ui/none.png", log), nullptr);
  // The repeated request is the point: the count below must still be one.
  EXPECT_EQ(assets.texture("ui/none.png", log), nullptr);
  int lines = 0;
  for (auto& l : log.lines()) lines += l.find("ui/none.png") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace og::test
