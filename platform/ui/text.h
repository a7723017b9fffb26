#pragma once
// A line or block of UTF-8 text in a TrueType font, laid out in the object's rect, wrapped at
// its width and aligned within it. Set `text` from code; the next draw shows it.

#include <string>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/ui/font.h"
#include "platform/ui/widget.h"

namespace og {

class Text : public Widget {
 public:
  std::string text;
  /// Font name under content/fonts ("DejaVuSans", "DejaVuSans-Bold").
  std::string font = "DejaVuSans";
  /// Letter height in reference pixels.
  float fontSize = 14.f;
  Vec4 color{0.196f, 0.196f, 0.196f, 1.f};
  TextAnchor alignment = TextAnchor::UpperLeft;
  /// Labels let touches through to what lies under them unless asked to catch them.
  bool raycastTarget = false;

  void draw(const WidgetFrame& frame) override;
  bool catchesTouches() const override { return raycastTarget; }

 private:
  // The last layout and what it was made from: most labels are the same from frame to frame.
  struct Laid {
    const UiAssets* assets = nullptr;
    std::string fontName;
    Font* font = nullptr;
    const FontAtlas* atlas = nullptr;
    std::string text;
    float fontSize = 0.f;
    UiRect rect;
    TextAnchor alignment = TextAnchor::UpperLeft;
    std::vector<GlyphQuad> glyphs;
  };
  Laid laid_;
};

}  // namespace og

namespace og {
/// Alignments by name in content: "UpperLeft", "MiddleCenter", "LowerRight", ...
template <>
struct EnumNames<TextAnchor> {
  static constexpr bool kNamed = true;
  static std::optional<TextAnchor> parse(std::string_view s);
  static std::string name(TextAnchor a);
};
}  // namespace og
