#pragma once
// Shipped content with every component the game registers: a whole shipped scene, or the
// crane_truck prefab parked on a flat slab of ground for tests of how the crane as players get it
// behaves. Header-only: only test targets that link every component include it.

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/register_all.h"
#include "platform/content/scene_loader.h"
#include "tests/support/scene_rig.h"

namespace og::test {

struct ShippedCraneRig : SceneRig {
  Registry registry;
  std::unique_ptr<ContentLibrary> content;
  SceneObject* truck = nullptr;  ///< the crane truck's root, null if the prefab failed to load

  /// `source` names the document in load errors; `withAudio` installs the sound service first.
  explicit ShippedCraneRig(const std::string& source, bool withAudio = false) {
    if (withAudio) installAudio();
    registerAllComponents(registry);
    content = std::make_unique<ContentLibrary>(std::getenv("OUTRIGGER_CONTENT"), registry);
    engine.instantiator = content.get();
    const Json doc = Json::parse(R"({"objects": [
      {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]},
      {"prefab": "crane_truck", "name": "CraneTruck", "position": [0, 0.95, 0]}]})");
    std::vector<std::string> errors;
    EXPECT_TRUE(content->loadDocument(*scene, doc, source, errors)) << (errors.empty() ? "" : errors.front());
    truck = scene->find("CraneTruck");
  }
};

/// Shipped scene `name` from the test environment's content folder; `loaded` says whether it came
/// back (every load problem fails the test).
struct ShippedSceneRig : SceneRig {
  std::unique_ptr<ContentLibrary> content;
  bool loaded = false;

  explicit ShippedSceneRig(const std::string& name) : SceneRig(name) {
    Registry& registry = engine.services.set(std::make_unique<Registry>());
    registerAllComponents(registry);
    content = std::make_unique<ContentLibrary>(std::getenv("OUTRIGGER_CONTENT"), registry);
    engine.instantiator = content.get();
    loaded = load(*content, name);
  }
};

}  // namespace og::test
