#pragma once
// The addresses the entry menu opens ("rate" and "more"), read from content/settings.json so that
// a build can point them elsewhere without touching code.

#include <string>
#include <string_view>

namespace og {
class Engine;
}

namespace og::flow {

/// The address stored under `name` in the settings file's "links" object, or "" (with one log
/// line) when the file, the entry or the content folder is missing.
std::string storeLink(Engine& engine, std::string_view name);

}  // namespace og::flow
