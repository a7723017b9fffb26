// The bought upgrades going into the vehicle's drive train at a level's start, and the paint.
#include <gtest/gtest.h>

#include <string>

#include "garage/color_picker.h"
#include "garage/upgrade_loader.h"
#include "kit/color_loader.h"
#include "kit/drive_train.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "tests/support/scene_rig.h"

namespace og {
namespace {

constexpr float kStock[] = {111.f, 222.f, 333.f};

struct Upgrades : ::testing::Test {
  test::SceneRig rig;

  // Builds a new scene holding one truck and runs a frame, so the returned controller already
  // shows what the loader did to it. Stored levels have to be written before the call; a later
  // change to them is not what these tests look at.
  DriveTrainController& level(const std::string& sceneName) {
    Scene& s = rig.newScene(sceneName);
    s.beginLoad();
    SceneObject& truck = rig.object("Truck");
    auto& d = truck.addComponent<DriveTrainController>();
    d.enginePower = kStock[0];
    d.maxSpeed = kStock[1];
    d.brakePower = kStock[2];
    auto& u = truck.addComponent<UpgradeLoader>();
    u.enginePower = {1000.f, 1200.f, 1400.f};
    // The speed table has two entries where the other two have three, so the valid range of a
    // level differs from table to table.
    u.maxSpeed = {60.f, 70.f};
    u.brakeUpgrade = {1500.f, 1800.f, 2100.f};
    s.endLoad();
    rig.frame();
    return d;
  }
};

TEST_F(Upgrades, GarageAndMenuScenesKeepTheStockValues) {
  rig.prefs->setInt("Engine0", 1);
  struct Case {
    const char* scene;
    bool applies;
  };
  // The names show how a scene is left out: "Menu" or "Garage" counts at the start, middle or end
  // of the name, as in "MyGarage" and "Garage2", but only with its capital, so "garage" and
  // "mainmenu" do get the upgrades.
  for (Case c : {Case{"MainMenu", false}, Case{"Garage2", false}, Case{"MyGarage", false}, Case{"Menu", false},
                 Case{"garage", true}, Case{"mainmenu", true}, Case{"dozer", true}}) {
    SCOPED_TRACE(c.scene);
    DriveTrainController& d = level(c.scene);
    // Only Engine0 is stored, as 1, which picks 1200. The speed and brake levels were never stored
    // and read as 0, the first entries, 60 and 1500.
    EXPECT_FLOAT_EQ(d.enginePower, c.applies ? 1200.f : kStock[0]);
    EXPECT_FLOAT_EQ(d.maxSpeed, c.applies ? 60.f : kStock[1]);
    EXPECT_FLOAT_EQ(d.brakePower, c.applies ? 1500.f : kStock[2]);
  }
}

TEST_F(Upgrades, LevelsOfTheSelectedVehicleIndexTheTables) {
  // The vehicle id is the suffix of the keys: with TruckID 1, Engine1 = 2 picks 1400 and Brake1 =
  // 0 picks 1500. Reading Brake0 by mistake would give 2100.
  rig.prefs->setInt("TruckID", 1);
  rig.prefs->setInt("Engine1", 2);
  rig.prefs->setInt("Speed1", 1);
  rig.prefs->setInt("Brake1", 0);
  rig.prefs->setInt("Engine0", 0);  // another vehicle's levels stay out
  rig.prefs->setInt("Brake0", 2);
  DriveTrainController& d = level("dozer");
  EXPECT_FLOAT_EQ(d.enginePower, 1400.f);
  EXPECT_FLOAT_EQ(d.maxSpeed, 70.f);
  EXPECT_FLOAT_EQ(d.brakePower, 1500.f);
}

TEST_F(Upgrades, LevelsPastATableLeaveThatValue) {
  // 3 is one past the last engine entry and -1 lies before the first, so both fields stay at
  // stock. Each table is checked by itself: the brake level 2 is valid and still gives 2100.
  rig.prefs->setInt("Engine0", 3);
  rig.prefs->setInt("Speed0", -1);
  rig.prefs->setInt("Brake0", 2);
  DriveTrainController& d = level("dozer");
  EXPECT_FLOAT_EQ(d.enginePower, kStock[0]);
  EXPECT_FLOAT_EQ(d.maxSpeed, kStock[1]);
  EXPECT_FLOAT_EQ(d.brakePower, 2100.f);
}

struct Paint : ::testing::Test {
  test::SceneRig rig{"Garage"};
  ColorPicker* picker = nullptr;
  MeshRenderer* body = nullptr;

  void SetUp() override {
    Scene& s = *rig.scene;
    s.beginLoad();
    SceneObject& player = rig.object("Player");
    player.setTag("Player");
    SceneObject& bodyObject = rig.object("Body", &player);
    body = &bodyObject.addComponent<MeshRenderer>();
    // The loader's vehicle is 2 while the selected one is 0 by default, so the tests can tell that
    // the picker stores under the selected id and not under this one.
    bodyObject.addComponent<ColorLoader>().carID = 2;
    picker = &rig.object("Swatches").addComponent<ColorPicker>();
    // Only red changes, by 0.1 a step, so every index has a colour of its own.
    for (int i = 0; i < 5; ++i) picker->Colors.push_back({0.1f * i, 0.2f, 0.3f, 1.f});
    s.endLoad();
    rig.frame();
  }
};

TEST_F(Paint, SetColorStoresUnderTheSelectedVehicleAndPaints) {
  picker->SetColor(3);
  EXPECT_EQ(rig.getInt("TruckColor0"), 3);
  EXPECT_EQ(body->material().color, picker->Colors[3]);

  // The selection changes with the scene still loaded, so the picker has to look up the id on each
  // call.
  rig.prefs->setInt("TruckID", 4);
  picker->SetColor(1);
  EXPECT_EQ(rig.getInt("TruckColor4"), 1);
  EXPECT_EQ(rig.getInt("TruckColor0"), 3);
}

TEST_F(Paint, ColourOutsideTheTableChangesNothing) {
  picker->SetColor(2);
  // 5 is the size of the table, the first index past its end. Neither the stored number nor the
  // paint may move from colour 2.
  for (int id : {5, -1}) {
    SCOPED_TRACE(id);
    picker->SetColor(id);
    EXPECT_EQ(rig.getInt("TruckColor0"), 2);
    EXPECT_EQ(body->material().color, picker->Colors[2]);
  }
}

TEST_F(Paint, ColourLoaderShowsItsVehiclesStoredColour) {
  rig.prefs->setInt("TruckColor2", 6);
  rig.newScene("dozer");
  rig.scene->beginLoad();
  auto& r = rig.object("Body").addComponent<MeshRenderer>();
  auto& loader = r.object().addComponent<ColorLoader>();
  // Set before the load ends, so the loader knows its vehicle when it starts. The test fills no
  // colours: the eight entries are the component's own.
  loader.carID = 2;
  rig.scene->endLoad();
  rig.frame();
  EXPECT_EQ(loader.colors.size(), 8u);
  EXPECT_EQ(r.material().color, loader.colors[6]);
}

}  // namespace
}  // namespace og
