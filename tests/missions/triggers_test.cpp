/*
 * Calls the trigger handlers of a parking zone by hand with tagged colliders and checks which
 * flags they set or clear on the ParkingManager. Four numbered corners feed t0 to t3, and the
 * front and back triggers feed tFront and tBack; the manager turns these into the parked state and
 * the countdown text. Each test builds its own scene, adds a zone with addZone and makes its
 * colliders with marker.
 */
#include <gtest/gtest.h>

#include "missions/parking_trigger.h"
#include "missions/trigger_front_back.h"
#include "platform/physics/collider.h"
#include "tests/support/mission_fixture.h"

namespace og {
namespace {

using test::MissionScene;

// Holds plain pointers into the scene, so it must not outlive the MissionScene it came from.
struct Zone {
  ParkingTrigger* corners[4] = {};
  TriggerFrontBack* front = nullptr;
  TriggerFrontBack* back = nullptr;
};

Zone addZone(MissionScene& m) {
  Zone z;
  m.build([&](ParkingManager& pm) {
    SceneObject& zone = m.scene->createObject("ParkZone");
    for (int i = 0; i < 4; ++i) {
      auto& t = m.scene->createObject("Corner" + std::to_string(i), &zone).addComponent<ParkingTrigger>();
      // Corner numbers start at 1 and the flags at 0: corners[0] has tNum 1 and drives t0,
      // corners[3] has tNum 4 and drives t3.
      t.tNum = i + 1;
      t.tManager = &pm;
      z.corners[i] = &t;
    }
    z.front = &m.scene->createObject("Front", &zone).addComponent<TriggerFrontBack>();
    z.front->manager = &pm;
    z.front->triggerType = TriggerType::Front;
    z.back = &m.scene->createObject("Back", &zone).addComponent<TriggerFrontBack>();
    z.back->manager = &pm;
    z.back->triggerType = TriggerType::Back;
  });
  return z;
}

Collider& marker(MissionScene& m, const char* name, const char* tag, SceneObject* parent) {
  SceneObject& o = m.scene->createObject(name, parent);
  o.setTag(tag);
  BoxCollider& c = o.addComponent<BoxCollider>();
  c.isTrigger = true;
  return c;
}

TEST(ParkingTriggers, CornerNumbersSelectTheirFlags) {
  MissionScene m;
  Zone z = addZone(m);
  ParkingManager& pm = *m.manager;
  bool* flags[4] = {&pm.t0, &pm.t1, &pm.t2, &pm.t3};
  Collider& wheel = marker(m, "Wheel", "Player", m.player);
  for (int i = 0; i < 4; ++i) {
    z.corners[i]->onTriggerStay(wheel);
    // Flags pile up, as no exit is sent in between: after i = 1, t0 and t1 are set while t2 and t3
    // are still false, so a corner writing another's flag shows up at once.
    for (int j = 0; j < 4; ++j) EXPECT_EQ(*flags[j], j <= i) << i << "," << j;
  }
  z.corners[2]->onTriggerExit(wheel);
  EXPECT_FALSE(pm.t2);
  EXPECT_TRUE(pm.t3);

  // Numbers outside 1..4 touch nothing.
  ParkingTrigger& stray = m.scene->createObject("Stray").addComponent<ParkingTrigger>();
  stray.tManager = &pm;
  for (int n : {0, 5, -1}) {
    stray.tNum = n;
    stray.onTriggerExit(wheel);
  }
  // t2 is left out because the exit above already cleared it.
  EXPECT_TRUE(pm.t0 && pm.t1 && pm.t3);
}

TEST(ParkingTriggers, VehicleWithTrailerParksAndOneCornerLeavingResetsTheCountdown) {
  MissionScene m;
  Zone z = addZone(m);
  SceneObject& trailer = m.scene->createObject("Trailer");
  trailer.setTag("Trailer");
  Collider& cab0 = marker(m, "CabLeft", "Player", m.player);
  Collider& cab1 = marker(m, "CabRight", "Player", m.player);
  Collider& tr0 = marker(m, "TrailerLeft", "Trailer", &trailer);
  Collider& tr1 = marker(m, "TrailerRight", "Trailer", &trailer);
  Collider& front = marker(m, "FrontMarker", "Front", m.player);
  Collider& back = marker(m, "BackMarker", "Back", &trailer);
  Collider& rock = marker(m, "Rock", "kaya", nullptr);
  Collider& chassis = marker(m, "Chassis", "", m.player);

  // Markers of the wrong kind hold nothing, and neither does the vehicle's untagged chassis:
  // only the corner markers say where the vehicle's corners are.
  z.front->onTriggerEnter(back);
  z.back->onTriggerEnter(front);
  for (ParkingTrigger* c : z.corners) c->onTriggerStay(rock);
  for (ParkingTrigger* c : z.corners) c->onTriggerStay(chassis);
  EXPECT_FALSE(m.manager->tFront || m.manager->tBack || m.manager->t0);

  // The cab fills corners 1 and 2 and the trailer corners 3 and 4, so parking needs both in place.
  Collider* corners[4] = {&cab0, &cab1, &tr0, &tr1};
  auto stay = [&] {
    for (int i = 0; i < 4; ++i) z.corners[i]->onTriggerStay(*corners[i]);
  };
  z.front->onTriggerEnter(front);
  z.back->onTriggerEnter(back);
  stay();
  // Four frames of 0.25 s make one second, so the text reads 3 after the first second and 2 after
  // the next.
  m.frames(4, 0.25f);
  stay();
  EXPECT_TRUE(m.manager->parkedNow());
  EXPECT_EQ(m.countDown->text, "3");
  m.frames(4, 0.25f);
  EXPECT_EQ(m.countDown->text, "2");

  z.corners[3]->onTriggerExit(tr1);  // one trailer wheel rolls out
  m.frames(1, 0.25f);
  EXPECT_FALSE(m.manager->parkedNow());
  EXPECT_EQ(m.countDown->text, "3");

  z.back->onTriggerExit(back);
  EXPECT_FALSE(m.manager->tBack);
  z.front->onTriggerExit(rock);  // an unrelated collider leaving changes nothing
  EXPECT_TRUE(m.manager->tFront);
}

// A zone that asks for one trailer: another trailer holds no corner, the asked one (by any of
// its parts) and the truck still do.
TEST(ParkingTriggers, AZoneForOneTrailerIgnoresTheOther) {
  MissionScene m;
  Zone z = addZone(m);
  // Both trailers carry the same tag, so only the corner's trailer field can tell them apart.
  SceneObject& covered = m.scene->createObject("CoveredTrailer");
  covered.setTag("Trailer");
  SceneObject& semi = m.scene->createObject("SemiTrailer");
  semi.setTag("Trailer");
  // The wheel's parent is the axle, not the trailer, so the corner has to look more than one level
  // up to recognise it.
  SceneObject& axle = m.scene->createObject("Axle", &covered);
  Collider& coveredWheel = marker(m, "Wheel", "Trailer", &axle);
  Collider& semiWheel = marker(m, "Wheel", "Trailer", &semi);
  Collider& cab = marker(m, "Cab", "Player", m.player);
  for (ParkingTrigger* c : z.corners) c->trailer = &covered;

  z.corners[2]->onTriggerStay(semiWheel);
  EXPECT_FALSE(m.manager->t2) << "the semi-trailer is not the trailer asked for";
  z.corners[0]->onTriggerStay(cab);
  z.corners[2]->onTriggerStay(coveredWheel);
  EXPECT_TRUE(m.manager->t0);
  EXPECT_TRUE(m.manager->t2);
  // Sent while the asked trailer still holds the corner, so an exit that skipped the trailer check
  // would clear t2 here.
  z.corners[2]->onTriggerExit(semiWheel);
  EXPECT_TRUE(m.manager->t2) << "the other trailer leaving does not clear the corner";
  z.corners[2]->onTriggerExit(coveredWheel);
  EXPECT_FALSE(m.manager->t2);
}

}  // namespace
}  // namespace og
