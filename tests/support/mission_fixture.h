#pragma once
// A level scene built in code on the scene rig: a scene named after a family's entry, and a
// mission manager with its menus, texts and a player vehicle.

#include <string>

#include "missions/parking_manager.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/text.h"
#include "tests/support/scene_rig.h"

namespace og::test {

struct MissionScene : SceneRig {
  ParkingManager* manager = nullptr;
  SceneObject* player = nullptr;
  SceneObject* finishMenu = nullptr;
  SceneObject* failedMenu = nullptr;
  SceneObject* controller = nullptr;
  SceneObject* timerCountMen = nullptr;
  SceneObject* timeDownMenu = nullptr;
  SceneObject* stars[3] = {};
  Text* countDown = nullptr;
  Text* collisionCountText = nullptr;
  Text* finishScore = nullptr;
  Text* remaining = nullptr;
  Text* bestTime = nullptr;
  Text* currentTime = nullptr;

  explicit MissionScene(const std::string& sceneName = "vinc") : SceneRig(sceneName) {}

  /// Builds the level; `configure` may set manager fields before anything wakes.
  template <class F>
  void build(F&& configure) {
    Scene& s = *scene;
    s.beginLoad();
    player = &s.createObject("Truck");
    player->setTag("Player");
    player->addComponent<RigidBody>();
    auto menu = [&](const char* name) {
      SceneObject& o = s.createObject(name);
      o.setActive(false);
      return &o;
    };
    finishMenu = menu("FinishMenu");
    failedMenu = menu("FailedMenu");
    timerCountMen = menu("TimerCountMen");
    timeDownMenu = menu("TimeDownMenu");
    controller = &s.createObject("Controller");
    const char* starNames[3] = {"Star1", "Star2", "Star3"};
    for (int i = 0; i < 3; ++i) stars[i] = menu(starNames[i]);
    auto text = [&](const char* name) { return &s.createObject(name).addComponent<Text>(); };
    countDown = text("CountDown");
    collisionCountText = text("CollisionCount");
    finishScore = text("FinishScore");
    remaining = text("Remaining");
    bestTime = text("BestTime");
    currentTime = text("CurrentTime");

    SceneObject& m = s.createObject("Manager");
    m.setTag("Manager");
    manager = &m.addComponent<ParkingManager>();
    manager->FinishMenu = finishMenu;
    manager->FailedMenu = failedMenu;
    manager->Controller = controller;
    manager->TimerCountMen = timerCountMen;
    manager->TimeDownMenu = timeDownMenu;
    manager->star1 = stars[0];
    manager->star2 = stars[1];
    manager->star3 = stars[2];
    manager->CountDownText = countDown;
    manager->CollistionCountText = collisionCountText;
    manager->FinishScoreText = finishScore;
    manager->_text = remaining;
    manager->bestTime = bestTime;
    manager->currentTime = currentTime;
    manager->clipSucces = "success";
    manager->clipLost = "lost";
    configure(*manager);
    s.endLoad();
  }
  void build() {
    build([](ParkingManager&) {});
  }

  /// Sets or clears all six parking flags, as the zone's triggers would.
  void park(bool inside) {
    if (ParkingManager* m = live()) m->t0 = m->t1 = m->t2 = m->t3 = m->tFront = m->tBack = inside;
  }
  /// The manager, or nullptr once it has been destroyed.
  ParkingManager* live() const {
    SceneObject* m = scene->find("Manager");
    return m ? m->getComponent<ParkingManager>() : nullptr;
  }
  bool playerFrozen() const { return player->getComponent<RigidBody>()->isKinematic; }
};

}  // namespace og::test
