/*
 * Checks which of three cameras a CameraManager leaves enabled as its turn moves on, a camera is
 * picked directly or changing is switched off. The fixture creates the cameras and the manager
 * within one load and runs a frame; the test then calls the manager and reads back the enabled
 * camera.
 */
#include <gtest/gtest.h>

#include "flow/camera_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"

namespace og::flow {
namespace {

struct Rig {
  Engine engine;
  Scene scene{engine, "vinc"};
  CameraManager* switcher = nullptr;
  Camera* cams[3] = {};

  Rig() {
    scene.beginLoad();
    const char* names[3] = {"Camera-4-Orbit", "CabCamera", "HookCamera"};
    for (int i = 0; i < 3; ++i) cams[i] = &scene.createObject(names[i]).addComponent<Camera>();
    switcher = &scene.createObject("Cameras").addComponent<CameraManager>();
    switcher->camerasName = {names[0], names[1], names[2]};
    scene.endLoad();
    scene.runFrame(0.02f);
  }
  // Index of the one enabled camera. None gives -10 and two give -12, so neither can pass for an
  // index.
  int enabled() const {
    int on = -1, count = 0;
    for (int i = 0; i < 3; ++i)
      if (cams[i]->enabled()) {
        on = i;
        ++count;
      }
    return count == 1 ? on : -10 - count;
  }
};

TEST(CameraManager, CyclesInTurnAndActivateLeavesTheTurnAlone) {
  Rig r;
  EXPECT_EQ(r.enabled(), 0);
  EXPECT_TRUE(r.switcher->canChangeCamera);
  for (int expected : {1, 2, 0, 1}) {
    r.switcher->NextCam();
    EXPECT_EQ(r.enabled(), expected);
  }
  r.switcher->NextCam();  // back to 2
  r.switcher->NextCam();  // 0
  r.switcher->ActivateCam(2);
  EXPECT_EQ(r.enabled(), 2);
  // Had ActivateCam moved the turn to 2, this step would wrap to 0.
  r.switcher->NextCam();
  EXPECT_EQ(r.enabled(), 1);  // the stored turn was still 0

  r.switcher->ActivateCam(7);  // out of range: nothing changes
  EXPECT_EQ(r.enabled(), 1);
  r.switcher->canChangeCamera = false;
  r.switcher->NextCam();
  EXPECT_EQ(r.enabled(), 1);
}

}  // namespace
}  // namespace og::flow
