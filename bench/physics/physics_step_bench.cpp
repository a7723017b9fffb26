// Cost of one physics step: a truck on six wheels, a hook hanging on its joint and 20 loose
// crates, through the scene's physics world and as a bare Bullet world with the same bodies.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "tests/physics/truck_fixture.h"

namespace og {
namespace {

constexpr float kDt = 0.02f;

Vec3 crateAt(int i) { return Vec3(-10.f + 2.f * float(i % 5), 0.5f + 1.1f * float(i / 5), 12.f); }

struct GameScene {
  Engine engine;
  Scene scene{engine, "bench"};
  GameScene() {
    fixture::makeGround(scene, 0.5f);
    fixture::makeTruck(scene, Vec3(0.f, 1.1f, 0.f));
    auto& tip = scene.createObject("Tip");
    tip.node().setPosition(Vec3(8.f, 12.f, 0.f));
    auto& tipBody = tip.addComponent<RigidBody>();
    tipBody.isKinematic = true;
    auto& hook = scene.createObject("Hook");
    hook.node().setPosition(Vec3(8.f, 12.f - 0.62f, 0.f));
    auto& hb = hook.addComponent<RigidBody>();
    hb.mass = 200.f;
    hook.addComponent<BoxCollider>().size = Vec3(0.4f, 0.6f, 0.4f);
    auto& j = hook.addComponent<SixDofJoint>();
    j.xMotion = j.zMotion = j.angularYMotion = JointMotion::Locked;
    j.yMotion = JointMotion::Limited;
    j.connectedBody = &tipBody;
    j.anchor = Vec3(0.f, 0.62f, 0.f);
    j.linearLimit.limit = 4.f;
    for (int i = 0; i < 20; ++i) {
      auto& c = scene.createObject("Crate" + std::to_string(i));
      c.node().setPosition(crateAt(i));
      c.addComponent<RigidBody>().mass = 100.f;
      c.addComponent<BoxCollider>();
    }
    for (int i = 0; i < 100; ++i) scene.runFrame(kDt);  // settled: the steady cost is measured
  }
};

void BM_PhysicsWorldStep(benchmark::State& state) {
  GameScene g;
  auto& world = g.scene.system<PhysicsWorld>();
  int active = 0;
  auto& objs = world.bullet().getCollisionObjectArray();
  for (int i = 0; i < objs.size(); ++i) active += objs[i]->isActive() && !objs[i]->isStaticObject();
  state.counters["awakeAtStart"] = active;
  for (auto _ : state) {
    world.fixedStep(kDt);
    world.afterFixedStep();
  }
}
BENCHMARK(BM_PhysicsWorldStep);

struct BareWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::unique_ptr<btTypedConstraint> hookJoint;
  btRaycastVehicle::btVehicleTuning tuning;
  std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;

  btRigidBody* add(std::unique_ptr<btCollisionShape> s, float mass, const btTransform& tf) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0.f) s->calculateLocalInertia(mass, inertia);
    bodies.push_back(std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, s.get(), inertia)));
    btRigidBody* b = bodies.back().get();
    b->setWorldTransform(tf);
    world.addRigidBody(b);
    shapes.push_back(std::move(s));
    return b;
  }
  BareWorld() {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.getSolverInfo().m_numIterations = 12;
    add(std::make_unique<btBoxShape>(btVector3(200, 0.25f, 200)), 0.f, btTransform(btQuaternion::getIdentity(), btVector3(0, -0.25f, 0)));
    auto chassisBox = std::make_unique<btBoxShape>(btVector3(1.2f, 0.5f, 4.f));
    auto chassisShape = std::make_unique<btCompoundShape>();
    chassisShape->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.6f, 0)), chassisBox.get());
    shapes.push_back(std::move(chassisBox));
    btRigidBody* chassis = add(std::move(chassisShape), 12000.f, btTransform(btQuaternion::getIdentity(), btVector3(0, 0.5f, 0)));
    chassis->setActivationState(DISABLE_DEACTIVATION);
    raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
    vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster.get());
    vehicle->setCoordinateSystem(0, 1, 2);
    world.addVehicle(vehicle.get());
    const btVector3 mounts[6] = {{-1.2f, 0.2f, 3.f}, {1.2f, 0.2f, 3.f}, {-1.2f, 0.2f, -1.5f}, {1.2f, 0.2f, -1.5f}, {-1.2f, 0.2f, -2.8f}, {1.2f, 0.2f, -2.8f}};
    for (int i = 0; i < 6; ++i) {
      auto& w = vehicle->addWheel(mounts[i], btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f, 0.5f, tuning, i < 2);
      w.m_suspensionStiffness = 20.f;
      w.m_wheelsDampingCompression = 2.3f;
      w.m_wheelsDampingRelaxation = 4.4f;
      w.m_frictionSlip = 1.f;
      w.m_maxSuspensionForce = 1e6f;
    }
    btRigidBody* tip = add(std::make_unique<btEmptyShape>(), 0.f, btTransform(btQuaternion::getIdentity(), btVector3(8, 12, 0)));
    tip->setCollisionFlags(tip->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    btRigidBody* hook = add(std::make_unique<btBoxShape>(btVector3(0.2f, 0.3f, 0.2f)), 200.f,
                            btTransform(btQuaternion::getIdentity(), btVector3(8, 12 - 4.62f, 0)));
    btTransform fa(btQuaternion::getIdentity(), btVector3(0, 0.62f, 0)), fb(btQuaternion::getIdentity(), btVector3(0, 0, 0));
    auto joint = std::make_unique<btGeneric6DofConstraint>(*hook, *tip, fa, fb, true);
    joint->setLinearLowerLimit(btVector3(0, -4, 0));
    joint->setLinearUpperLimit(btVector3(0, 4, 0));
    joint->setAngularLowerLimit(btVector3(1, 0, 1));
    joint->setAngularUpperLimit(btVector3(-1, 0, -1));
    world.addConstraint(joint.get(), true);
    hookJoint = std::move(joint);
    for (int i = 0; i < 20; ++i) {
      Vec3 p = crateAt(i);
      add(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)), 100.f, btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
    }
    for (int i = 0; i < 100; ++i) world.stepSimulation(kDt, 0, kDt);
  }
  ~BareWorld() {
    world.removeConstraint(hookJoint.get());
    world.removeVehicle(vehicle.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
};

void BM_BareBulletStep(benchmark::State& state) {
  BareWorld w;
  int active = 0;
  auto& objs = w.world.getCollisionObjectArray();
  for (int i = 0; i < objs.size(); ++i) active += objs[i]->isActive() && !objs[i]->isStaticObject();
  state.counters["awakeAtStart"] = active;
  for (auto _ : state) w.world.stepSimulation(kDt, 0, kDt);
}
BENCHMARK(BM_BareBulletStep);

}  // namespace
}  // namespace og
