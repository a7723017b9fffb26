/*
 * Formats each line once for both stderr and the kept list, with once() filtering repeats before
 * they reach line().
 */
#include "platform/core/log.h"

#include <cstdio>

namespace og {

void Log::line(std::string_view source, std::string_view text) {
  std::string s;
  if (!source.empty()) {
    s.reserve(source.size() + text.size() + 3);
    s.append("[").append(source).append("] ");
  }
  s.append(text);
  if (echo_) std::fprintf(stderr, "%s\n", s.c_str());
  if (lines_.size() >= capacity_) lines_.erase(lines_.begin(), lines_.begin() + capacity_ / 4 + 1);
  lines_.push_back(std::move(s));
}

void Log::once(std::string_view source, std::string_view text) {
  // Bounded like the lines: past the limit a new refusal is still told, just not remembered.
  constexpr size_t kRemembered = 4096;
  // The newline keeps source "a" with text "bc" apart from "ab" with "c".
  std::string key = std::string(source) + '\n' + std::string(text);
  if (said_.count(key)) return;
  if (said_.size() < kRemembered) said_.insert(std::move(key));
  line(source, text);
}

bool Log::contains(std::string_view fragment) const {
  for (const auto& l : lines_)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace og
