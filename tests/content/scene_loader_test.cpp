// Scene and prefab files: what loads, and the errors a broken file gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>

#include "platform/content/scene_loader.h"
#include "tests/support/temp_dir.h"

namespace og {
namespace {

namespace fs = std::filesystem;

// Slow is 0 and Fast is 1, so the integer 7 in the broken cases belongs to neither name.
enum class Pace { Slow, Fast };
}  // namespace
// A specialization may not be declared inside the unnamed namespace, which does not enclose the
// template. That is why the namespace is closed just before and opened again after. It also has to
// come before SetUp registers a field of type Pace.
template <>
struct EnumNames<Pace> {
  static constexpr bool kNamed = true;
  static std::optional<Pace> parse(std::string_view n) {
    // The match is exact, including case. An empty result means that the name is unknown, which
    // the enum_unknown_name case expects to see as a load error.
    if (n == "Slow") return Pace::Slow;
    if (n == "Fast") return Pace::Fast;
    return std::nullopt;
  }
  static std::string name(Pace p) { return p == Pace::Fast ? "Fast" : "Slow"; }
};
namespace {

// Carries one field for each kind of value the tests load: numbers, text, vectors, an enum,
// content names, operation calls, and references to objects and components, both single and in a
// list. Its defaults matter too, since bump() adds to a count that starts at 0.
struct Probe : Component {
  Pace pace = Pace::Slow;
  Vec4 tintColor{1.f};
  std::vector<std::string> skins;
  std::vector<OperationCall> onBump;
  float speed = 1.f;
  int count = 0;
  std::string label;
  Vec3 offset{0.f};
  Ref<SceneObject> target;
  Ref<Probe> peer;
  std::vector<Ref<SceneObject>> list;
  // Not registered as a field, so content cannot set it; true proves that awake() ran.
  bool woke = false;
  void awake() override { woke = true; }
  void bump(int n) { count += n; }
};

// A type whose own default is no number: loading says so instead of handing it to the game.
struct Drifting : Component {
  // JSON has no way to write infinity, and a literal too large is refused while loading, so a
  // default is how such a value can get into a component. The non_finite_default case places this
  // type without giving any field.
  float speed = std::numeric_limits<float>::infinity();
};

// Gives each test its own folder, registry, engine and library. Declaration order matters: root is
// taken from tmp and must follow it, and the library comes last so that it is destroyed before the
// registry and engine it works with.
struct LoaderFixture : ::testing::Test {
  test::TempDir tmp{"content"};
  const fs::path root = tmp.path();
  Registry registry;
  Engine engine;
  std::unique_ptr<ContentLibrary> lib;

  void SetUp() override {
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "prefabs");
    // The strings are the keys used in the JSON. Speed is registered first, and the unknown_field
    // case relies on that, expecting the list of fields to begin with it. The final check sees the
    // whole component and returns an empty string when content. Note that tintColor must lie in 0
    // to 1 while offset may hold 2 and 3, although both are registered in the same plain way.
    registry.add<Probe>("Probe")
        .field("speed", &Probe::speed)
        .field("count", &Probe::count)
        .field("label", &Probe::label)
        .field("offset", &Probe::offset)
        .field("target", &Probe::target)
        .field("peer", &Probe::peer)
        .field("list", &Probe::list)
        .field("pace", &Probe::pace)
        .field("tintColor", &Probe::tintColor)
        .field("skins", &Probe::skins, ContentName::Material)
        .field("onBump", &Probe::onBump)
        .op("bump", &Probe::bump)
        .check([](const Probe& p) { return p.count < 0 ? std::string("count must not be negative") : std::string(); });
    registry.add<Drifting>("Drifting").field("speed", &Drifting::speed);
    // Stands in for a material library: Red is the only known name, and an empty string means
    // accepted. Since skins is registered as a list of materials, each entry goes through here,
    // and the error adds its index, as in skins/1 for ["Red", "Blue"].
    registry.setNameCheck(ContentName::Material, [](Engine&, const std::string& n) {
      return n == "Red" ? std::string() : "unknown material \"" + n + "\"";
    });
    // The engine receives a bare pointer, so the library has to outlive any instantiate() call
    // made through a scene.
    lib = std::make_unique<ContentLibrary>(root, registry);
    engine.instantiator = lib.get();
  }
  void write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
};

TEST_F(LoaderFixture, LoadsObjectsPrefabsOverridesAndReferences) {
  // Both paths start at the root of the placed copy: "Cab" is its child and "." the root itself,
  // so peer ends up pointing at the very component that holds it.
  write("prefabs/truck.json", R"({"name": "Truck", "components": [{"type": "Probe", "target": "Cab", "peer": "."}],
      "children": [{"name": "Cab", "position": [0, 2, 0]}]})");
  // Ground refers to /Crane/Cab, which comes later in the file, so references can only be resolved
  // once the objects of the scene exist. The name given at the placing replaces the prefab's own,
  // hence /Crane and not /Truck. In the overrides the empty key means the root of the copy and
  // "Cab" its child.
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
  // The scene now holds two trucks, so the target is compared with the Cab under this copy;
  // finding the Cab of Crane would be wrong.
  EXPECT_EQ(extra->getComponent<Probe>()->target.get(), &extra->node().find("Cab")->object());
  EXPECT_TRUE(extra->getComponent<Probe>()->woke);
}

