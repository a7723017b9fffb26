/*
 * Tests crane content from two sides. The first test feeds the loader a deliberately faulty scene
 * document and expects a refusal with readable messages and an empty scene. The second loads no
 * scene at all: it walks the raw JSON of the shipped scenes and prefabs, gathers the sound names
 * into a set, and then asks the clip library for each one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "cameras/register.h"
#include "controls/register.h"
#include "vehicles/common/register.h"
#include "vehicles/truck_crane/register.h"
#include "platform/audio/clip_library.h"
#include "platform/content/scene_loader.h"
#include "platform/core/log.h"
#include "tests/support/scene_rig.h"

namespace og::test {
namespace {

bool mentions(const std::vector<std::string>& errors, const std::string& what) {
  return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(what) != std::string::npos; });
}

TEST(CraneContent, ShortTelescopeAndEmptyRequiredReferencesAreReportedNotCrashed) {
  Registry registry;
  registerControlsComponents(registry);
  registerCommonVehicleComponents(registry);
  registerTruckCraneComponents(registry);
  registerCameraComponents(registry);
  ContentLibrary content("/nonexistent", registry);
  // One component carries two faults, two sections where four are needed and no hook, and a single
  // load has to report both.
  const Json doc = Json::parse(R"({"objects": [
    {"name": "A"}, {"name": "B"},
    {"name": "Crane", "components": [{"type": "CraneController", "arrowFor": ["/A", "/B"]}]}]})");
  SceneRig r;
  std::vector<std::string> errors;
  EXPECT_FALSE(content.loadDocument(*r.scene, doc, "crane.json", errors));
  EXPECT_TRUE(mentions(errors, "arrowFor needs four telescope sections, has 2"));
  EXPECT_TRUE(mentions(errors, "CraneController.hook must be set"));
  EXPECT_TRUE(mentions(errors, "crane.json"));
  EXPECT_EQ(r.scene->find("Crane"), nullptr) << "the broken file leaves nothing behind";
}

// Every sound a shipped scene or prefab names can be had, as a file or as a recipe: the crane
// levels' failure sound and the parked car's alarm among them.
TEST(CraneContent, EveryClipTheShippedScenesNameCanBePlayed) {
  const std::filesystem::path content = std::getenv("OUTRIGGER_CONTENT");
  Log log;
  ClipLibrary clips(content / "sounds", log);
  // Keys match by name alone, at any depth and in any component, so a sound field with a new name
  // goes unchecked until it is added here.
  const std::set<std::string> clipFields = {"clip", "clipLost", "clipSucces", "horn", "startEngine", "stopEngine",
                                            "turnIndicatorSound", "suspension", "suspensionStop"};
  std::set<std::string> named;
  std::function<void(const Json&)> walk = [&](const Json& j) {
    if (j.is_array())
      for (const Json& e : j) walk(e);
    if (!j.is_object()) return;
    for (const auto& [key, value] : j.items()) {
      // An empty string counts as no sound chosen, so it is not looked up.
      if (value.is_string() && clipFields.count(key) && !value.get<std::string>().empty()) named.insert(value.get<std::string>());
      walk(value);
    }
  };
  for (const char* folder : {"scenes", "prefabs"})
    for (const auto& entry : std::filesystem::directory_iterator(content / folder)) {
      if (entry.path().extension() != ".json") continue;
      const Result<Json> doc = parseJsonFile(entry.path());
      ASSERT_TRUE(doc) << entry.path() << ": " << doc.error();
      walk(*doc);
    }
  // Guards the loop below, which would pass without checking anything if the walk had gathered no
  // names.
  for (const char* needed : {"lost", "car_alarm"}) EXPECT_TRUE(named.count(needed)) << needed << " is named";
  for (const std::string& name : named) {
    const auto clip = clips.find(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->frameCount(), 0u) << name;
  }
}

}  // namespace
}  // namespace og::test
