/*
 * Turns JSON text or a file into a document, refusing oversized files, too deep nesting and
 * repeated keys, and describes failures for a person. The parser sends events to a reader that
 * does its own checks first and then forwards them to the library's DOM builder. A stack with one
 * entry per open container tells the reader where it is, so its own refusals name a JSON pointer.
 * Syntax errors carry a byte position instead, which is turned into line and column.
 */
#include "platform/content/json_reader.h"

#include <fstream>
#include <set>
#include <sstream>
#include <system_error>
#include <vector>

namespace og {
namespace {

std::string escapePointerKey(const std::string& key) {
  std::string out;
  for (char c : key) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

// Builds the document like nlohmann's own DOM reader, with limits it does not have.
class LimitedReader {
 public:
  explicit LimitedReader(Json& root) : dom_(root, false) {}

  // `value` runs before the builder in each handler, so the list index already counts the element
  // being read.
  bool null() { return value() && dom_.null(); }
  bool boolean(bool v) { return value() && dom_.boolean(v); }
  bool number_integer(Json::number_integer_t v) { return value() && dom_.number_integer(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return value() && dom_.number_unsigned(v); }
  bool number_float(Json::number_float_t v, const Json::string_t& s) { return value() && dom_.number_float(v, s); }
  bool string(Json::string_t& v) { return value() && dom_.string(v); }
  bool binary(Json::binary_t& v) { return value() && dom_.binary(v); }
  bool start_object(std::size_t n) { return open(true) && dom_.start_object(n); }
  bool end_object() { return close() && dom_.end_object(); }
  bool start_array(std::size_t n) { return open(false) && dom_.start_array(n); }
  bool end_array() { return close() && dom_.end_array(); }
  bool key(Json::string_t& k) {
    // The parser reports keys only inside an open object, so the stack is not empty here.
    Level& l = levels_.back();
    if (!l.keys.insert(k).second) {
      failure_ = pointer(false) + ": key \"" + k.substr(0, 60) + "\" appears twice in one object";
      return false;
    }
    // Kept so that an error deeper down can name this key in its pointer.
    l.key = k;
    return dom_.key(k);
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
    position_ = position;
    std::string what = ex.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 2: reason": keep the reason.
    if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
    if (what.rfind("parse error", 0) == 0)
      if (auto p = what.rfind(": "); p != std::string::npos) what = what.substr(p + 2);
    // For 1e999 this gives "a number beyond the range of a double (number overflow parsing
    // '1e999')".
    if (what.rfind("number overflow", 0) == 0) what = "a number beyond the range of a double (" + what + ")";
    failure_ = cut(what, 160);
    return false;
  }

  const std::string& failure() const { return failure_; }
  std::size_t position() const { return position_; }
  bool placed() const { return position_ != std::string::npos; }

 private:
  struct Level {
    bool object = false;
    std::set<std::string> keys;
    std::string key;
    size_t index = 0;
  };

  // A value (or a nested container) takes the next place in a list.
  bool value() {
    if (!levels_.empty() && !levels_.back().object) ++levels_.back().index;
    return true;
  }
  bool open(bool object) {
    // The new container takes its place in the parent list, so this must run before the push
    // below.
    value();
    // Tested before the push, so exactly `kMaxJsonDepth` levels may be open. Returning false stops
    // the parse before the builder sees the container.
    if (static_cast<int>(levels_.size()) >= kMaxJsonDepth) {
      failure_ = pointer(true) + ": lists and objects nested more than " + std::to_string(kMaxJsonDepth) + " deep";
      return false;
    }
    levels_.push_back({object, {}, {}, 0});
    return true;
  }
  bool close() {
    levels_.pop_back();
    return true;
  }
  static std::string cut(const std::string& s, size_t limit) {
    // With a limit of 160, a longer text keeps its first and last 80 bytes around the dots.
    return s.size() <= limit ? s : s.substr(0, limit / 2) + "..." + s.substr(s.size() - limit / 2);
  }
  // The JSON pointer of the current container (`withLast`: of the value being read), cut short.
  std::string pointer(bool withLast) const { return cut(fullPointer(withLast), 160); }
  std::string fullPointer(bool withLast) const {
    std::string p;
    // The innermost level's key or index names a child, not the container itself, so it is left
    // out unless `withLast` is set. Inside {"a": [1, 2, {"b": 3}]} at "b", the result is "/a/2/b"
    // with it and "/a/2" without.
    for (size_t i = 0; i + 1 < levels_.size() || (withLast && i < levels_.size()); ++i) {
      const Level& l = levels_[i];
      // The index was raised when the element began, so the first element has index 1 and is
      // printed as 0.
      p += "/" + (l.object ? escapePointerKey(l.key) : std::to_string(l.index - 1));
    }
    return p.empty() ? "/" : p;
  }

  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  std::vector<Level> levels_;
  std::string failure_;
  // Stays at npos when the reader itself refuses the input, which tells those failures from syntax
  // errors.
  std::size_t position_ = std::string::npos;
};

std::string lineAndColumn(std::string_view text, std::size_t position) {
  size_t line = 1, col = 1;
  size_t upto = std::min<size_t>(position > 0 ? position - 1 : 0, text.size());
  for (size_t i = 0; i < upto; ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

}  // namespace

Result<Json> readJsonText(std::string_view text, const std::string& name) {
  Json root;
  LimitedReader reader(root);
  bool ok = false;
  try {
    // The last argument makes the parse strict, so text left after the first complete value is an
    // error.
    ok = Json::sax_parse(text.begin(), text.end(), &reader, nlohmann::detail::input_format_t::json, true);
  } catch (const std::exception& e) {  // the reader itself never throws; this is the last guard
    return Error{name + ": " + e.what()};
  }
  if (ok) return root;
  if (reader.placed()) return Error{name + ": " + lineAndColumn(text, reader.position()) + ": " + reader.failure()};
  return Error{name + ": " + (reader.failure().empty() ? std::string("not valid JSON") : reader.failure())};
}

Result<Json> readJsonFile(const std::filesystem::path& file) {
  std::error_code ec;
  auto status = std::filesystem::status(file, ec);
  if (ec) return Error{file.string() + ": cannot be read (" + ec.message() + ")"};
  if (!std::filesystem::is_regular_file(status)) return Error{file.string() + ": not a regular file"};
  // The size is checked before the contents are loaded into memory.
  auto size = std::filesystem::file_size(file, ec);
  if (!ec && size > kMaxJsonFileBytes)
    return Error{file.string() + ": " + std::to_string(size) + " bytes is more than a content file may hold"};
  std::ifstream in(file, std::ios::binary);
  if (!in) return Error{file.string() + ": cannot be read"};
  std::stringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return Error{file.string() + ": cannot be read"};
  return readJsonText(ss.str(), file.string());
}

std::string jsonExcerpt(const Json& j, size_t limit) {
  // Invalid UTF-8 is replaced, since by default `dump` would throw on it.
  std::string s = j.dump(-1, ' ', false, Json::error_handler_t::replace);
  // The dots come on top of the limit: [1,2,3] cut at 5 gives "[1,2,...".
  if (s.size() > limit) s = s.substr(0, limit) + "...";
  return s;
}

}  // namespace og
