#pragma once
// The build settings of `settings.json` in the content folder: store addresses, ad unit
// identifiers, promotion image addresses. Each reader takes its own section.

#include <string_view>

#include "platform/content/scene_loader.h"

namespace og {

class Engine;

/// The object under `name` in the content folder's settings file; an empty object (with one log
/// line) when the file, the section or the content folder is missing or broken.
Json settingsSection(Engine& engine, std::string_view name);

}  // namespace og
