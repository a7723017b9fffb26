#pragma once
// UTF-8 to code points; broken sequences read as U+FFFD so a bad string never stops a text.

#include <string_view>
#include <vector>

namespace og {

/// Decodes `s`; each malformed byte becomes U+FFFD.
std::vector<char32_t> decodeUtf8(std::string_view s);

}  // namespace og
