/*
 * Tests the rebinding of a KeyController's actions, from the table that describes them to the page
 * where the player changes them. The table is first held against the declared fields, then used to
 * decide which keys clash. Level adds the scene's default keys and the stored ones, and Page puts
 * the controls page and a pause menu on top of it. A key pressed on the page goes through the
 * conflict check into the field and the preferences, and the controller and the help text have to
 * follow it.
 */
#include <gtest/gtest.h>

#include <string>

#include "controls/binding_table.h"
#include "controls/controls_help.h"
#include "controls/controls_page.h"
#include "controls/player_bindings.h"
#include "progress/keys.h"
#include "tests/support/scene_rig.h"

namespace og::test {
namespace {

// Tests name actions by field, so reordering the table doesn't change which action they mean.
int slot(const char* field) { return bindingIndex(field); }

// The page, the store and the help overlay all go through the table; one row out of step with
// the declaration would rebind the wrong action.
TEST(BindingTable, FollowsTheDeclarationAndEveryChordNamesItsEnablingKey) {
  int i = 0;
  KeyController::bindings([&](const char* name, KeyCode KeyController::*m) {
    // The table is read by a running count, not looked up by name, so a row that is missing or out
    // of place shows up as a mismatch from there on.
    const BindingInfo& b = bindingTable()[static_cast<size_t>(i++)];
    EXPECT_STREQ(b.field, name);
    EXPECT_EQ(b.member, m) << name;
    if (b.role == BindingRole::Direction) {
      // A failed assert leaves the lambda, so the walk goes on with the next field, and a negative
      // index is never turned into a huge size_t below.
      ASSERT_GE(b.enable, 0) << name;
      const BindingInfo& en = bindingTable()[static_cast<size_t>(b.enable)];
      EXPECT_EQ(en.role, BindingRole::Enable) << name;
      // A chord may not span two groups, or the page would show a direction without the key that
      // has to be held for it.
      EXPECT_EQ(en.group, b.group) << name;
    }
  });
  // Catches rows left over at the end of the table, which the walk over the declared fields would
  // not reach.
  EXPECT_EQ(i, kBindingCount);
  EXPECT_EQ(bindingTable()[static_cast<size_t>(slot("uPTruckLift"))].group, 1) << "the first label starts here";
  EXPECT_EQ(bindingTable()[static_cast<size_t>(slot("joinTrailer"))].group, kBindingGroupCount - 1);
}

// Telescope and rope share Period and Comma and differ in the held key, T or G. Fields not set
// here, such as arrowUp and onOffCrane, stay unbound, and later tests count on that.
void defaultLayout(KeyController& k) {
  k.rotationCraneLeft = KeyCode::Q;
  k.rotationCraneRight = KeyCode::E;
  k.arrow_AB = KeyCode::T;
  k.arrowForward_A = KeyCode::Period;
  k.arrowBack_B = KeyCode::Comma;
  k.hook_AB = KeyCode::G;
  k.hookUp_A = KeyCode::Period;
  k.hookDown_B = KeyCode::Comma;
  k.beepSound = KeyCode::H;
}

TEST(BindingTable, RefusesKeysThatWouldFireAnotherAction) {
  KeyController k;
  defaultLayout(k);
  struct Case {
    const char* field;
    KeyCode key;
    const char* refusal;  // "" when allowed
  } cases[] = {
      {"rotationCraneLeft", KeyCode::E, "E is already Slew right"},
      {"rotationCraneLeft", KeyCode::Q, ""},  // its own key again
      {"rotationCraneLeft", KeyCode::Z, ""},
      {"beepSound", KeyCode::T, "T is already Telescope (hold)"},
      {"arrowForward_A", KeyCode::Period, ""},  // shared with the rope's direction: G tells them apart
      {"arrowForward_A", KeyCode::Comma, "is already Telescope in"},
      {"arrowForward_A", KeyCode::G, "is already Rope (hold)"},
      {"hook_AB", KeyCode::Period, "is already Telescope out"},
      {"rotationHookLeft", KeyCode::E, ""},  // read by nothing: harmless anywhere
      {"arrowUp", KeyCode::UpArrow, "kept for driving"},
      {"arrowUp", KeyCode::W, "kept for driving"},
      {"arrowUp", KeyCode::Escape, "kept for the pause menu"},
      {"arrowUp", KeyCode::Mouse0, "mouse buttons"},
  };
  for (const Case& c : cases) {
    // bindingConflict() is given the controller and changes no key, so each case is judged against
    // the same default layout.
    const std::string why = bindingConflict(k, slot(c.field), c.key);
    if (*c.refusal == 0)
      EXPECT_EQ(why, "") << c.field << " <- " << keyName(c.key);
    else
      EXPECT_NE(why.find(c.refusal), std::string::npos) << c.field << " <- " << keyName(c.key) << ": " << why;
  }
}

// A level's keys as the scenes place them: the scene's layout plus the player's bindings.
struct Level {
  SceneRig rig;
  KeyController* keys = nullptr;
  PlayerBindings* player = nullptr;

