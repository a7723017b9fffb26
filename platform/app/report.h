#pragma once
// The JSON report of a run: frames run, game time, final scene, log lines, every preference key
// with its value, and the watched objects' poses. Nothing in it depends on the wall clock, so the
// same replay gives a byte-identical report.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/result.h"

namespace og {

class Engine;
class Scene;
class PrefStore;

struct ReportInput {
  long frames = 0;
  const Engine* engine = nullptr;
  const Scene* scene = nullptr;
  const PrefStore* prefs = nullptr;
  std::vector<std::string> watches;
  int exitCode = 0;
};

nlohmann::json buildReport(const ReportInput& in);
/// Writes the report (see writeWholeFile for what the path may be), or says why it cannot.
Result<void> writeReport(const std::string& path, const nlohmann::json& report);

}  // namespace og
