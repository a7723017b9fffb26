#pragma once
// The one way content JSON is read: scenes, prefabs, materials, sounds, settings and replays all
// come through here, so every failure reads the same ("file: line L, column C: what") and none
// aborts the game. Beyond the syntax it refuses numbers past the range of a double, nesting deeper
// than kMaxJsonDepth (checked as the text is read, before anything recurses) and a key given twice
// in one object (named by its JSON pointer).

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/result.h"

namespace og {

using Json = nlohmann::json;

/// Deepest nesting of lists and objects a content file may have.
inline constexpr int kMaxJsonDepth = 128;
/// Largest content file read, in bytes.
inline constexpr std::uintmax_t kMaxJsonFileBytes = 64u << 20;

/// Parses JSON text; `name` names the source in the error.
Result<Json> readJsonText(std::string_view text, const std::string& name);
/// Reads and parses a regular file of at most kMaxJsonFileBytes.
Result<Json> readJsonFile(const std::filesystem::path& file);
/// A value as text for a message, cut to about `limit` characters.
std::string jsonExcerpt(const Json& j, size_t limit = 60);

}  // namespace og
