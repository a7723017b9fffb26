/*
 * Keeps one pending scene switch and filters addresses before they reach the app's opener.
 */
#include "platform/core/engine.h"

namespace og {

void Engine::loadScene(const std::string& name) {
  // The first request wins until takePendingScene empties the slot.
  if (pendingScene_) {
    log.line("scene", "switch to \"" + name + "\" ignored: \"" + *pendingScene_ + "\" is already pending");
    return;
  }
  pendingScene_ = name;
}

void Engine::openUrl(const std::string& url) {
  bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
  if (!web) {
    log.line("app", "refused to open \"" + url + "\": only http and https addresses are opened");
    return;
  }
  // The message leaves the address out, so its control characters never reach the log.
  for (char ch : url)
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) {
      log.line("app", "refused to open an address with control characters");
      return;
    }
  if (urlOpener)
    urlOpener(url);
  else
    log.line("app", "open address " + url);
}

}  // namespace og