TEST_F(LoaderFixture, PrefabPathsClimbToWhatStandsBesideTheInstance) {
  // A trigger that names its level's manager, and a manager that names the zone beside it.
  write("prefabs/zone.json", R"({"name": "Zone", "children": [{"name": "Corner", "components": [{"type": "Probe", "target": "../Manager"}]}],
      "components": [{"type": "Probe", "target": "../../Sign", "list": ["..", "Corner", "../Zone/Corner"]}]})");
  write("prefabs/manager.json", R"({"name": "Manager", "components": [{"type": "Probe", "target": "../Zone/Corner"}]})");
  // Extra is added by the scene but sits inside the zone, so its "Corner" also starts at
  // /Level/Zone. The second zone is a root, where the prefab's own paths lead nowhere:
  // "../../Sign" climbs too far, ".." is no object, and no root is called Zone or Manager. Its
  // overrides replace each of those paths, or the load would fail.
  write("scenes/level.json", R"({"objects": [{"name": "Sign"}, {"name": "Level", "children": [
      {"prefab": "manager"},
      {"prefab": "zone", "overrides": {"Corner": {"components": {"Probe": {"peer": "../Manager"}}}},
       "children": [{"name": "Extra", "components": [{"type": "Probe", "target": "Corner"}]}]}]},
      {"prefab": "zone", "name": "Loose", "overrides": {".": {"components": {"Probe": {"target": "../Sign", "list": []}}},
                                                        "Corner": {"components": {"Probe": {"target": "/Sign"}}}}}]})");
  std::vector<std::string> errors;
  auto scene = lib->loadScene(engine, "level", errors);
  ASSERT_TRUE(scene) << (errors.empty() ? "" : errors[0]);
  // Meant for paths known to exist and to carry a Probe, as the result is used without a null
  // check.
  auto probe = [&](const char* path) { return scene->findPath(path)->getComponent<Probe>(); };
  SceneObject* manager = scene->findPath("/Level/Manager");
  EXPECT_EQ(probe("/Level/Manager")->target.get(), scene->findPath("/Level/Zone/Corner"));
  EXPECT_EQ(probe("/Level/Zone/Corner")->target.get(), manager);
  EXPECT_EQ(probe("/Level/Zone/Corner")->peer.get(), manager->getComponent<Probe>());  // an override's path starts at the instance
  EXPECT_EQ(probe("/Level/Zone/Extra")->target.get(), scene->findPath("/Level/Zone/Corner"));
  EXPECT_EQ(probe("/Level/Zone")->target.get(), scene->findPath("/Sign"));
  auto& list = probe("/Level/Zone")->list;
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].get(), scene->findPath("/Level"));
  EXPECT_EQ(list[1].get(), scene->findPath("/Level/Zone/Corner"));
  EXPECT_EQ(list[2].get(), scene->findPath("/Level/Zone/Corner"));
  // Beside a root instance are the other roots.
  EXPECT_EQ(probe("/Loose")->target.get(), scene->findPath("/Sign"));
}

