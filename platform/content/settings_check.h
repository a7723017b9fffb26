#pragma once
// The rules for the content folder's settings.json that --check and the game share: store
// addresses are http(s) and of a sane length, ad and promotion values have the types and ranges
// their readers expect.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace og {

/// Longest address the game opens or downloads.
inline constexpr size_t kMaxAddressLength = 2048;

/// "" when `url` is an http or https address of at most kMaxAddressLength characters without
/// spaces or control characters; else what is wrong with it.
std::string addressProblem(std::string_view url);
/// Every problem of a settings document, each naming `file` and the JSON pointer.
std::vector<std::string> checkSettings(const nlohmann::json& doc, const std::string& file);

}  // namespace og
