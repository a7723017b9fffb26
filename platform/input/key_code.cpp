#include "platform/input/key_code.h"

#include <array>

namespace og {
namespace {

constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
#define OG_KEY_NAME(name) #name,
    OG_KEY_CODES(OG_KEY_NAME)
#undef OG_KEY_NAME
};

}  // namespace

std::string_view keyName(KeyCode k) {
  auto i = static_cast<size_t>(k);
  return i < kNames.size() ? kNames[i] : kNames[0];
}

std::optional<KeyCode> parseKeyName(std::string_view name) {
  // Content is parsed at load time only; a linear scan over ~150 names is plenty.
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<KeyCode>(i);
  return std::nullopt;
}

}  // namespace og