TEST_F(LoaderFixture, AnOverriddenPathReplacesThePrefabsPath) {
  // The prefab's own paths name objects this scene lacks, and its list is longer than the new one.
  write("prefabs/sign.json", R"({"name": "Sign", "components": [{"type": "Probe", "target": "/Elsewhere",
      "list": ["/Elsewhere", "/Elsewhere", "/Elsewhere", "/Elsewhere", "/Elsewhere"]}]})");
  write("scenes/road.json", R"({"objects": [{"name": "Post"},
      {"prefab": "sign", "overrides": {".": {"components": {"Probe": {"target": "/Post", "list": ["/Post"]}}}}}]})");
  std::vector<std::string> errors;
  auto scene = lib->loadScene(engine, "road", errors);
  ASSERT_TRUE(scene) << (errors.empty() ? "" : errors[0]);
  auto* p = scene->findPath("/Sign")->getComponent<Probe>();
  EXPECT_EQ(p->target.get(), scene->findPath("/Post"));
  // The size has to shrink from five to one. Writing the new entry over the first and keeping the
  // rest would leave four references to /Elsewhere.
  ASSERT_EQ(p->list.size(), 1u);
  EXPECT_EQ(p->list[0].get(), scene->findPath("/Post"));
}

// A row of the table below. The file defaults to the scene and is given only where the fault lies
// in another file, as for recursive_prefab, whose error belongs to self.json.
struct BrokenCase {
  const char* name;
  const char* scene;
  const char* expected;  // a fragment of the first error
  const char* file = "broken.json";  // the file the error names
};

class BrokenFiles : public LoaderFixture, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenFiles, RefusedWithWhereAndWhat) {
  // These prefabs are written for each row, whether used or not. That self.json is broken does not
  // disturb the other rows, since each expects its own fault as the first error.
  write("prefabs/self.json", R"({"prefab": "self"})");
  write("prefabs/leaf.json", R"({"name": "Leaf"})");
  write("prefabs/probe.json", R"({"name": "P", "components": [{"type": "Probe"}]})");
  write("scenes/broken.json", GetParam().scene);
  std::vector<std::string> errors;
  auto scene = lib->loadScene(engine, "broken", errors);
  EXPECT_FALSE(scene);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find(GetParam().file), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(GetParam().expected), std::string::npos) << errors[0];
}

