#pragma once
// Runs the game headless from code, the way `outrigger --headless` does, and hands back the
// report: for tests that play a scene or a replay end to end.

#include <nlohmann/json.hpp>

#include "platform/app/app.h"
#include "platform/app/run_options.h"

namespace og {

struct HeadlessResult {
  int exitCode = 0;
  nlohmann::json report;  // null when the run wrote none
};

/// Runs with options.headless forced on. An empty data dir becomes a fresh temporary folder
/// (removed afterwards) so tests never touch the player's save data; the report goes to a
/// temporary file unless options.report names one.
HeadlessResult runHeadless(RunOptions options, const GameHooks& hooks);

}  // namespace og
