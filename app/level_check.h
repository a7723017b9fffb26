#pragma once
// How many levels a family has, read from its scene: the length of its level loader's "Levels".
// `--level N` is checked against it, so a start level that no list shows is never stored.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "progress/keys.h"

namespace og {

class ContentLibrary;

/// The number of levels in `family`'s scene, or nothing when the scene or its loader is missing.
std::optional<int> familyLevelCount(ContentLibrary& content, const keys::Family& family);
/// "" when `level` is a level of the family that `scene` belongs to, else why it is not.
std::string levelProblem(ContentLibrary& content, const std::string& scene, int level);

}  // namespace og