// Numbers can fail at three stages. 1e309 is beyond a double, so parsing stops and gives line and
// column; column 32, counted from 1, is the last digit of the number. 1e39 parses but exceeds a
// float, so the error gives the place in the JSON instead. 99999999999 is a whole number but
// larger than a 32-bit int. Rows with overrides expect the place inside the overrides of the
// scene, not in the prefab that is changed.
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
        BrokenCase{"recursive_prefab", R"({"objects": [{"prefab": "self"}]})", "/prefab: prefab \"self\" includes itself (self -> self)", "self.json"},
        BrokenCase{"number_beyond_double", R"({"objects": [{"position": [1e309, 0, 0]}]})", "line 1, column 32: a number beyond the range of a double"},
        BrokenCase{"float_beyond_float", R"({"objects": [{"position": [1e39, 0, 0]}]})", "/objects/0/position/0: number 1e+39 is beyond the range of a float"},
        BrokenCase{"field_beyond_float", R"({"objects": [{"components": [{"type": "Probe", "speed": -1e39}]}]})", "/objects/0/components/0/speed: number -1e+39 is beyond the range of a float"},
        BrokenCase{"duplicate_key", R"({"objects": [{"name": "A", "name": "B"}]})", "broken.json: /objects/0: key \"name\" appears twice"},
        BrokenCase{"bad_override", R"({"objects": [{"prefab": "leaf", "overrides": {"X": {}}}]})", "/objects/0/overrides/X: the prefab has no child \"X\""},
        BrokenCase{"override_unknown_field", R"({"objects": [{"prefab": "probe", "overrides": {".": {"components": {"Probe": {"sped": 2}}}}}]})",
                   "/objects/0/overrides/./components/Probe/sped: unknown field \"sped\" of Probe"},
        BrokenCase{"override_missing_component", R"({"objects": [{"prefab": "leaf", "overrides": {".": {"components": {"Probe": {"speed": 2}}}}}]})",
                   "has no component \"Probe\" to override"},
        BrokenCase{"climbs_past_the_scene", R"({"objects": [{"prefab": "probe", "overrides": {".": {"components": {"Probe": {"target": "../../A"}}}}}]})",
                   "no object at path \"../../A\""},
        BrokenCase{"climbs_outside_prefabs", R"({"objects": [{"components": [{"type": "Probe", "target": "../A"}]}]})", "no object at path \"../A\""},
        BrokenCase{"unknown_key", R"({"objects": [{"nmae": "A"}]})", "unknown key \"nmae\""},
        BrokenCase{"int_overflow", R"({"objects": [{"components": [{"type": "Probe", "count": 99999999999}]}]})", "out of range"},
        BrokenCase{"enum_int_outside_names", R"({"objects": [{"components": [{"type": "Probe", "pace": 7}]}]})",
                   "/objects/0/components/0/pace: integer 7 is none of the names' values"},
        BrokenCase{"enum_unknown_name", R"({"objects": [{"components": [{"type": "Probe", "pace": "Quick"}]}]})", "/pace: unknown name \"Quick\""},
        BrokenCase{"colour_beyond_one", R"({"objects": [{"components": [{"type": "Probe", "tintColor": [1, 1.5, 0, 1]}]}]})",
                   "/objects/0/components/0/tintColor/1: colour channel 1.5 is outside 0 to 1"},
        BrokenCase{"colour_negative", R"({"objects": [{"components": [{"type": "Probe", "tintColor": [0, 0, -0.1, 1]}]}]})", "/tintColor/2: colour channel"},
        BrokenCase{"unknown_content_name", R"({"objects": [{"components": [{"type": "Probe", "skins": ["Red", "Blue"]}]}]})",
                   "/objects/0/components/0/skins/1: unknown material \"Blue\""},
        BrokenCase{"unknown_name_in_override", R"({"objects": [{"prefab": "probe", "overrides": {".": {"components": {"Probe": {"skins": ["Plaid"]}}}}}]})",
                   "/objects/0/overrides/./components/Probe/skins/0: unknown material \"Plaid\""},
        BrokenCase{"call_of_unknown_type", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "onBump": [{"target": "/A", "type": "Prob", "op": "bump"}]}]}]})",
                   "/objects/0/components/0/onBump: call of \"bump\": unknown component type \"Prob\""},
        BrokenCase{"call_of_unknown_operation", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "onBump": [{"target": "/A", "op": "bmp"}]}]}]})",
                   "/onBump: call of \"bmp\": no component on /A has an operation \"bmp\""},
        BrokenCase{"call_with_wrong_argument", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "onBump": [{"target": "/A", "op": "bump", "arg": "two"}]}]}]})",
                   "call of \"bump\" expects an int"},
        BrokenCase{"non_finite_default", R"({"objects": [{"name": "D", "components": [{"type": "Drifting"}]}]})", "object /D: Drifting.speed is not a finite number"}),
    [](const auto& param) { return std::string(param.param.name); });

