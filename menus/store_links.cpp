/*
 * Looks up store addresses in the settings file's "links" section. An entry that is absent or not
 * text gives an empty result and a log line, and StoreLinkButtons uses that same result to disable
 * its buttons at start.
 */
#include "menus/store_links.h"

#include <filesystem>

#include "kit/settings_file.h"
#include "platform/core/content_folder.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"

namespace og {

std::string storeLink(Engine& engine, std::string_view name) {
  const Json links = settingsSection(engine, "links");
  const std::string key(name);
  if (!links.contains(key) || !links[key].is_string()) {
    engine.log.line("settings", (contentFolder(engine) / "settings.json").string() + ": no text at /links/" + key);
    return "";
  }
  return links[key].get<std::string>();
}

void StoreLinkButtons::start() {
  const struct {
    Ref<Button>& button;
    const char* link;
  } buttons[] = {{rateButton, "rate"}, {moreButton, "more"}};
  for (const auto& b : buttons) {
    Button* button = b.button.get();
    // The button is tested first, so an unset one causes no lookup and no log line.
    if (button && storeLink(engine(), b.link).empty()) button->interactable = false;
  }
}

}  // namespace og
