#pragma once
// A 12 t six-wheel truck on physics wheels, and the ground it drives on, for physics tests and
// benchmarks; both come from the shared vehicle builders. Wheels 0 and 1 steer (front), wheels
// 2..5 drive and brake (rear).

#include "tests/support/vehicle_rig.h"

namespace og::fixture {

struct Truck : test::WheeledBody {
  static constexpr float kMass = 12000.f;
  static constexpr float kRadius = 0.5f;
  static constexpr float kTravel = 0.3f;
  static constexpr float kSpring = 200000.f;
  static constexpr float kTarget = 0.3f;

  /// Throttle torque on the rear wheels, steer on the front, brake on the rear.
  void drive(float motor, float steerDeg, float brake) {
    for (size_t i = 0; i < wheels.size(); ++i) {
      if (i < 2) {
        wheels[i]->steerAngle = steerDeg;
      } else {
        wheels[i]->motorTorque = motor;
        wheels[i]->brakeTorque = brake;
      }
    }
  }
};

/// Builds the truck with its body node at `position`, facing `rotation`.
inline Truck makeTruck(Scene& scene, Vec3 position, Quat rotation = identityQuat()) {
  test::WheeledBodySpec layout;
  layout.name = "Truck";
  layout.position = position;
  layout.rotation = rotation;
  layout.mass = Truck::kMass;
  layout.size = Vec3(2.4f, 1.0f, 8.f);
  layout.mounts = {{-1.2f, -0.4f, 3.f},  {1.2f, -0.4f, 3.f},   {-1.2f, -0.4f, -1.5f},
                 {1.2f, -0.4f, -1.5f}, {-1.2f, -0.4f, -2.8f}, {1.2f, -0.4f, -2.8f}};
  layout.numberWheels = true;
  layout.body = [](RigidBody& b) {
    b.angularDrag = 0.05f;
    b.centerOfMass = Vec3(0.f, -0.6f, 0.f);
  };
  layout.wheel = [](PhysicsWheel& w) {
    w.radius = Truck::kRadius;
    w.suspensionDistance = Truck::kTravel;
    w.spring = Truck::kSpring;
    w.damper = 20000.f;
    w.targetPosition = Truck::kTarget;
    w.mass = 100.f;
  };
  Truck t;
  scene.beginLoad();
  static_cast<test::WheeledBody&>(t) = test::addWheeledBody(scene, layout);
  scene.endLoad();
  return t;
}

/// A static ground box whose top face is at y = 0, `thickness` deep, optionally tilted.
inline SceneObject& makeGround(Scene& scene, float thickness = 1.f, Quat tilt = identityQuat(), float size = 400.f) {
  return test::addGround(scene, thickness, tilt, size);
}

}  // namespace og::fixture
