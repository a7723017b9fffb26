/*
 * Checks that the keys of a machine can be stored, refused, rebound and reset when they sit in
 * fields of its own components. A fixture writes stored keys to the preferences, builds a small
 * scene with five bindings and runs one frame, after which the fields hold the keys in force. The
 * tests then work through MachineKeys and look at three places that must agree: the component's
 * fields, the preferences, and the text on the controls page and the help overlay. Bindings are
 * addressed by their position in the fixture's list.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "controls/controls_help.h"
#include "controls/controls_page.h"
#include "controls/key_controller.h"
#include "controls/machine_keys.h"
#include "controls/register.h"
#include "platform/content/registry.h"
#include "progress/keys.h"
#include "tests/support/scene_rig.h"

namespace og::test {
namespace {

// A machine whose keys sit on a component of its own (any component with key fields will do; a
// KeyController's stand in): a loader held with Left Shift and legs held with Left Ctrl.
struct Machine {
  // The rig has to be declared before the registry, whose initialiser already uses the rig's
  // engine.
  SceneRig rig;
  Registry& registry = rig.engine.services.set(std::make_unique<Registry>());
  KeyController* arm = nullptr;
  MachineKeys* keys = nullptr;

  explicit Machine(const std::map<std::string, int>& stored = {}) {
    registerControlsComponents(registry);
    // Stored keys are written before the scene loads, since they are expected to be in the fields
    // by the end of the constructor.
    for (const auto& [id, v] : stored) rig.prefs->setInt(keys::keyBinding(id), v);
    rig.scene->beginLoad();
    SceneObject& armObj = rig.object("Arm");
    arm = &armObj.addComponent<KeyController>();
    // Two fields share one key on purpose: the m.hold binding below covers both, which shows that
    // a rebinding reaches each of its slots.
    arm->arrow_AB = arm->hook_AB = KeyCode::LeftShift;
    arm->arrowUp = KeyCode::R;
    arm->arrowDown = KeyCode::F;
    arm->beepSound = KeyCode::LeftControl;
    arm->headlinghts = KeyCode::Q;
    keys = &rig.object("MachineKeys").addComponent<MachineKeys>();
    // A slot finds its field by text: object path, component type and field name. Renaming any of
    // the three breaks the binding without a compile error.
    auto slot = [&](const char* field) { return MachineKeys::Slot{armObj.path(), "KeyController", field}; };
    // The fourth string is the id of the enabling key's binding, empty for a key that works alone.
    // The order matters: the tests use the positions 0 to 4, and the groups appear on the page as
    // Loader, then Legs.
    keys->bindings = {
        {"m.hold", "Hold", "Loader", "", {slot("arrow_AB"), slot("hook_AB")}},
        {"m.up", "Up", "Loader", "m.hold", {slot("arrowUp")}},
        {"m.down", "Down", "Loader", "m.hold", {slot("arrowDown")}},
        {"m.legsHold", "Legs hold", "Legs", "", {slot("beepSound")}},
        {"m.legUp", "Leg up", "Legs", "m.legsHold", {slot("headlinghts")}},
    };
    rig.scene->endLoad();
    rig.frame();
  }
};

TEST(MachineKeys, StoredKeysGoIntoTheFieldsAndResetBringsTheScenesBack) {
  Machine m({{"m.up", static_cast<int>(KeyCode::P)}, {"m.down", 9999}, {"m.hold", static_cast<int>(KeyCode::Z)}});
  EXPECT_EQ(m.arm->arrowUp, KeyCode::P);
  EXPECT_EQ(m.arm->arrowDown, KeyCode::F) << "a stored value that is no key is ignored";
  EXPECT_TRUE(m.rig.engine.log.contains("ignoring the stored key 9999 for m.down"));
  EXPECT_EQ(m.arm->arrow_AB, KeyCode::Z);
  EXPECT_EQ(m.arm->hook_AB, KeyCode::Z) << "every field of the binding";

  // The scene's keys must come back although stored ones replaced them at load, so MachineKeys has
  // to keep the originals apart from the fields.
  m.keys->ResetToDefaults();
  EXPECT_EQ(m.arm->arrowUp, KeyCode::R);
  EXPECT_EQ(m.arm->arrow_AB, KeyCode::LeftShift);
  EXPECT_EQ(m.arm->hook_AB, KeyCode::LeftShift);
  // Reset removes the entries instead of storing the default keys.
  EXPECT_EQ(m.rig.prefs->find(keys::keyBinding("m.up")), nullptr);
  EXPECT_EQ(m.rig.prefs->find(keys::keyBinding("m.hold")), nullptr);
}

TEST(MachineKeys, RefusesKeysThatWouldFireAnotherAction) {
  Machine m;
  struct Case {
    int binding;
    KeyCode key;
    const char* refusal;  // "" when allowed
  } cases[] = {
      {1, KeyCode::F, "F is already Down"},
      {1, KeyCode::R, ""},                       // its own key again
      {4, KeyCode::R, ""},                       // a direction of another chord: the held key tells them apart
      {1, KeyCode::LeftControl, "Left Ctrl is already Legs hold"},
      {0, KeyCode::Q, "Q is already Leg up"},   // an enabling key may share with no direction
      {1, KeyCode::UpArrow, "kept for driving"},
      {1, KeyCode::Escape, "kept for the pause menu"},
      {1, KeyCode::Mouse0, "mouse buttons"},
  };
  for (const Case& c : cases) {
    // conflict() gives the reason for a refusal, or an empty string when the key may be used. The
    // machine's keys stay as they were, so the cases don't depend on their order.
    const std::string why = m.keys->conflict(c.binding, c.key);
    if (*c.refusal == '\0') EXPECT_EQ(why, "") << c.binding;
    else EXPECT_NE(why.find(c.refusal), std::string::npos) << c.binding << ": " << why;
  }

  // bind() answers as conflict() does: text means refused, empty means the key is now in the
  // fields.
  EXPECT_NE(m.keys->bind(1, KeyCode::F), "");
  EXPECT_EQ(m.arm->arrowUp, KeyCode::R) << "a refused key changes nothing";
  EXPECT_EQ(m.keys->bind(0, KeyCode::X), "");
  EXPECT_EQ(m.arm->arrow_AB, KeyCode::X);
  EXPECT_EQ(m.arm->hook_AB, KeyCode::X);
  EXPECT_EQ(m.rig.getInt(keys::keyBinding("m.hold")), static_cast<int>(KeyCode::X));
  // Left Shift is free again because binding 0 moved to X just before.
  EXPECT_EQ(m.keys->bind(0, KeyCode::LeftShift), "");
  EXPECT_EQ(m.rig.prefs->find(keys::keyBinding("m.hold")), nullptr) << "the scene's own key again stores nothing";
}

// The controls page and the help overlay show the machine's groups and follow a rebinding.
TEST(MachineKeys, ThePageRebindsThemAndTheHelpListsThemAsBound) {
  Machine m;
  m.rig.scene->beginLoad();
  SceneObject& pageObj = m.rig.object("ControlsPage", false);
  auto& page = pageObj.addComponent<ControlsPage>();
  page.machine = m.keys;
  // Four rows are more than either group fills: Loader has three actions and Legs two.
  std::vector<Ref<Text>> labels = m.rig.labels("Row", 4);
  page.rowLabels = labels;
  Text* title = &m.rig.object("Title").addComponent<Text>();
  page.groupTitle = title;
  auto& help = m.rig.object("Help").addComponent<ControlsHelp>();
  help.helpText = &m.rig.object("HelpText").addComponent<Text>();
  help.text = "DRIVING\nDrive / steer: arrows\n";
  help.machineKeys = m.keys;
  m.rig.scene->endLoad();
  m.rig.frame();

  page.Open();
  m.rig.frame();
  EXPECT_EQ(title->text, "Controls: Loader  (1 / 2)");
  EXPECT_EQ(labels[1]->text, "Up:  R");
  // The argument is a row of the group on show, here row 1 of Loader, which is m.up.
  page.Listen(1);
  m.rig.frame({KeyCode::P});
  m.rig.frame();
  EXPECT_EQ(m.arm->arrowUp, KeyCode::P);
  EXPECT_EQ(labels[1]->text, "Up:  P");
  page.NextGroup();
  EXPECT_EQ(title->text, "Controls: Legs  (2 / 2)");
  // Row 1 now stands for binding 4, since rows count from the start of the shown group.
  EXPECT_EQ(labels[1]->text, "Leg up:  Q");
  page.Close();

  help.Toggle();
  // The machine's groups follow the scene's own text under capital headings. A direction is
  // printed with its enabling key in front, and P shows that the text comes from the current
  // fields.
  EXPECT_EQ(help.helpText->text,
            "DRIVING\nDrive / steer: arrows\nLOADER\nHold: Left Shift\nUp: Left Shift + P\nDown: Left Shift + F\n"
            "LEGS\nLegs hold: Left Ctrl\nLeg up: Left Ctrl + Q\n");
}

}  // namespace
}  // namespace og::test
