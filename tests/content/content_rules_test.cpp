// The rules every content file is held to beyond its JSON types, with the game's own component
// types: each broken file is refused with the file, the place in it and what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/register_all.h"
#include "platform/app/app.h"
#include "platform/audio/clip_library.h"
#include "platform/content/scene_loader.h"
#include "platform/core/content_folder.h"
#include "platform/render/material.h"
#include "tests/support/temp_dir.h"

namespace og {
namespace {

namespace fs = std::filesystem;

// A small content folder in which one name of each kind exists: material Red, sound beep, font
// Face and picture ui/panel.png. A test then breaks a single thing, so the error it gets comes
// from that and not from a missing neighbour. The library is declared last and so destroyed first,
// before the registry and engine it was set up with.
struct RulesFixture : ::testing::Test {
  test::TempDir tmp{"rules"};
  Registry registry;
  Engine engine;
  std::unique_ptr<ContentLibrary> lib;

  void SetUp() override {
    for (const char* d : {"scenes", "prefabs", "sounds", "fonts", "ui"}) fs::create_directories(tmp / d);
    write("materials.json", R"({"Red": {"shader": "Standard", "color": [1, 0, 0, 1]}})");
    write("sounds/sounds.json", R"({"clips": {"beep": {"length": 0.1, "layers": [{"wave": "sine", "freq": 880}]}}})");
    // Empty files are enough here: NamesThatExistLoad names both of them and still expects the
    // scene to load, so these rules ask whether the file is there and not whether it holds a
    // usable font or picture.
    write("fonts/Face.ttf", "");
    write("ui/panel.png", "");
    registerAllComponents(registry);
    // The folder is also handed to the engine as a service, besides being given to the library.
    // The engine gets only a bare pointer to the library, which the fixture goes on owning.
    engine.services.set(std::make_unique<ContentFolder>(ContentFolder{tmp.path()}));
    lib = std::make_unique<ContentLibrary>(tmp.path(), registry);
    engine.instantiator = lib.get();
  }
  // The stream is a temporary, so it is flushed and closed before the next statement reads the
  // file. Writing to an existing name replaces its whole text, which the content check test uses
  // to swap files. The folder must already exist, because a failed open is not reported.
  void write(const std::string& rel, const std::string& text) { std::ofstream(tmp / rel) << text; }
};

// One row of the table of broken components. The name becomes part of the test's name, so it must
// be unique and made of letters, digits and underscores.
struct RuleCase {
  const char* name;
  const char* component;  // one component of the one object "/A"
  const char* expected;   // a fragment of the first error
};

class ComponentRules : public RulesFixture, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(ComponentRules, RefusedWithWhereAndWhat) {
  // The component is pasted in as the first of the first object, which is why the rows can expect
  // places such as /objects/0/components/0/lightType or "object /A".
  write("scenes/broken.json", std::string(R"({"objects": [{"name": "A", "components": [)") + GetParam().component + "]}]}");
  std::vector<std::string> errors;
  EXPECT_FALSE(lib->loadScene(engine, "broken", errors));
  ASSERT_FALSE(errors.empty());
  // Only the first error is compared, so the fault under test has to be reported ahead of others
  // it may cause. ASSERT_FALSE above keeps errors[0] from being read when the list is empty.
  EXPECT_NE(errors[0].find("broken.json: "), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(GetParam().expected), std::string::npos) << errors[0];
}

// Errors give their place in one of two ways. A value wrong by itself is located in the JSON, as
// with lightType 9 at /objects/0/components/0/lightType; a rule of the component is located by
// object and type, as with the box of size [1, 0, 1], "object /A: BoxCollider: ...". The
// texture_outside_content row points at a picture by way of a parent folder and must still be told
// that there is no such file in the content folder.
INSTANTIATE_TEST_SUITE_P(
    Content, ComponentRules,
    ::testing::Values(
        RuleCase{"enum_int_outside_names", R"({"type": "Light", "lightType": 9})", "/objects/0/components/0/lightType: integer 9 is none of the names' values"},
        RuleCase{"flat_box", R"({"type": "BoxCollider", "size": [1, 0, 1]})", "object /A: BoxCollider: size must be positive on every axis"},
        RuleCase{"negative_box", R"({"type": "BoxCollider", "size": [1, 1, -2]})", "BoxCollider: size must be positive"},
        RuleCase{"point_sphere", R"({"type": "SphereCollider", "radius": 0})", "SphereCollider: radius must be positive"},
        RuleCase{"capsule_axis", R"({"type": "CapsuleCollider", "direction": 3})", "CapsuleCollider: direction must be 0 (x), 1 (y) or 2 (z)"},
        RuleCase{"flat_wheel", R"({"type": "PhysicsWheel", "radius": 0})", "PhysicsWheel: radius must be positive"},
        RuleCase{"massless_body", R"({"type": "RigidBody", "mass": 0})", "RigidBody: mass must be positive and finite"},
        RuleCase{"unknown_material", R"({"type": "MeshRenderer", "mesh": "box", "materials": ["Red", "Blu"]})",
                 "/objects/0/components/0/materials/1: unknown material \"Blu\" (not in materials.json)"},
        RuleCase{"unknown_sky_material", R"({"type": "RenderSettings", "skyMaterial": "Sky"})", "/skyMaterial: unknown material \"Sky\""},
        RuleCase{"unknown_mesh", R"({"type": "MeshRenderer", "mesh": "boxx"})", "/objects/0/components/0/mesh: "},
        RuleCase{"unknown_texture", R"({"type": "Image", "texture": "ui/missing.png"})", "/texture: no texture file \"ui/missing.png\" in the content folder"},
        RuleCase{"unknown_generated_picture", R"({"type": "Image", "texture": "icon:nope"})", "/objects/0/components/0/texture: "},
        RuleCase{"texture_outside_content", R"({"type": "Image", "texture": "../rules/ui/panel.png"})", "/texture: no texture file"},
        RuleCase{"unknown_font", R"({"type": "Text", "font": "Comic"})", "/objects/0/components/0/font: unknown font \"Comic\" (no fonts/Comic.ttf)"},
        RuleCase{"unknown_sound", R"({"type": "SoundEmitter", "clip": "boop"})", "/clip: unknown sound \"boop\""},
        RuleCase{"bright_colour", R"({"type": "Text", "color": [2, 0, 0, 1]})", "/objects/0/components/0/color/0: colour channel 2 is outside 0 to 1"},
        RuleCase{"button_calls_unknown_type", R"({"type": "Button", "onClick": [{"target": "/A", "type": "Nope", "op": "Play"}]})",
                 "/objects/0/components/0/onClick: call of \"Play\": unknown component type \"Nope\""},
        RuleCase{"button_calls_unknown_operation", R"({"type": "Button", "onClick": [{"target": "/A", "type": "Button", "op": "Explode"}]})",
                 "/onClick: call of \"Explode\": no Button on /A has an operation \"Explode\""}),
    [](const auto& param) { return std::string(param.param.name); });

// The counterpart of the table above: a loader that refused everything would pass those rows but
// fail here. It also shows that an enum may be given as an integer that has a name, and that
// "ui:dial" is accepted although no such file was written.
TEST_F(RulesFixture, NamesThatExistLoad) {
  write("scenes/good.json", R"({"objects": [{"name": "A", "components": [
      {"type": "MeshRenderer", "mesh": "box", "materials": ["Red"]}, {"type": "Image", "texture": "ui/panel.png"},
      {"type": "Text", "font": "Face"}, {"type": "SoundEmitter", "clip": "beep"}, {"type": "Light", "lightType": 1}]},
      {"name": "B", "components": [{"type": "Image", "texture": "ui:dial"}]}]})");
  std::vector<std::string> errors;
  EXPECT_TRUE(lib->loadScene(engine, "good", errors)) << (errors.empty() ? "" : errors[0]);
}

