// The shipped scenes load to the very trees pinned in tests/fixtures/scene_trees: every object's
// path, place among its siblings, pose, flags, components and every field value. Scenes are
// written as prefab instances with overrides; this is what keeps a rewrite of the file from
// changing what the game gets.
//
// To pin a tree on purpose (a scene gains objects, a prefab or a component's fields change), run
// the test with OUTRIGGER_WRITE_TREES=1 and read the fixture's diff before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/register_all.h"
#include "platform/content/registry.h"
#include "platform/content/scene_loader.h"
#include "platform/input/input.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/light.h"

namespace og {
namespace {

namespace fs = std::filesystem;

// The trucks are their own prefabs' business: of a truck the pin keeps only what the scene
// changes in it or adds to it, so tuning a truck does not move every scene's pin.
const std::set<std::string> kVehiclePrefabs = {"crane_truck", "tow_truck"};

// Lines of one object as "relative path|line", for comparing against a prefab loaded alone.
using Lines = std::set<std::string>;

std::string objectLine(const SceneObject& o) {
  Json pose = {encodeValue(o.node().localPosition()), encodeValue(o.node().localRotation()), encodeValue(o.node().localScale())};
  return "active=" + std::to_string(o.activeSelf()) + " tag=" + o.tag() + " layer=" + std::to_string(o.layer()) + " pose=" + pose.dump();
}

std::vector<std::string> componentLines(const SceneObject& o, const Registry& registry) {
  std::vector<std::string> lines;
  for (const auto& c : o.components()) {
    if (c->destroyed()) continue;
    const TypeInfo* t = registry.typeOf(*c);
    Json fields = Json::object();
    if (t)
      for (const auto& f : t->fields) fields[f.name] = f.encode(*c);
    lines.push_back((t ? t->name : std::string("?")) + " enabled=" + std::to_string(c->enabled()) + " " + fields.dump());
  }
  return lines;
}

// One line per object and one per component, fields in declaration order. Under a vehicle,
// lines the prefab alone has at the same place are left out.
void dumpObject(const SceneObject& o, const Registry& registry, std::ostream& out, const std::string& rel = "",
                const Lines* prefab = nullptr) {
  std::string line = objectLine(o);
  std::vector<std::string> comps = componentLines(o, registry);
  bool rootOfPrefab = prefab && rel.empty();
  std::vector<std::string> changed;
  for (const auto& c : comps)
    if (!prefab || !prefab->count(rel + "|" + c)) changed.push_back(c);
  bool same = prefab && !rootOfPrefab && prefab->count(rel + "|" + line) && changed.empty();
  if (!same) {
    out << o.path() << " " << line << "\n";
    for (const auto& c : changed) out << "  " << c << "\n";
  }
  for (const Node* n : o.node().children())
    dumpObject(n->object(), registry, out, prefab ? rel + "/" + n->object().name() : "", prefab);
}

void prefabLines(const SceneObject& o, const Registry& registry, const std::string& rel, Lines& lines) {
  lines.insert(rel + "|" + objectLine(o));
  for (const auto& c : componentLines(o, registry)) lines.insert(rel + "|" + c);
  for (const Node* n : o.node().children()) prefabLines(n->object(), registry, rel + "/" + n->object().name(), lines);
}

// Everything below reads files as they are: nothing wakes before the dump.
struct TreeDump {
  Engine engine;
  Registry& registry = engine.services.set(std::make_unique<Registry>());
  ContentLibrary content{std::getenv("OUTRIGGER_CONTENT"), (registerAllComponents(registry), registry)};
  std::unique_ptr<PrefStore> prefs = PrefStore::inMemory(engine.log);
  Input input;

  TreeDump() {
    engine.instantiator = &content;
    // The scenes wake once read; their components find what they expect.
    engine.prefs = prefs.get();
    engine.input = &input;
  }

  Lines vehicle(const std::string& name) {
    Lines lines;
    Scene scene(engine, "prefab");
    scene.beginLoad();
    std::vector<std::string> errors;
    Json doc = {{"objects", Json::array({Json{{"prefab", name}}})}};
    if (content.loadDocument(scene, doc, name, errors))
      for (const SceneObject* root : scene.roots()) prefabLines(*root, registry, "", lines);
    scene.endLoad();
    return lines;
  }

