#pragma once
// The addresses the entry menu opens ("rate" and "more"), read from content/settings.json so that
// a build can point them elsewhere without touching code.

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/ui/button.h"

namespace og {
class Engine;
}

namespace og {

/// The address stored under `name` in the settings file's "links" object, or "" (with one log
/// line) when the file, the entry or the content folder is missing.
std::string storeLink(Engine& engine, std::string_view name);

}  // namespace og

namespace og {

/// Beside the entry menu: a store button whose address the build leaves unset is disabled at
/// start, so a tap never opens a placeholder.
class StoreLinkButtons : public Component {
 public:
  Ref<Button> rateButton;  ///< opens the "rate" address
  Ref<Button> moreButton;  ///< opens the "more" address

  void start() override;
};

}  // namespace og
