// The mission kit's garage stand-ins: money counter, upgrade shop, vehicle selector and horn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/money_counter.h"
#include "kit/upgrade_shop.h"
#include "kit/vehicle_horn.h"
#include "kit/vehicle_selector.h"
#include "platform/audio/sound_emitter.h"
#include "tests/support/scene_rig.h"

namespace og {
namespace {

// The pointers are null until open builds the scene, and they refer to the objects of the latest
// one. Tests that start from stored values set them before calling open.
struct GarageKit : ::testing::Test {
  test::SceneRig rig{"Garage"};
  UpgradeShop* shop = nullptr;
  MoneyCounter* money = nullptr;
  VehicleSelector* selector = nullptr;
  VehicleHorn* horn = nullptr;
  SoundEmitter* speaker = nullptr;

  void open() {
    Scene& s = rig.newScene("Garage");
    s.beginLoad();
    shop = &rig.object("Upgrades").addComponent<UpgradeShop>();
    shop->maxLevel = 2;
    // The price is picked by the current level: going from 0 to 1 costs 100 and from 1 to 2 costs
    // 250.
    shop->prices = {100, 250, 999};
    shop->engineLevel = rig.labels("EngineLevel", 1)[0];
    shop->notEnoughMoney = &rig.object("NotEnough", false);
    money = &rig.object("Money").addComponent<MoneyCounter>();
    money->label = rig.labels("Coins", 1)[0];
    selector = &rig.object("Selector").addComponent<VehicleSelector>();
    selector->vehicles = rig.objects("Vehicle", 3);
    SceneObject& h = rig.object("Horn");
    // The horn is given no pointer to this emitter. It plays through the one on its own object, so
    // both must be added to the same object.
    speaker = &h.addComponent<SoundEmitter>();
    horn = &h.addComponent<VehicleHorn>();
    horn->hornClips = {"horn_a", "horn_b"};
    s.endLoad();
    // Lets the components fill their labels before a test reads them.
    rig.frame();
  }
};

TEST_F(GarageKit, EngineUpgradesStopAtTheMaximum) {
  rig.prefs->setInt("Coins", 1000);
  // The selected vehicle's number ends the upgrade keys, hence Engine1, Speed1 and Brake1 below.
  rig.prefs->setInt("TruckID", 1);
  open();
  EXPECT_EQ(money->label->text, "1000");
  EXPECT_EQ(shop->engineLevel->text, "0/2");
  for (int i = 0; i < 3; ++i) shop->UpgradeEngine();
  EXPECT_EQ(rig.getInt("Engine1"), 2);
  EXPECT_EQ(rig.getInt("Coins"), 1000 - 100 - 250) << "the third purchase is refused, not charged";
  EXPECT_EQ(shop->engineLevel->text, "2/2");
  // The shop updates its level label during the purchase, but the money counter is only checked
  // after another frame, when it has read the new amount.
  rig.frame();
  EXPECT_EQ(money->label->text, "650");

  // Each kind of upgrade has its own level, so these two start from 0 although the engine is at
  // its maximum.
  shop->UpgradeSpeed();
  shop->UpgradeBrake();
  EXPECT_EQ(rig.getInt("Speed1"), 1);
  EXPECT_EQ(rig.getInt("Brake1"), 1);
  EXPECT_EQ(rig.getInt("Engine0"), 0);
}

TEST_F(GarageKit, ShortMoneyBuysNothingAndSaysSo) {
  // One coin below the first price of 100. TruckID is not set and reads as 0, so the key is
  // Brake0.
  rig.prefs->setInt("Coins", 99);
  open();
  shop->UpgradeBrake();
  EXPECT_EQ(rig.getInt("Brake0"), 0);
  EXPECT_EQ(rig.getInt("Coins"), 99);
  EXPECT_TRUE(shop->notEnoughMoney->activeSelf());
}

TEST_F(GarageKit, SelectorStoresTheVehicleAndShowsIt) {
  rig.prefs->setInt("TruckID", 2);
  open();
  EXPECT_EQ(test::shown(selector->vehicles), (std::vector<bool>{false, false, true}));
  // The selection wraps at both ends of the three vehicles: Next goes from 2 to 0, and Previous
  // from 0 back to 2.
  selector->Next();
  EXPECT_EQ(rig.getInt("TruckID"), 0);
  selector->Previous();
  EXPECT_EQ(rig.getInt("TruckID"), 2);
  selector->Select(1);
  EXPECT_EQ(rig.getInt("TruckID"), 1);
  EXPECT_EQ(test::shown(selector->vehicles), (std::vector<bool>{false, true, false}));
  // One past the last index and one below the first. Both are ignored and the stored choice stays
  // at 1.
  for (int bad : {3, -1}) {
    selector->Select(bad);
    EXPECT_EQ(rig.getInt("TruckID"), 1) << bad;
  }
}

TEST_F(GarageKit, HornPlaysTheSelectedVehiclesFittedHorn) {
  rig.prefs->setInt("TruckID", 3);
  rig.prefs->setInt("3HornID", 1);
  // Vehicle 0 has the other horn fitted, so a lookup that ignored TruckID would give "horn_a"
  // instead of "horn_b".
  rig.prefs->setInt("0HornID", 0);
  open();
  EXPECT_EQ(horn->fittedClip(), "horn_b");
  horn->Honk();
  EXPECT_TRUE(speaker->isPlaying());
  // Only clips 0 and 1 exist. The fitted id is read from the store on each call, so the change
  // counts without reopening the scene.
  rig.prefs->setInt("3HornID", 2);
  EXPECT_EQ(horn->fittedClip(), "") << "an item with no clip stays silent";
}

}  // namespace
}  // namespace og
