#pragma once
// Content check: every text a scene or prefab file sets (Text widgets, drop-down options, and
// prefab overrides of either) must be drawable by the font it names, so no menu shows "?".

#include <string>
#include <vector>

#include "platform/content/field_codec.h"

namespace og {

class Log;
class UiAssets;

/// Adds one error per text of `doc` (a scene or prefab file named `file`) holding characters its
/// font cannot draw, naming the place in the file and the characters.
void checkGlyphs(const Json& doc, const std::string& file, UiAssets& assets, Log& log, std::vector<std::string>& errors);

}  // namespace og