  // The types of the enabled lights of a scene as loaded, object by object.
  std::vector<LightType> lights(const std::string& name) {
    engine.setActiveSceneName(name);
    std::vector<LightType> out;
    Scene scene(engine, name);
    scene.beginLoad();
    std::vector<std::string> errors;
    Result<Json> doc = parseJsonFile(content.scenePath(name));
    if (doc && content.loadDocument(scene, *doc, content.scenePath(name).string(), errors)) {
      std::vector<const SceneObject*> open(scene.roots().begin(), scene.roots().end());
      while (!open.empty()) {
        const SceneObject* o = open.back();
        open.pop_back();
        for (const auto& c : o->components())
          if (const auto* l = dynamic_cast<const Light*>(c.get()); l && l->enabled()) out.push_back(l->type);
        for (const Node* n : o->node().children()) open.push_back(&n->object());
      }
    }
    scene.endLoad();
    return out;
  }

  std::string scene(const std::string& name, std::string& error) {
    engine.setActiveSceneName(name);
    Result<Json> doc = parseJsonFile(content.scenePath(name));
    if (!doc) {
      error = doc.error();
      return {};
    }
    std::map<std::string, Lines> vehicles;
    if (auto objs = doc->find("objects"); objs != doc->end() && objs->is_array())
      for (const auto& o : *objs)
        if (o.is_object() && o.contains("prefab") && o["prefab"].is_string() && kVehiclePrefabs.count(o["prefab"].get<std::string>()))
          vehicles[o.value("name", std::string())] = vehicle(o["prefab"].get<std::string>());
    Scene scene(engine, name);
    scene.beginLoad();
    std::vector<std::string> errors;
    bool loaded = content.loadDocument(scene, *doc, content.scenePath(name).string(), errors);
    std::ostringstream out;
    for (const SceneObject* root : scene.roots()) {
      auto v = vehicles.find(root->name());
      dumpObject(*root, registry, out, "", v == vehicles.end() ? nullptr : &v->second);
    }
    scene.endLoad();
    if (!loaded) {
      error = errors.empty() ? "not loaded" : errors.front();
      return {};
    }
    return out.str();
  }
};

std::string dumpScene(const std::string& name, std::string& error) { return TreeDump().scene(name, error); }

fs::path fixture(const std::string& scene) { return fs::path(std::getenv("OUTRIGGER_FIXTURES")) / "scene_trees" / (scene + ".txt"); }

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

class ShippedSceneTree : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedSceneTree, LoadsToThePinnedTree) {
  std::string name = GetParam();
  std::string error;
  std::string now = dumpScene(name, error);
  ASSERT_TRUE(error.empty()) << error;
  if (std::getenv("OUTRIGGER_WRITE_TREES")) {
    fs::create_directories(fixture(name).parent_path());
    std::ofstream(fixture(name), std::ios::binary) << now;
    GTEST_SKIP() << "wrote " << fixture(name);
  }
  std::ifstream in(fixture(name), std::ios::binary);
  ASSERT_TRUE(in) << "no pinned tree at " << fixture(name);
  std::stringstream pinned;
  pinned << in.rdbuf();
  auto want = lines(pinned.str());
  auto got = lines(now);
  size_t i = 0;
  while (i < want.size() && i < got.size() && want[i] == got[i]) ++i;
  if (i == want.size() && i == got.size()) return;
  ADD_FAILURE() << name << " differs from its pinned tree at line " << i + 1 << "\n  pinned: "
                << (i < want.size() ? want[i] : "(end)") << "\n  loaded: " << (i < got.size() ? got[i] : "(end)")
                << "\nA change meant to alter the scene is pinned again with OUTRIGGER_WRITE_TREES=1 (read the diff first).";
}

// The renderer's sun is the first directional light: a scene lit by a lamp alone has no sun's
// light nor shadows, and every pixel works the lamp out.
TEST_P(ShippedSceneTree, ASceneWithLightsHasADirectionalSun) {
  std::vector<LightType> lights = TreeDump().lights(GetParam());
  if (lights.empty()) return;
  EXPECT_NE(std::find(lights.begin(), lights.end(), LightType::Directional), lights.end());
}

INSTANTIATE_TEST_SUITE_P(Content, ShippedSceneTree,
                         ::testing::Values("vinc", "yard", "menu", "dozer", "forklift", "traktor", "giris", "Garage", "delete"),
                         [](const auto& param) { return std::string(param.param); });

}  // namespace
}  // namespace og
