#pragma once
// What the vehicle and physics tests build on: a box body on physics wheels, and the ground box it
// stands on. The builders take any scene (the physics benchmark uses them too); VehicleRig is the
// scene rig with them at hand. They call no beginLoad/endLoad: the caller decides when objects wake.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_wheel.h"
#include "platform/physics/rigid_body.h"
#include "tests/support/scene_rig.h"

namespace og::test {

/// A box body on wheels; wheel i hangs at mounts[i] under the body.
struct WheeledBodySpec {
  std::string name = "Vehicle";
  Vec3 position{0.f};
  Quat rotation = identityQuat();
  float mass = 1.f;
  Vec3 size{1.f};  ///< the body's box collider
  std::vector<Vec3> mounts;
  /// Wheel objects are named "Wheel", or "Wheel0", "Wheel1", ... when numbered.
  bool numberWheels = false;
  /// Further body and wheel settings; nothing else is changed from the components' defaults.
  std::function<void(RigidBody&)> body;
  std::function<void(PhysicsWheel&)> wheel;
};

struct WheeledBody {
  SceneObject* root = nullptr;
  RigidBody* body = nullptr;
  std::vector<PhysicsWheel*> wheels;

  /// Forward speed of the body, metres per second.
  float forwardSpeed() const { return glm::dot(body->velocity(), root->node().forward()); }
};

inline WheeledBody addWheeledBody(Scene& scene, const WheeledBodySpec& layout) {
  WheeledBody v;
  SceneObject& root = scene.createObject(layout.name);
  root.node().setPositionAndRotation(layout.position, layout.rotation);
  v.root = &root;
  v.body = &root.addComponent<RigidBody>();
  v.body->mass = layout.mass;
  if (layout.body) layout.body(*v.body);
  root.addComponent<BoxCollider>().size = layout.size;
  for (size_t i = 0; i < layout.mounts.size(); ++i) {
    SceneObject& w = scene.createObject(layout.numberWheels ? "Wheel" + std::to_string(i) : std::string("Wheel"), &root);
    w.node().setLocalPosition(layout.mounts[i]);
    auto& pw = w.addComponent<PhysicsWheel>();
    if (layout.wheel) layout.wheel(pw);
    v.wheels.push_back(&pw);
  }
  return v;
}

/// A static ground box named "Ground" (tag "Road") whose top face is at y = 0, `thickness` deep,
/// `size` wide and long, optionally tilted about the origin.
inline SceneObject& addGround(Scene& scene, float thickness = 1.f, Quat tilt = identityQuat(), float size = 400.f) {
  SceneObject& g = scene.createObject("Ground");
  g.setTag("Road");
  g.node().setPositionAndRotation(tilt * Vec3(0.f, -0.5f * thickness, 0.f), tilt);
  auto& box = g.addComponent<BoxCollider>();
  box.size = Vec3(size, thickness, size);
  return g;
}

/// The scene rig with the vehicle builders at hand.
struct VehicleRig : SceneRig {
  using SceneRig::SceneRig;
  WheeledBody addWheeledBody(const WheeledBodySpec& layout) { return test::addWheeledBody(*scene, layout); }
  SceneObject& addGround(float thickness = 1.f, Quat tilt = identityQuat(), float size = 400.f) {
    return test::addGround(*scene, thickness, tilt, size);
  }
};

}  // namespace og::test
