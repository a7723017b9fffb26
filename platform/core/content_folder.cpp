/*
 * Picks the content root: the installed service first, then a non-empty OUTRIGGER_CONTENT, then
 * "content" under the working directory.
 */
#include "platform/core/content_folder.h"

#include <cstdlib>

#include "platform/core/engine.h"

namespace og {

std::filesystem::path contentFolder(const Engine& engine) {
  if (const ContentFolder* f = engine.services.find<ContentFolder>()) return f->root;
  if (const char* env = std::getenv("OUTRIGGER_CONTENT"); env && *env) return env;
  return "content";
}

}  // namespace og