  explicit Level(std::initializer_list<std::pair<const char*, int>> stored = {}) {
    // The preferences must be filled before the object wakes further down, because the stored keys
    // are taken over when the level starts.
    for (const auto& [field, code] : stored) rig.prefs->setInt(keys::keyBinding(field), code);
    SceneObject& o = rig.object("Keys", false);  // woken once set up, as a loaded scene is
    keys = &o.addComponent<KeyController>();
    // The scene's layout has to be in place before PlayerBindings wakes, since these are the keys
    // it returns to on a reset.
    defaultLayout(*keys);
    player = &o.addComponent<PlayerBindings>();
    player->keyControllerScript = keys;
    o.setActive(true);
    rig.frame();
  }
};

TEST(PlayerBindings, StoredKeysReplaceTheScenesWhenTheLevelLoadsAndResetBringsThemBack) {
  // One usable key and two that must be turned away: 9999 is no key code at all, while Mouse0 is a
  // real code that may not be bound.
  Level l({{"rotationCraneLeft", static_cast<int>(KeyCode::Z)}, {"beepSound", 9999}, {"arrowUp", static_cast<int>(KeyCode::Mouse0)}});
  EXPECT_EQ(l.keys->rotationCraneLeft, KeyCode::Z);
  EXPECT_EQ(l.keys->rotationCraneRight, KeyCode::E) << "not stored: the scene's key";
  EXPECT_EQ(l.keys->beepSound, KeyCode::H) << "a stored value that is no key is ignored";
  EXPECT_EQ(l.keys->arrowUp, KeyCode::None) << "nor is a mouse button taken";
  EXPECT_TRUE(l.rig.engine.log.contains("ignoring the stored key 9999 for beepSound"));
  // The default stays Q while the field already holds Z, so it is remembered separately.
  EXPECT_EQ(l.player->defaultKey(slot("rotationCraneLeft")), KeyCode::Q);

  // Pressing Z must register through the field as the game reads it, not merely be stored there.
  l.rig.frames(2, {KeyCode::Z});
  EXPECT_TRUE(l.rig.input.getKey(l.keys->rotationCraneLeft));

  l.player->ResetToDefaults();
  EXPECT_EQ(l.keys->rotationCraneLeft, KeyCode::Q);
  EXPECT_EQ(l.rig.prefs->find(keys::keyBinding("rotationCraneLeft")), nullptr);
  // Reset also clears the entry that was ignored at load, so the unusable 9999 doesn't stay in the
  // preferences.
  EXPECT_EQ(l.rig.prefs->find(keys::keyBinding("beepSound")), nullptr);
}

TEST(PlayerBindings, BindStoresTheKeyAndTheScenesOwnKeyStoresNothing) {
  Level l;
  EXPECT_EQ(l.player->bind(slot("rotationCraneLeft"), KeyCode::E), "E is already Slew right");
  EXPECT_EQ(l.keys->rotationCraneLeft, KeyCode::Q) << "a refused key changes nothing";
  EXPECT_EQ(l.rig.prefs->find(keys::keyBinding("rotationCraneLeft")), nullptr);

  EXPECT_EQ(l.player->bind(slot("rotationCraneLeft"), KeyCode::Z), "");
  EXPECT_EQ(l.keys->rotationCraneLeft, KeyCode::Z);
  EXPECT_EQ(l.rig.getInt(keys::keyBinding("rotationCraneLeft")), static_cast<int>(KeyCode::Z));

  // Going back to Q is allowed and removes the entry written for Z. With nothing stored, the field
  // takes whatever key the scene has at the next load.
  EXPECT_EQ(l.player->bind(slot("rotationCraneLeft"), KeyCode::Q), "");
  EXPECT_EQ(l.rig.prefs->find(keys::keyBinding("rotationCraneLeft")), nullptr) << "a later change of the scene's key is followed";
}

TEST(PlayerBindings, TheControllerWorksTheActionsWhereverTheyAreBound) {
  Level l;
  // Feeds one frame holding a single controller value and then runs the scene for the same 0.02
  // seconds. Passing 0 stands for letting go of the stick or button.
  auto pad = [&](PadInput p, float v) {
    FrameInput f;
    f.pad.push_back({p, v});
    l.rig.input.applyFrame(f, 0.02f);
    l.rig.scene->runFrame(0.02f);
  };
  // The controller is tested through the keyboard: moving the stick must make the bound key read
  // as held.
  pad(PadInput::RightX, -1.f);
  EXPECT_TRUE(l.rig.input.getKey(KeyCode::Q)) << "right stick left slews left";
  pad(PadInput::RightX, 0.f);
  EXPECT_FALSE(l.rig.input.getKey(KeyCode::Q));

  pad(PadInput::LeftShoulder, 1.f);  // rope in: a chord, so both of its keys
  EXPECT_TRUE(l.rig.input.getKey(KeyCode::G));
  EXPECT_TRUE(l.rig.input.getKey(KeyCode::Comma));
  // Period is the other direction of the rope chord and must stay up, or the rope would be told to
  // go both ways.
  EXPECT_FALSE(l.rig.input.getKey(KeyCode::Period));
  pad(PadInput::LeftShoulder, 0.f);

  // The stick is not tied to Q itself but to the action, so after this rebinding it has to press Z
  // and leave Q alone.
  ASSERT_EQ(l.player->bind(slot("rotationCraneLeft"), KeyCode::Z), "");
  l.rig.frame();
  pad(PadInput::RightX, -1.f);
  EXPECT_TRUE(l.rig.input.getKey(KeyCode::Z)) << "the stick follows the new key";
  EXPECT_FALSE(l.rig.input.getKey(KeyCode::Q));

  // The controller's map lives in the input, which outlasts the scene, so it has to be cleared
  // when the scene goes.
  l.rig.newScene("next");
  EXPECT_TRUE(l.rig.input.aliases().empty()) << "the next scene starts without this one's map";
}

// The page of a level: the Crane group, rows for its fourteen actions.
struct Page : Level {
  ControlsPage* page = nullptr;
  std::vector<Ref<Text>> labels;
  Text* status = nullptr;
  SceneObject* pauseMenu = nullptr;

