/*
 * Checks a parsed settings document and gathers its problems in one list instead of stopping at
 * the first. checkSettings walks the links, ads and promotion sections and hands their values to a
 * Checker, whose helpers append the file, the JSON pointer and what was expected. Absent sections
 * and keys pass, as do unknown sections and unknown keys in ads and promotion, so an empty object
 * gives an empty list.
 */
#include "platform/content/settings_check.h"

#include <cmath>

namespace og {
namespace {

using Json = nlohmann::json;

struct Checker {
  const std::string& file;
  std::vector<std::string>& errors;
  void error(const std::string& pointer, const std::string& what) { errors.push_back(file + ": " + pointer + ": " + what); }

  void address(const Json& j, const std::string& pointer, bool emptyAllowed) {
    // get_ref throws on a value of another type, so this test has to come first.
    if (!j.is_string()) return error(pointer, "expected an address");
    const std::string& s = j.get_ref<const std::string&>();
    if (s.empty() && emptyAllowed) return;
    if (std::string why = addressProblem(s); !why.empty()) error(pointer, why);
  }
  // An absent key passes, but null counts as present and is reported as a wrong type. Both bounds
  // are allowed: a timeoutMs of 100 passes, 99 is reported. With `whole`, 5.0 is refused too,
  // because it parses as a floating-point number.
  void number(const Json& section, const char* key, const std::string& pointer, double lo, double hi, bool whole) {
    auto it = section.find(key);
    if (it == section.end()) return;
    bool ok = whole ? it->is_number_integer() : it->is_number();
    double v = ok ? it->get<double>() : 0.0;
    // The range tests alone would let NaN through, since comparing it with either bound gives
    // false.
    if (!ok || !std::isfinite(v) || v < lo || v > hi)
      error(pointer + "/" + key, std::string("expected ") + (whole ? "a whole number" : "a number") + " from " +
                                     Json(lo).dump() + " to " + Json(hi).dump());
  }
  void flag(const Json& section, const char* key, const std::string& pointer) {
    if (auto it = section.find(key); it != section.end() && !it->is_boolean()) error(pointer + "/" + key, "expected true or false");
  }
  void text(const Json& section, const char* key, const std::string& pointer) {
    if (auto it = section.find(key); it != section.end() && !it->is_string()) error(pointer + "/" + key, "expected a text");
  }
};

}  // namespace

std::string addressProblem(std::string_view url) {
  if (url.size() > kMaxAddressLength) return "an address of " + std::to_string(url.size()) + " characters is longer than " + std::to_string(kMaxAddressLength);
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return "expected an http:// or https:// address";
  // The cast matters where char is signed: the bytes of UTF-8 letters would be negative there and
  // count as control characters.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return "an address may not hold spaces or control characters";
  return "";
}

std::vector<std::string> checkSettings(const Json& doc, const std::string& file) {
  std::vector<std::string> errors;
  Checker c{file, errors};
  if (!doc.is_object()) {
    c.error("/", "expected an object of settings sections");
    return errors;
  }
  if (auto links = doc.find("links"); links != doc.end()) {
    if (!links->is_object()) c.error("/links", "expected an object of addresses by name");
    else
      for (auto it = links->begin(); it != links->end(); ++it) c.address(*it, "/links/" + it.key(), false);
  }
  if (auto ads = doc.find("ads"); ads != doc.end()) {
    if (!ads->is_object()) {
      c.error("/ads", "expected an object");
    } else {
      for (const char* key : {"bannerUnit", "interstitialUnit", "rewardedUnit", "mediationKey"}) c.text(*ads, key, "/ads");
      c.number(*ads, "loadSeconds", "/ads", 0, 600, false);
      c.number(*ads, "rewardedSeconds", "/ads", 0, 600, false);
      c.flag(*ads, "failLoads", "/ads");
    }
  }
  if (auto promo = doc.find("promotion"); promo != doc.end()) {
    if (!promo->is_object()) {
      c.error("/promotion", "expected an object");
    } else {
      if (auto images = promo->find("images"); images != promo->end()) {
        // Blank entries are accepted in this list, unlike in links, where "" fails the scheme
        // test.
        if (!images->is_array()) c.error("/promotion/images", "expected a list of addresses");
        else
          for (size_t i = 0; i < images->size(); ++i) c.address((*images)[i], "/promotion/images/" + std::to_string(i), true);
      }
      c.flag(*promo, "allowHttp", "/promotion");
      c.number(*promo, "timeoutMs", "/promotion", 100, 120000, false);
      c.number(*promo, "maxBytes", "/promotion", 1024, 64.0 * 1024 * 1024, false);
      c.number(*promo, "maxSide", "/promotion", 1, 16384, false);
    }
  }
  return errors;
}

}  // namespace og
