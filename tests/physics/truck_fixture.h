#pragma once
// A 12 t six-wheel truck on physics wheels, and the ground it drives on, for physics tests and
// benchmarks. Wheels 0 and 1 steer (front), wheels 2..5 drive and brake (rear).

#include <vector>

#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_wheel.h"
#include "platform/physics/rigid_body.h"

namespace og::fixture {

struct Truck {
  SceneObject* root = nullptr;
  RigidBody* body = nullptr;
  std::vector<PhysicsWheel*> wheels;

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
  /// Forward speed of the body, metres per second.
  float forwardSpeed() const { return glm::dot(body->velocity(), root->node().forward()); }
};

/// Builds the truck with its body node at `position`, facing `rotation`.
inline Truck makeTruck(Scene& scene, Vec3 position, Quat rotation = identityQuat()) {
  Truck t;
  scene.beginLoad();
  SceneObject& root = scene.createObject("Truck");
  root.node().setPositionAndRotation(position, rotation);
  t.root = &root;
  t.body = &root.addComponent<RigidBody>();
  t.body->mass = Truck::kMass;
  t.body->angularDrag = 0.05f;
  t.body->centerOfMass = Vec3(0.f, -0.6f, 0.f);
  auto& box = root.addComponent<BoxCollider>();
  box.size = Vec3(2.4f, 1.0f, 8.f);
  const Vec3 mounts[6] = {{-1.2f, -0.4f, 3.f},  {1.2f, -0.4f, 3.f},   {-1.2f, -0.4f, -1.5f},
                          {1.2f, -0.4f, -1.5f}, {-1.2f, -0.4f, -2.8f}, {1.2f, -0.4f, -2.8f}};
  for (int i = 0; i < 6; ++i) {
    SceneObject& w = scene.createObject("Wheel" + std::to_string(i), &root);
    w.node().setLocalPosition(mounts[i]);
    auto& pw = w.addComponent<PhysicsWheel>();
    pw.radius = Truck::kRadius;
    pw.suspensionDistance = Truck::kTravel;
    pw.spring = Truck::kSpring;
    pw.damper = 20000.f;
    pw.targetPosition = Truck::kTarget;
    pw.mass = 100.f;
    t.wheels.push_back(&pw);
  }
  scene.endLoad();
  return t;
}

/// A static ground box whose top face is at y = 0, `thickness` deep, optionally tilted.
inline SceneObject& makeGround(Scene& scene, float thickness = 1.f, Quat tilt = identityQuat(), float size = 400.f) {
  SceneObject& g = scene.createObject("Ground");
  g.setTag("Road");
  g.node().setPositionAndRotation(tilt * Vec3(0.f, -0.5f * thickness, 0.f), tilt);
  auto& box = g.addComponent<BoxCollider>();
  box.size = Vec3(size, thickness, size);
  return g;
}

}  // namespace og::fixture