// Files built to exhaust the loader: each is refused with its file and place, quickly and once.
TEST_F(LoaderFixture, HostileFilesAreRefusedBeforeTheyGrow) {
  // Holds strings of its own, unlike the rows above, because some of these scenes are put together
  // at run time.
  struct Case {
    std::string name;
    std::string scene;
    const char* expected;
  };
  // Each round opens an object and a list, so the text nests about 100000 deep. A parser that
  // recursed without a limit could use up the stack; the expected error stops it past 128.
  std::string deepChildren;
  for (int i = 0; i < 50000; ++i) deepChildren += R"({"children": [)";
  deepChildren += "{}";
  for (int i = 0; i < 50000; ++i) deepChildren += "]}";
  // Three self-inclusions fan out 3^16 times unless the first repeat is refused.
  write("prefabs/fan.json", R"({"children": [{"prefab": "fan"}, {"prefab": "fan"}, {"prefab": "fan"}]})");
  // A loop through two files, where neither names itself. Loading ping leads to pong and back to
  // ping, so the repeat is found while reading pong.json, and the message shows the chain ping ->
  // pong -> ping.
  write("prefabs/ping.json", R"({"children": [{"prefab": "pong"}]})");
  write("prefabs/pong.json", R"({"children": [{"prefab": "ping"}]})");
  const Case cases[] = {
      {"huge_integer", R"({"objects": [{"layer": )" + std::string(400, '9') + "}]}", "beyond the range of a double"},
      {"deep_children", R"({"objects": [)" + deepChildren + "]}", "nested more than 128 deep"},
      {"self_fan_out", R"({"objects": [{"prefab": "fan"}]})", "prefab \"fan\" includes itself (fan -> fan)"},
      {"mutual", R"({"objects": [{"prefab": "ping"}]})", "pong.json: /children/0/prefab: prefab \"ping\" includes itself (ping -> pong -> ping)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write("scenes/hostile.json", c.scene);
    std::vector<std::string> errors;
    EXPECT_FALSE(lib->loadScene(engine, "hostile", errors));
    ASSERT_FALSE(errors.empty());
    // The count and length are bounded because the input is not. The 400 digits of huge_integer
    // cannot be quoted in full in a message shorter than 400 characters, nor can a path through
    // thousands of children.
    EXPECT_LE(errors.size(), 3u) << errors[0];
    EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0].substr(0, 300);
    EXPECT_LT(errors[0].size(), 400u);
  }
}

TEST_F(LoaderFixture, OneLoadBuildsAtMostTheObjectLimit) {
  lib->setMaxObjectsPerLoad(5);
  // The prefab is three objects, its root and two children. The first scene thus comes to 1 + 3 +
  // 1 = 5, exactly the limit, and must load. In the second the first three entries already make 5,
  // so the entry at /objects/3 is the sixth object and is refused.
  write("prefabs/pair.json", R"({"children": [{}, {}]})");
  write("scenes/five.json", R"({"objects": [{}, {"prefab": "pair"}, {}]})");
  write("scenes/six.json", R"({"objects": [{}, {"prefab": "pair"}, {}, {}, {}, {}, {}]})");
  std::vector<std::string> errors;
  EXPECT_TRUE(lib->loadScene(engine, "five", errors)) << (errors.empty() ? "" : errors[0]);
  auto six = lib->loadScene(engine, "six", errors);
  EXPECT_FALSE(six);
  // Three more entries follow the refused one and must not add errors of their own. The list is
  // shared with the load before, which left it empty.
  ASSERT_EQ(errors.size(), 1u) << errors.back();
  EXPECT_NE(errors[0].find("six.json: /objects/3: more than 5 objects in one load"), std::string::npos) << errors[0];
  Scene scene(engine, "run");
  // The limit holds for run-time copies too: the three objects of pair exceed 2. instantiate()
  // takes no error list, so it returns null and the reason is looked for in the engine's log.
  lib->setMaxObjectsPerLoad(2);
  EXPECT_FALSE(scene.instantiate("pair", Vec3(0.f), identityQuat()));
  EXPECT_TRUE(engine.log.contains("more than 2 objects")) << (engine.log.lines().empty() ? "" : engine.log.lines().back());
}

TEST_F(LoaderFixture, CheckSurvivesLoopsAndFoldersThatAreNotContent) {
  write("scenes/good.json", R"({"objects": [{"name": "A"}]})");
  // The first link points at itself, so opening it fails and the check must report it by name. The
  // second leads from scenes back to the content root; following it would go round through
  // scenes/again without end.
  fs::create_symlink("loop.json", root / "loop.json");
  fs::create_directory_symlink(root, root / "scenes" / "again");
  std::vector<std::string> errors = lib->checkAll(engine);
  std::string all;
  for (auto& e : errors) all += e + "\n";
  EXPECT_NE(all.find("loop.json"), std::string::npos) << all;
  // Given the root of the disk, the check has to give up with this one error instead of reading
  // whatever JSON lies below it.
  ContentLibrary top("/", registry);
  errors = top.checkAll(engine);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("not a content folder"), std::string::npos) << errors[0];
}

