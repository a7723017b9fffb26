/*
 * Walks a whole JSON document and reports text its font cannot draw. visit recurses through arrays
 * and objects, building a slash-separated path as it goes; component picks out the fields that
 * hold text, and text asks the font for missing characters. Problems are appended to the caller's
 * error list, so one pass gathers them all.
 */
#include "platform/ui/glyph_check.h"

#include <cstdio>

#include "platform/ui/font.h"
#include "platform/ui/ui_assets.h"

namespace og {

namespace {

// Gives a list such as "U+011F, U+20BA", readable even where the characters themselves cannot be
// shown.
std::string describe(const std::u32string& missing) {
  std::string out;
  for (char32_t c : missing) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
    out += (out.empty() ? "" : ", ") + std::string(code);
  }
  return out;
}

// Holds only references, so it must not outlive the checkGlyphs call that creates it.
struct Walk {
  const std::string& file;
  UiAssets& assets;
  Log& log;
  std::vector<std::string>& errors;

  void text(const std::string& s, const std::string& fontName, const std::string& where) {
    Font* font = assets.font(fontName, log);
    if (!font) return;  // reported by the font loader; no font, nothing to compare with
    const std::u32string missing = font->missingCharacters(s);
    if (missing.empty()) return;
    errors.push_back(file + ": " + where + ": the font " + (fontName.empty() ? UiAssets::kDefaultFont : fontName) +
                     " cannot draw " + describe(missing) + " of \"" + s + "\"");
  }

  // The fields of one component, as a component entry or an override gives them.
  void component(const std::string& type, const Json& fields, const std::string& where) {
    if (type == "Text" && fields.contains("text") && fields["text"].is_string()) {
      // A missing or non-string font becomes an empty name, which the error message reports as the
      // default font.
      const Json& f = fields.value("font", Json());
      text(fields["text"].get<std::string>(), f.is_string() ? f.get<std::string>() : std::string(), where + "/text");
    } else if (type == "Dropdown" && fields.contains("options") && fields["options"].is_array()) {
      // The open list draws its options in the default font.
      const Json& options = fields["options"];
      // Entries that are not strings are skipped but still counted, so the reported index matches
      // the file.
      for (size_t i = 0; i < options.size(); ++i)
        if (options[i].is_string()) text(options[i].get<std::string>(), "", where + "/options/" + std::to_string(i));
    }
  }

  void visit(const Json& j, const std::string& where) {
    if (j.is_array()) {
      for (size_t i = 0; i < j.size(); ++i) visit(j[i], where + "/" + std::to_string(i));
      return;
    }
    if (!j.is_object()) return;
    // An object with a string "type" is treated as a component entry; other type names pass
    // through component without effect.
    if (j.contains("type") && j["type"].is_string()) component(j["type"].get<std::string>(), j, where);
    for (const auto& [key, value] : j.items()) {
      // Overrides list components by type name: {"components": {"Text": {"text": ...}}}.
      if (key == "components" && value.is_object())
        for (const auto& [type, fields] : value.items())
          if (fields.is_object()) component(type, fields, where + "/components/" + type);
      // Descends into every value, including the components just handled, so that text nested at
      // any depth is reached.
      visit(value, where + "/" + key);
    }
  }
};

}  // namespace

void checkGlyphs(const Json& doc, const std::string& file, UiAssets& assets, Log& log, std::vector<std::string>& errors) {
  Walk{file, assets, log, errors}.visit(doc, "");
}

}  // namespace og
