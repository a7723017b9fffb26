/*
 * Runs one prefs subcommand against an already opened store and reports the outcome as an exit
 * code. The first argument picks the branch, each branch checks its own argument count, and bad
 * input leaves through usage() with code 2 before the store is touched. Changes pass through
 * saved(), which turns a failed flush into code 1. Results go to `out` and messages to `err`, so
 * piped output stays plain.
 */
#include "platform/prefs/prefs_command.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

#include "platform/prefs/pref_store.h"

namespace og {
namespace {

constexpr const char* kUsage = "usage: outrigger prefs list | get KEY | set KEY VALUE | reset";

// A whole value such as 2 comes out of to_chars as "2" and gets ".0" added; 0.5 already has its
// point, and infinities and NaN keep their bare text.
std::string formatFloat(float f) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, f);  // shortest text that reads back the same float
  std::string s(buf, r.ptr);
  // Keep floats recognisable as floats when the value is whole.
  if (std::isfinite(f) && s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

std::string formatValue(const PrefValue& v) {
  return v.type == PrefValue::Type::Int ? std::to_string(v.i) : formatFloat(v.f);
}

/// Parses VALUE of `set`; on failure says why in `why`.
std::optional<PrefValue> parseValue(const std::string& text, std::string& why) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (text.empty()) {
    why = "the value is empty";
    return std::nullopt;
  }
  // The '.' alone decides the type, so "3" is an integer and "3.0" a float. "1e5" counts as an
  // integer literal and is refused below, because parsing stops at the 'e'.
  if (text.find('.') == std::string::npos) {
    int32_t i = 0;
    auto [ptr, ec] = std::from_chars(first, last, i);
    if (ec == std::errc::result_out_of_range) {
      why = "'" + text + "' does not fit a 32-bit integer";
      return std::nullopt;
    }
    // from_chars skips no spaces and takes no leading '+'. Comparing ptr with last refuses
    // trailing text, as in "12abc", where 12 was read without an error.
    if (ec != std::errc() || ptr != last) {
      why = "'" + text + "' is not an integer (write a float with a '.', e.g. 1.5)";
      return std::nullopt;
    }
    return PrefValue{PrefValue::Type::Int, i, 0.f};
  }
  float f = 0.f;
  auto [ptr, ec] = std::from_chars(first, last, f);
  if (ec != std::errc() || ptr != last || !std::isfinite(f)) {
    why = "'" + text + "' is not a finite float";
    return std::nullopt;
  }
  return PrefValue{PrefValue::Type::Float, 0, f};
}

// 0 once the change is on disk; 1 with the reason when it could not be saved.
int saved(PrefStore& store, std::ostream& err) {
  // On failure the write is still pending in the store, but the caller gets the reason and a
  // non-zero code.
  if (Result<void> f = store.flush(); !f) {
    err << "prefs: " << f.error() << "\n";
    return 1;
  }
  return 0;
}

int usage(std::ostream& err, const std::string& problem) {
  err << "prefs: " << problem << "\n" << kUsage << "\n";
  return 2;
}

}  // namespace

int runPrefsCommand(const std::vector<std::string>& args, PrefStore& store, std::ostream& out, std::ostream& err) {
  if (args.empty()) return usage(err, "missing command");
  const std::string& cmd = args[0];
  // n leaves out the command name itself: `set` expects 2, so args must hold 3 strings.
  auto expectArgs = [&](size_t n) { return args.size() == n + 1; };
  if (cmd == "list") {
    if (!expectArgs(0)) return usage(err, "list takes no arguments");
    for (const PrefEntry& e : store.keys())
      out << e.key << '\t' << (e.value.type == PrefValue::Type::Int ? "int" : "float") << '\t' << formatValue(e.value)
          << '\n';
    return 0;
  }
  if (cmd == "get") {
    if (!expectArgs(1)) return usage(err, "get takes one KEY");
    // find() tells an absent key from a stored 0 and gives the type, which getInt() and getFloat()
    // cannot.
    const PrefValue* v = store.find(args[1]);
    // An absent key reads as 0 like everywhere in the game; say it is absent on the side.
    if (!v) err << "prefs: " << args[1] << " is not set\n";
    out << (v ? formatValue(*v) : "0") << '\n';
    return 0;
  }
  if (cmd == "set") {
    if (!expectArgs(2)) return usage(err, "set takes KEY and VALUE");
    std::string why;
    // Parsing comes before any setter, so a bad value leaves the old one in place.
    std::optional<PrefValue> v = parseValue(args[2], why);
    if (!v) return usage(err, why);
    if (v->type == PrefValue::Type::Int)
      store.setInt(args[1], v->i);
    else
      store.setFloat(args[1], v->f);
    return saved(store, err);
  }
  if (cmd == "reset") {
    if (!expectArgs(0)) return usage(err, "reset takes no arguments");
    store.deleteAll();
    return saved(store, err);
  }
  return usage(err, "unknown command '" + cmd + "'");
}

}  // namespace og
