// Scene and prefab files: what loads, and the errors a broken file gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/content/scene_loader.h"

namespace og {
namespace {

namespace fs = std::filesystem;

struct Probe : Component {
  float speed = 1.f;
  int count = 0;
  std::string label;
  Vec3 offset{0.f};
  Ref<SceneObject> target;
  Ref<Probe> peer;
  std::vector<Ref<SceneObject>> list;
  bool woke = false;
  void awake() override { woke = true; }
  void bump(int n) { count += n; }
};

struct LoaderFixture : ::testing::Test {
  fs::path root;
  Registry registry;
  Engine engine;
  std::unique_ptr<ContentLibrary> lib;

  void SetUp() override {
    root = fs::temp_directory_path() / ("og_content_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "prefabs");
    registry.add<Probe>("Probe")
        .field("speed", &Probe::speed)
        .field("count", &Probe::count)
        .field("label", &Probe::label)
        .field("offset", &Probe::offset)
        .field("target", &Probe::target)
        .field("peer", &Probe::peer)
        .field("list", &Probe::list)
        .op("bump", &Probe::bump)
        .check([](const Probe& p) { return p.count < 0 ? std::string("count must not be negative") : std::string(); });
    lib = std::make_unique<ContentLibrary>(root, registry);
    engine.instantiator = lib.get();
  }
  void TearDown() override { fs::remove_all(root); }
  void write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
};

TEST_F(LoaderFixture, LoadsObjectsPrefabsOverridesAndReferences) {
  write("prefabs/truck.json", R"({"name": "Truck", "components": [{"type": "Probe", "target": "Cab", "peer": "."}],
      "children": [{"name": "Cab", "position": [0, 2, 0]}]})");
  write("scenes/yard.json", R"({"objects": [
      {"name": "Ground", "tag": "Road", "components": [{"type": "Probe", "speed": 2.5, "label": "çekici", "target": "/Crane/Cab",
        "list": ["/Ground", "/Crane"], "offset": [1, 2, 3]}]},
      {"prefab": "truck", "name": "Crane", "position": [10, 0, 0],
       "overrides": {"": {"components": {"Probe": {"count": 4}}}, "Cab": {"active": false}}}]})");
  std::vector<std::string> errors;
  auto scene = lib->loadScene(engine, "yard", errors);
  ASSERT_TRUE(scene) << (errors.empty() ? "" : errors[0]);
  SceneObject* ground = scene->findPath("/Ground");
  SceneObject* crane = scene->findPath("/Crane");
  ASSERT_TRUE(ground && crane);
  auto* gp = ground->getComponent<Probe>();
  auto* cp = crane->getComponent<Probe>();
  EXPECT_EQ(ground->tag(), "Road");
  EXPECT_FLOAT_EQ(gp->speed, 2.5f);
  EXPECT_EQ(gp->label, "çekici");
  EXPECT_EQ(gp->offset, Vec3(1, 2, 3));
  EXPECT_EQ(gp->target.get(), scene->findPath("/Crane/Cab"));
  ASSERT_EQ(gp->list.size(), 2u);
  EXPECT_EQ(gp->list[1].get(), crane);
  EXPECT_EQ(cp->count, 4);
  EXPECT_EQ(cp->target.get(), scene->findPath("/Crane/Cab"));  // relative to the instance root
  EXPECT_EQ(cp->peer.get(), cp);
  EXPECT_FALSE(scene->findPath("/Crane/Cab")->activeSelf());
  EXPECT_EQ(crane->node().position(), Vec3(10, 0, 0));
  EXPECT_TRUE(gp->woke);

  // A prefab placed at run time wakes, and its relative references land on the new copy.
  SceneObject* extra = scene->instantiate("truck", Vec3(0, 0, 5), identityQuat());
  ASSERT_TRUE(extra);
  EXPECT_EQ(extra->getComponent<Probe>()->target.get(), &extra->node().find("Cab")->object());
  EXPECT_TRUE(extra->getComponent<Probe>()->woke);
}

struct BrokenCase {
  const char* name;
  const char* scene;
  const char* expected;  // a fragment of the first error
  const char* file = "broken.json";  // the file the error names
};

