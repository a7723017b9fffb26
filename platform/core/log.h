#pragma once
// The diagnostic log. Lines are echoed to stderr (unless muted) and kept for the run report.

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace og {

class Log {
 public:
  /// Appends one line; `source` names who speaks ("CraneController", "physics").
  void line(std::string_view source, std::string_view text);
  /// Appends the line only the first time it is said: a refusal repeated every frame (a call
  /// whose target is gone, an unknown material) is told once, not thousands of times.
  void once(std::string_view source, std::string_view text);
  /// Appends a line spoken by the game itself (the components' own development lines).
  void game(std::string_view text) { line("", text); }
  const std::vector<std::string>& lines() const { return lines_; }
  /// Keeps at most this many lines; older ones are dropped so a long run cannot grow without bound.
  void setCapacity(size_t n) { capacity_ = n; }
  void setEcho(bool echo) { echo_ = echo; }
  bool contains(std::string_view fragment) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  std::unordered_set<std::string> said_;
  size_t capacity_ = 20000;
  bool echo_ = false;
};

}  // namespace og