  Page() {
    pauseMenu = &rig.object("PauseMenu");
    // The page starts hidden, as it does in a level, and Open() brings it up in place of the pause
    // menu.
    SceneObject& p = rig.object("ControlsPage", false);
    page = &p.addComponent<ControlsPage>();
    page->bindings = player;
    // One label for each of the fourteen actions of the Crane group, so the whole group can be
    // shown.
    labels = rig.labels("Row", 14);
    page->rowLabels = labels;
    status = &rig.object("Status").addComponent<Text>();
    page->status = status;
    page->returnTo = pauseMenu;
    page->group = 2;
    rig.frame();
  }
  // Presses a key for one frame and releases it in the next, so that a following tap of the same
  // key counts as a new press.
  void tap(KeyCode k) {
    rig.frame({k});
    rig.frame();
  }
};

TEST(ControlsPage, APressedKeyRebindsTheTappedActionAndAConflictKeepsItWaiting) {
  Page p;
  p.page->Open();
  EXPECT_FALSE(p.pauseMenu->activeSelf());
  p.rig.frame();
  EXPECT_EQ(p.labels[0]->text, "Slew left:  Q");
  EXPECT_EQ(p.labels[1]->text, "Slew right:  E");

  // Row 0 of the Crane group is rotationCraneLeft, and its label changes at once, without a frame
  // in between.
  p.page->Listen(0);
  EXPECT_EQ(p.labels[0]->text, "Slew left:  press a key");
  p.tap(KeyCode::E);
  EXPECT_NE(p.status->text.find("E is already Slew right"), std::string::npos) << p.status->text;
  // A refused key leaves the page listening, so the player can try another without choosing the
  // row again.
  EXPECT_EQ(p.page->listening(), slot("rotationCraneLeft")) << "still waiting";
  EXPECT_EQ(p.keys->rotationCraneLeft, KeyCode::Q);

  // This is not a tap() because the check has to come within the frame of the press, when
  // getKeyDown would otherwise be true.
  p.rig.frame({KeyCode::Z});
  EXPECT_FALSE(p.rig.input.getKeyDown(KeyCode::Z)) << "the game does not see the key taken by the page";
  p.rig.frame();
  EXPECT_EQ(p.keys->rotationCraneLeft, KeyCode::Z);
  EXPECT_EQ(p.labels[0]->text, "Slew left:  Z");
  EXPECT_EQ(p.page->listening(), -1);
  EXPECT_EQ(p.rig.getInt(keys::keyBinding("rotationCraneLeft")), static_cast<int>(KeyCode::Z));

  p.page->Listen(1);
  // Escape has two steps: the first press ends the waiting, and the second closes the page and
  // brings the pause menu back.
  p.tap(KeyCode::Escape);
  EXPECT_EQ(p.keys->rotationCraneRight, KeyCode::E) << "Escape keeps the key";
  EXPECT_TRUE(p.page->object().activeSelf()) << "and only stops waiting";
  p.tap(KeyCode::Escape);
  EXPECT_FALSE(p.page->object().activeSelf());
  EXPECT_TRUE(p.pauseMenu->activeSelf());
  EXPECT_FALSE(p.rig.input.keysCaptured());
}

TEST(ControlsPage, ALevelLeftWithThePageOpenLeavesTheKeysToTheNextScene) {
  Page p;
  p.page->Open();
  p.rig.frame();
  ASSERT_TRUE(p.rig.input.keysCaptured());
  // Close() is never called here, so leaving the scene must itself release the keys; otherwise the
  // next scene would get no key presses.
  p.rig.newScene("next");
  EXPECT_FALSE(p.rig.input.keysCaptured());
}

TEST(ControlsPage, GroupsShowOnlyTheirActionsAndResetRestoresTheScenesKeys) {
  Page p;
  p.page->Open();
  p.page->Listen(0);
  p.tap(KeyCode::Z);
  p.page->NextGroup();  // "Tutning Off the Crane": one action
  // The dash stands for an unbound key, as the default layout leaves onOffCrane unset.
  EXPECT_EQ(p.labels[0]->text, "Crane work mode on / off:  -");
  p.page->NextGroup();
  p.page->NextGroup();
  p.page->NextGroup();
  p.page->NextGroup();
  // The page started at group 2, and five steps forward wrap round to 0, so there are seven
  // groups.
  EXPECT_EQ(p.page->group, 0) << "past the last group comes the first";
  p.page->PreviousGroup();
  EXPECT_EQ(p.page->group, kBindingGroupCount - 1);
  p.page->ResetToDefaults();
  // Slew left belongs to the Crane group, which is not on show now, so the reset reaches beyond
  // the visible rows.
  EXPECT_EQ(p.keys->rotationCraneLeft, KeyCode::Q);
}

TEST(ControlsHelp, ListsThePlayersBindingsAndTheController) {
  Level l({{"rotationCraneLeft", static_cast<int>(KeyCode::Z)}});
  // describe() is given just the KeyController, and the stored Z shows up because loading the
  // level has already put it into the field.
  const std::string text = ControlsHelp::describe(*l.keys);
  for (const char* line : {"Slew left / right: Z / E\n", "CONTROLLER\n", "Crane work mode / hook: Pad Y / Pad X\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "in\n" << text;
}

}  // namespace
}  // namespace og::test