TEST_F(LoaderFixture, CheckAllReportsEveryBrokenFile) {
  // The scene places used, which in turn includes inner. inner points at /A, an object that only
  // this scene has, so checking it alone would report a broken path that is in fact fine.
  write("scenes/good.json", R"({"objects": [{"name": "A"}, {"prefab": "used"}]})");
  write("scenes/bad.json", R"({"objects": [{"components": [{"type": "Nope"}]}]})");
  write("prefabs/bad_prefab.json", R"({"components": [{"type": "Probe", "speed": true}]})");
  // Placed by a scene, and inside it: checked where they stand, so a path to the scene is fine.
  write("prefabs/used.json", R"({"name": "U", "children": [{"prefab": "inner"}]})");
  write("prefabs/inner.json", R"({"name": "I", "components": [{"type": "Probe", "target": "/A"}]})");
  write("prefabs/unused.json", R"({"name": "Spare"})");
  // Lies in neither scenes nor prefabs, yet its syntax is checked as well.
  write("other.json", "{oops");
  std::vector<std::string> warnings;
  auto errors = lib->checkAll(engine, &warnings);
  std::string all;
  for (auto& e : errors) all += e + "\n";
  // Exactly three: the scene bad, bad_prefab and other. bad_prefab is placed nowhere, so it is
  // checked by itself and also gets a warning, while unused is valid and gets the warning only.
  // The errors are joined and may come in any order; the warnings are compared by position.
  ASSERT_EQ(errors.size(), 3u) << all;
  EXPECT_NE(all.find("bad.json"), std::string::npos) << all;
  EXPECT_NE(all.find("bad_prefab.json: /components/0/speed"), std::string::npos) << all;  // still checked alone
  EXPECT_NE(all.find("other.json: line 1"), std::string::npos) << all;
  // Unplaced prefabs are reported, but are not broken content.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("bad_prefab.json: prefab \"bad_prefab\" is placed by no scene"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("unused.json: prefab \"unused\" is placed by no scene"), std::string::npos) << warnings[1];
}

TEST_F(LoaderFixture, OperationCallsReachTheirTarget) {
  write("scenes/ops.json", R"({"objects": [{"name": "A", "components": [{"type": "Probe"}]}]})");
  std::vector<std::string> errors;
  auto scene = lib->loadScene(engine, "ops", errors);
  ASSERT_TRUE(scene);
  OperationCall call{Ref<SceneObject>(scene->findPath("/A")), "Probe", "bump", 3};
  // An empty string means that the calls can run. Validation alone must not run them: the count
  // below is 6, from the two runs of 3 that follow.
  EXPECT_EQ(validateOperationCalls({call}, registry), "");
  runOperationCalls({call, call}, registry, engine.log);
  EXPECT_EQ(scene->findPath("/A")->getComponent<Probe>()->count, 6);
  OperationCall wrongArg{call.target, "Probe", "bump", "three"};
  EXPECT_NE(validateOperationCalls({wrongArg}, registry).find("expects an int"), std::string::npos);
  // Running a call with text where an int is expected must leave the target alone, so the count
  // stays at 6.
  runOperationCalls({wrongArg}, registry, engine.log);
  EXPECT_EQ(scene->findPath("/A")->getComponent<Probe>()->count, 6);
  // A control that fires every frame at a call that cannot run says so once.
  OperationCall gone{Ref<SceneObject>(), "Probe", "bump", 1};
  // wrongArg has already run once above, so it is tried four times and gone three times. One line
  // for each of the two calls is expected, hence 2 and not 7.
  for (int frame = 0; frame < 3; ++frame) runOperationCalls({wrongArg, gone}, registry, engine.log);
  size_t told = 0;
  // The comparison counts as 1 when true, so told is the number of log lines that mention a
  // skipped call.
  for (const auto& l : engine.log.lines()) told += l.find("skipped") != std::string::npos;
  EXPECT_EQ(told, 2u);
}

}  // namespace
}  // namespace og