// A row for a whole file instead of one component: the text is parsed and handed straight to the
// library's check, with no scene or engine involved.
struct FileCase {
  const char* name;
  const char* text;
  const char* expected;
};

TEST_F(RulesFixture, MaterialAndSoundFilesAreHeldToTheGamesRules) {
  // The beyond_float row uses 1e39, which a double holds but a float, ending near 3.4e38, does
  // not. It therefore gets through parsing and has to be caught by the material rules.
  const FileCase materials[] = {
      {"shader", R"({"M": {"shader": "Wobbly"}})", "material \"M\": shader must be one of Standard, Unlit, Sky, Mirror"},
      {"colour", R"({"M": {"color": [1.2, 0, 0]}})", "material \"M\": color channels must lie in 0 to 1"},
      {"emission", R"({"M": {"emission": [0, -1, 0]}})", "emission must not be negative"},
      {"beyond_float", R"({"M": {"color": [1e39, 0, 0]}})", "color must be [r, g, b]"},
      {"smoothness", R"({"M": {"smoothness": 3}})", "smoothness must be a number from 0 to 1"},
      {"texture_file", R"({"M": {"texture": "tex/none.png"}})", "no texture \"tex/none.png\""},
      {"kit_texture", R"({"M": {"texture": "kit:plaid"}})", "material \"M\": "},
      {"named_value", R"({"M": {"_Clouds": "many"}})", "_Clouds must be a number or a colour"},
  };
  for (const FileCase& c : materials) {
    SCOPED_TRACE(c.name);
    auto errors = MaterialLibrary::check(Json::parse(c.text), "materials.json", tmp.path().string());
    // Each material row must give exactly one error, so a single fault may not be reported twice.
    // A failed ASSERT leaves the whole test, so later rows and the sound table would not run; the
    // trace names the row that stopped it.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("materials.json: "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
  }
  const FileCase sounds[] = {
      {"negative_length", R"({"clips": {"c": {"length": -5, "layers": [{"wave": "sine"}]}}})", "clip \"c\": recipe.length: expected seconds in (0, 60]"},
      {"no_layers", R"({"clips": {"c": {"length": 1, "layers": []}}})", "recipe.layers: expected a list"},
      {"sustain", R"({"clips": {"c": {"layers": [{"envelope": {"sustain": 2}}]}}})", "sustain, depth and duty lie in 0 to 1"},
      {"beyond_float", R"({"clips": {"c": {"layers": [{"freq": 1e39}]}}})", "recipe.layers[0].freq: expected a number"},
      {"wave", R"({"clips": {"c": {"layers": [{"wave": "hum"}]}}})", "recipe.layers[0].wave: expected sine"},
      {"sample_rate", R"({"sampleRate": 5, "clips": {}})", "sampleRate: expected a whole number from 8000 to 96000"},
      {"layout", R"({"clip": {}})", "unknown key \"clip\""},
  };
  // Sound rows only need at least one error and look at the first; unlike the material check, this
  // one is given no content folder.
  for (const FileCase& c : sounds) {
    SCOPED_TRACE(c.name);
    auto errors = ClipLibrary::check(Json::parse(c.text), "sounds.json");
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("sounds.json: "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
  }
}

TEST_F(RulesFixture, TheContentCheckReadsMaterialsAndSounds) {
  // The scene holds no objects, so nothing in it names Red or beep, and the files that define them
  // can be replaced below without causing errors of their own.
  write("scenes/empty.json", R"({"objects": []})");
  RunOptions o;
  o.mode = RunOptions::Mode::Check;
  o.contentDir = tmp.path();
  // The exit code tells the outcome: 0 when the content passes, 2 when a file is refused.
  EXPECT_EQ(runApp(o, gameHooks()), 0);
  write("sounds/sounds.json", R"({"clips": {"c": {"length": -5, "layers": [{"wave": "sine"}]}}})");
  EXPECT_EQ(runApp(o, gameHooks()), 2);
  // The sounds are made valid again before the materials are broken, so the second 2 can only come
  // from materials.json.
  write("sounds/sounds.json", R"({"clips": {}})");
  write("materials.json", R"({"M": {"shader": "Wobbly"}})");
  EXPECT_EQ(runApp(o, gameHooks()), 2);
}

}  // namespace
}  // namespace og