class BrokenFiles : public LoaderFixture, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenFiles, RefusedWithWhereAndWhat) {
  write("prefabs/self.json", R"({"prefab": "self"})");
  write("prefabs/leaf.json", R"({"name": "Leaf"})");
  write("scenes/broken.json", GetParam().scene);
  std::vector<std::string> errors;
  auto scene = lib->loadScene(engine, "broken", errors);
  EXPECT_FALSE(scene);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find(GetParam().file), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(GetParam().expected), std::string::npos) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(
    Content, BrokenFiles,
    ::testing::Values(
        BrokenCase{"syntax", "{\"objects\": [\n  {\"name\": \"A\",}\n]}", "line 2, column"},
        BrokenCase{"unknown_type", R"({"objects": [{"components": [{"type": "Nope"}]}]})", "/objects/0/components/0/type: unknown component type \"Nope\""},
        BrokenCase{"unknown_field", R"({"objects": [{"components": [{"type": "Probe", "sped": 1}]}]})", "unknown field \"sped\" of Probe (fields: speed"},
        BrokenCase{"wrong_type", R"({"objects": [{"components": [{"type": "Probe", "speed": "fast"}]}]})", "/objects/0/components/0/speed: expected float, found text"},
        BrokenCase{"short_vector", R"({"objects": [{"position": [1, 2]}]})", "/objects/0/position: expected Vec3"},
        BrokenCase{"dangling", R"({"objects": [{"components": [{"type": "Probe", "target": "/Missing"}]}]})", "no object at path \"/Missing\""},
        BrokenCase{"wrong_component", R"({"objects": [{"name": "A"}, {"components": [{"type": "Probe", "peer": "/A"}]}]})", "has no component of the expected type"},
        BrokenCase{"failed_check", R"({"objects": [{"components": [{"type": "Probe", "count": -1}]}]})", "count must not be negative"},
        BrokenCase{"missing_prefab", R"({"objects": [{"prefab": "ghost"}]})", "no prefab \"ghost\""},
        BrokenCase{"recursive_prefab", R"({"objects": [{"prefab": "self"}]})", "nests more than", "self.json"},
        BrokenCase{"bad_override", R"({"objects": [{"prefab": "leaf", "overrides": {"X": {}}}]})", "/objects/0/overrides/X: the prefab has no child \"X\""},
        BrokenCase{"unknown_key", R"({"objects": [{"nmae": "A"}]})", "unknown key \"nmae\""},
        BrokenCase{"int_overflow", R"({"objects": [{"components": [{"type": "Probe", "count": 99999999999}]}]})", "out of range"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(LoaderFixture, CheckAllReportsEveryBrokenFile) {
  write("scenes/good.json", R"({"objects": [{"name": "A"}]})");
  write("scenes/bad.json", R"({"objects": [{"components": [{"type": "Nope"}]}]})");
  write("prefabs/bad_prefab.json", R"({"components": [{"type": "Probe", "speed": true}]})");
  write("other.json", "{oops");
  auto errors = lib->checkAll(engine);
  ASSERT_EQ(errors.size(), 3u);
  std::string all;
  for (auto& e : errors) all += e + "\n";
  EXPECT_NE(all.find("bad.json"), std::string::npos) << all;
  EXPECT_NE(all.find("bad_prefab.json"), std::string::npos) << all;
  EXPECT_NE(all.find("other.json: line 1"), std::string::npos) << all;
}

TEST_F(LoaderFixture, OperationCallsReachTheirTarget) {
  write("scenes/ops.json", R"({"objects": [{"name": "A", "components": [{"type": "Probe"}]}]})");
  std::vector<std::string> errors;
  auto scene = lib->loadScene(engine, "ops", errors);
  ASSERT_TRUE(scene);
  OperationCall call{Ref<SceneObject>(scene->findPath("/A")), "Probe", "bump", 3};
  EXPECT_EQ(validateOperationCalls({call}, registry), "");
  runOperationCalls({call, call}, registry, engine.log);
  EXPECT_EQ(scene->findPath("/A")->getComponent<Probe>()->count, 6);
  OperationCall wrongArg{call.target, "Probe", "bump", "three"};
  EXPECT_NE(validateOperationCalls({wrongArg}, registry).find("expects an int"), std::string::npos);
  runOperationCalls({wrongArg}, registry, engine.log);
  EXPECT_EQ(scene->findPath("/A")->getComponent<Probe>()->count, 6);
}

}  // namespace
}  // namespace og
