/*
 * Feeds a faulty crane document through a registry holding the crane, driving and camera
 * components, and checks that loading fails with readable errors and adds no objects.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "crane/register.h"
#include "driving/register.h"
#include "cameras/register.h"
#include "platform/content/scene_loader.h"
#include "rig.h"

namespace og::test {
namespace {

// Matches part of a message, so a test need not spell out the whole text.
bool mentions(const std::vector<std::string>& errors, const std::string& what) {
  return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(what) != std::string::npos; });
}

TEST(CraneContent, ShortTelescopeAndEmptyRequiredReferencesAreReportedNotCrashed) {
  Registry registry;
  registerCraneComponents(registry);
  registerDrivingComponents(registry);
  registerCameraComponents(registry);
  ContentLibrary content("/nonexistent", registry);
  // Two faults at once, two arrowFor entries where four are needed and no hook, so the load must
  // report both rather than stop at the first.
  const Json doc = Json::parse(R"({"objects": [
    {"name": "A"}, {"name": "B"},
    {"name": "Crane", "components": [{"type": "CraneController", "arrowFor": ["/A", "/B"]}]}]})");
  Rig r;
  std::vector<std::string> errors;
  EXPECT_FALSE(content.loadDocument(r.scene, doc, "crane.json", errors));
  EXPECT_TRUE(mentions(errors, "arrowFor needs four telescope sections, has 2"));
  EXPECT_TRUE(mentions(errors, "CraneController.hook must be set"));
  EXPECT_TRUE(mentions(errors, "crane.json"));
  EXPECT_EQ(r.scene.find("Crane"), nullptr) << "the broken file leaves nothing behind";
}

}  // namespace
}  // namespace og::test
