// Cost of one physics step: a truck on six wheels, a hook hanging on its joint and 20 loose
// crates, through the scene's physics world and as a bare Bullet world with the same bodies.
// The bare world drives its truck with the least a hand-written wheel needs (one ray per wheel,
// a spring-damper push and one friction impulse), so the gap is the cost of our layer. A second
// bare world casts its wheel rays with our exact box test, which leaves only the layer between.
//
// Instruction counts: valgrind --tool=callgrind --toggle-collect='og::(anonymous namespace)::step*'
//   bench_physics --benchmark_filter=BM_PhysicsWorldStep (or BM_BareBulletStep), divided by the
//   calls of PhysicsWorld::fixedStep (or btDiscreteDynamicsWorld::stepSimulation).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/ray_refine.h"
#include "platform/physics/rigid_body.h"
#include "tests/physics/truck_fixture.h"

namespace og {
namespace {

constexpr float kDt = 0.02f;
constexpr int kSettleSteps = 400;  // past Bullet's two seconds to sleep: the steady cost is measured

Vec3 crateAt(int i) { return Vec3(-10.f + 2.f * float(i % 5), 0.5f + 1.1f * float(i / 5), 12.f); }

// The crates of the body-count runs: stacks two high on ten by ten grids side by side, kept
// awake, so every step solves every stack's contacts. Taller stacks topple by chance, and then
// the two worlds solve different numbers of contacts (the `contacts` counters tell).
struct Crates {
  int count = 20;
  bool stacked = false;
  Vec3 at(int i) const {
    if (!stacked) return crateAt(i);
    const int grid = i / 200;
    return Vec3(-10.f + 2.f * float(i % 10) + 22.f * float(grid), 0.5f + 1.05f * float((i / 100) % 2),
                12.f + 2.f * float((i / 10) % 10));
  }
};

void keepAwake(btRigidBody* b) {
  if (b) b->setActivationState(DISABLE_DEACTIVATION);
}

// Contact points Bullet keeps: both worlds should hold about the same, or they solve different work.
int contactPoints(btDiscreteDynamicsWorld& w) {
  btDispatcher& d = *w.getDispatcher();
  int n = 0;
  for (int i = 0; i < d.getNumManifolds(); ++i) n += d.getManifoldByIndexInternal(i)->getNumContacts();
  return n;
}

int awakeBodies(const btDiscreteDynamicsWorld& w) {
  int n = 0;
  const auto& objs = w.getCollisionObjectArray();
  for (int i = 0; i < objs.size(); ++i) n += objs[i]->isActive() && !objs[i]->isStaticObject();
  return n;
}

struct GameScene {
  Engine engine;
  Scene scene{engine, "bench"};
  PhysicsWorld* world = nullptr;
  fixture::Truck truck;
  explicit GameScene(Crates crates = {}) {
    fixture::makeGround(scene, 0.5f);
    truck = fixture::makeTruck(scene, Vec3(0.f, 1.1f, 0.f));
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
    std::vector<RigidBody*> bodies;
    for (int i = 0; i < crates.count; ++i) {
      auto& c = scene.createObject("Crate" + std::to_string(i));
      c.node().setPosition(crates.at(i));
      bodies.push_back(&c.addComponent<RigidBody>());
      bodies.back()->mass = 100.f;
      c.addComponent<BoxCollider>();
    }
    scene.runFrame(kDt);
    if (crates.stacked)
      for (RigidBody* b : bodies) keepAwake(b->bulletBody());
    for (int i = 1; i < kSettleSteps; ++i) scene.runFrame(kDt);
    world = &scene.system<PhysicsWorld>();
  }
};

// The truck's wheels as a bare Bullet program would write them: same springs, same tyre.
struct BareWheels : btActionInterface {
  static constexpr float kRadius = fixture::Truck::kRadius, kTravel = fixture::Truck::kTravel;
  static constexpr float kReach = kRadius + kTravel;
  static constexpr float kSpring = fixture::Truck::kSpring, kDamper = 20000.f, kTarget = fixture::Truck::kTarget;
  static constexpr float kInertia = 0.5f * 100.f * kRadius * kRadius;

  struct SkipSelf : btCollisionWorld::ClosestRayResultCallback {
    SkipSelf(const btVector3& from, const btVector3& to, const btCollisionObject* self)
        : ClosestRayResultCallback(from, to), self_(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return proxy->m_clientObject != self_; }
    const btCollisionObject* self_;
  };
  struct Wheel {
    btVector3 mount;
    float omega = 0.f;
  };

  btRigidBody* chassis = nullptr;
  std::array<Wheel, 6> wheels;
  bool exactBoxRays = false;  // the ray test our layer uses, for a like-for-like floor

  void updateAction(btCollisionWorld* w, btScalar dt) override {
    const btTransform& tf = chassis->getCenterOfMassTransform();
    const btVector3 up = tf.getBasis().getColumn(1), fwd = tf.getBasis().getColumn(2);
    for (Wheel& wh : wheels) {
      btVector3 from = tf * wh.mount, to = from - up * kReach;
      SkipSelf ray(from, to, chassis);
      if (exactBoxRays) rayTestClosest(*w, from, to, ray);
      else w->rayTest(from, to, ray);
      if (!ray.hasHit()) continue;
      const btVector3 p = ray.m_hitPointWorld, n = ray.m_hitNormalWorld.normalized();
      const btVector3 rp = p - chassis->getCenterOfMassPosition();
      float x = kReach * (1.f - ray.m_closestHitFraction);
      float rate = -chassis->getVelocityInLocalPoint(rp).dot(up);
      float load = std::max(0.f, kSpring * (x - kTarget * kTravel) + kDamper * rate);
      chassis->applyImpulse(n * (load * dt), rp);
      btVector3 f = (fwd - n * fwd.dot(n)).normalized(), s = n.cross(f);
      btVector3 v = chassis->getVelocityInLocalPoint(rp);
      float cap = load * dt;
      float kf = chassis->computeImpulseDenominator(p, f) + kRadius * kRadius / kInertia;
      float ks = chassis->computeImpulseDenominator(p, s);
      float side = std::clamp(-v.dot(s) / ks, -cap, cap);
      float roll = std::clamp((wh.omega * kRadius - v.dot(f)) / kf, -cap, cap);
      chassis->applyImpulse(s * side + f * roll, rp);
      wh.omega -= roll * kRadius / kInertia;
    }
  }
  void debugDraw(btIDebugDraw*) override {}
};

struct BareWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::unique_ptr<btTypedConstraint> hookJoint;
  btDefaultMotionState tipMotion{btTransform(btQuaternion::getIdentity(), btVector3(8, 12, 0))};
  BareWheels wheels;

  btRigidBody* add(std::unique_ptr<btCollisionShape> s, float mass, const btTransform& tf) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0.f) s->calculateLocalInertia(mass, inertia);
    bodies.push_back(std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, s.get(), inertia)));
    btRigidBody* b = bodies.back().get();
    b->setWorldTransform(tf);
    if (mass > 0.f) {
      b->setDamping(0.f, 1.f - std::pow(1.f - 0.05f * kDt, 1.f / kDt));
      // Swept like our layer sweeps small fast bodies.
      btVector3 lo, hi;
      b->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
      btVector3 ext = hi - lo;
      float minExt = std::min({ext.x(), ext.y(), ext.z()});
      b->setCcdMotionThreshold(0.5f * minExt);
      b->setCcdSweptSphereRadius(0.4f * minExt);
    }
    world.addRigidBody(b);
    shapes.push_back(std::move(s));
    return b;
  }
  explicit BareWorld(bool exactBoxRays = false, Crates crates = {}) {
    wheels.exactBoxRays = exactBoxRays;
    // The same world settings and body damping our layer gives Bullet.
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
    world.getSolverInfo().m_numIterations = 12;
    add(std::make_unique<btBoxShape>(btVector3(200, 0.25f, 200)), 0.f, btTransform(btQuaternion::getIdentity(), btVector3(0, -0.25f, 0)));
    auto chassisBox = std::make_unique<btBoxShape>(btVector3(1.2f, 0.5f, 4.f));
    auto chassisShape = std::make_unique<btCompoundShape>();
    chassisShape->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.6f, 0)), chassisBox.get());
    shapes.push_back(std::move(chassisBox));
    btRigidBody* chassis = add(std::move(chassisShape), fixture::Truck::kMass, btTransform(btQuaternion::getIdentity(), btVector3(0, 0.5f, 0)));
    chassis->setActivationState(DISABLE_DEACTIVATION);
    wheels.chassis = chassis;
    const btVector3 mounts[6] = {{-1.2f, 0.2f, 3.f}, {1.2f, 0.2f, 3.f}, {-1.2f, 0.2f, -1.5f}, {1.2f, 0.2f, -1.5f}, {-1.2f, 0.2f, -2.8f}, {1.2f, 0.2f, -2.8f}};
    for (int i = 0; i < 6; ++i) wheels.wheels[size_t(i)].mount = mounts[i];
    world.addAction(&wheels);
    btRigidBody* tip = add(std::make_unique<btEmptyShape>(), 0.f, btTransform(btQuaternion::getIdentity(), btVector3(8, 12, 0)));
    tip->setCollisionFlags(tip->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    tip->setActivationState(DISABLE_DEACTIVATION);  // a kinematic body that may move is kept awake
    tip->setMotionState(&tipMotion);                 // and is moved through its motion state
    btRigidBody* hook = add(std::make_unique<btBoxShape>(btVector3(0.2f, 0.3f, 0.2f)), 200.f,
                            btTransform(btQuaternion::getIdentity(), btVector3(8, 12 - 0.62f, 0)));
    btTransform fa(btQuaternion::getIdentity(), btVector3(0, 0.62f, 0)), fb(btQuaternion::getIdentity(), btVector3(0, 0, 0));
    auto joint = std::make_unique<btGeneric6DofConstraint>(*hook, *tip, fa, fb, true);
    joint->setLinearLowerLimit(btVector3(0, -4, 0));
    joint->setLinearUpperLimit(btVector3(0, 4, 0));
    joint->setAngularLowerLimit(btVector3(1, 0, 1));
    joint->setAngularUpperLimit(btVector3(-1, 0, -1));
    world.addConstraint(joint.get(), true);
    hookJoint = std::move(joint);
    for (int i = 0; i < crates.count; ++i) {
      Vec3 p = crates.at(i);
      btRigidBody* b = add(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)), 100.f,
                           btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      if (crates.stacked) keepAwake(b);
    }
    for (int i = 0; i < kSettleSteps; ++i) world.stepSimulation(kDt, 0, kDt);
  }
  ~BareWorld() {
    world.removeConstraint(hookJoint.get());
    world.removeAction(&wheels);
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
};

// Out of line so a profiler can collect exactly the measured steps.
[[gnu::noinline]] void stepGame(GameScene& g) {
  g.truck.body->wakeUp();  // parked, it would sleep; the bare world's truck works every step
  g.world->fixedStep(kDt);
  g.world->afterFixedStep();
  benchmark::ClobberMemory();
}

[[gnu::noinline]] void stepBare(BareWorld& w) {
  w.world.stepSimulation(kDt, 0, kDt);
  benchmark::ClobberMemory();
}

void BM_PhysicsWorldStep(benchmark::State& state) {
  GameScene g;
  state.counters["awakeAtStart"] = awakeBodies(g.world->bullet());
  for (auto _ : state) {
    stepGame(g);
    benchmark::DoNotOptimize(g.world->stepCount());
  }
  state.counters["awakeAtEnd"] = awakeBodies(g.world->bullet());
}
BENCHMARK(BM_PhysicsWorldStep)->MinTime(1.0);

void BM_BareBulletStep(benchmark::State& state) {
  BareWorld w;
  state.counters["awakeAtStart"] = awakeBodies(w.world);
  for (auto _ : state) {
    stepBare(w);
    benchmark::DoNotOptimize(w.wheels.chassis->getWorldTransform());
  }
  state.counters["awakeAtEnd"] = awakeBodies(w.world);
}
BENCHMARK(BM_BareBulletStep)->MinTime(1.0);

// The floor again with the exact box ray test: what is left between the two is our layer.
void BM_BareBulletStepExactRays(benchmark::State& state) {
  BareWorld w(true);
  for (auto _ : state) {
    stepBare(w);
    benchmark::DoNotOptimize(w.wheels.chassis->getWorldTransform());
  }
}
BENCHMARK(BM_BareBulletStepExactRays)->MinTime(1.0);

// Both worlds stepped in turn, so a busy machine slows both alike and the ratio holds.
void BM_OverheadRatio(benchmark::State& state) {
  GameScene g;
  BareWorld w, exact(true);
  using Clock = std::chrono::steady_clock;
  Clock::duration ours{}, floor{}, floorExact{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    stepGame(g);
    auto t1 = Clock::now();
    stepBare(w);
    auto t2 = Clock::now();
    stepBare(exact);
    auto t3 = Clock::now();
    ours += t1 - t0;
    floor += t2 - t1;
    floorExact += t3 - t2;
    benchmark::DoNotOptimize(g.world->stepCount());
  }
  double n = double(std::max<int64_t>(1, state.iterations()));
  auto us = [n](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count() / n; };
  state.counters["ours_us"] = us(ours);
  state.counters["floor_us"] = us(floor);
  state.counters["ratio"] = us(floor) > 0. ? us(ours) / us(floor) : 0.;
  // Against a floor doing the same ray work: the cost of the layer alone.
  state.counters["floorExactRays_us"] = us(floorExact);
  state.counters["ratioExactRays"] = us(floorExact) > 0. ? us(ours) / us(floorExact) : 0.;
  state.counters["awake"] = awakeBodies(g.world->bullet());
  state.counters["floorAwake"] = awakeBodies(exact.world);
  state.counters["contacts"] = contactPoints(g.world->bullet());
  state.counters["floorContacts"] = contactPoints(exact.world);
  state.counters["objects"] = g.world->bullet().getNumCollisionObjects();
  state.counters["floorObjects"] = exact.world.getNumCollisionObjects();
}
BENCHMARK(BM_OverheadRatio)->MinTime(2.0);

// The layer's cost as the number of awake bodies grows: both worlds stepped in turn.
void BM_OverheadRatioAwakeBodies(benchmark::State& state) {
  Crates crates{int(state.range(0)), true};
  GameScene g(crates);
  BareWorld exact(true, crates);
  using Clock = std::chrono::steady_clock;
  Clock::duration ours{}, floor{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    stepGame(g);
    auto t1 = Clock::now();
    stepBare(exact);
    auto t2 = Clock::now();
    ours += t1 - t0;
    floor += t2 - t1;
  }
  double n = double(std::max<int64_t>(1, state.iterations()));
  auto us = [n](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count() / n; };
  state.counters["awake"] = awakeBodies(g.world->bullet());
  state.counters["contacts"] = contactPoints(g.world->bullet());
  state.counters["floorContacts"] = contactPoints(exact.world);
  state.counters["ours_us"] = us(ours);
  state.counters["floorExactRays_us"] = us(floor);
  state.counters["ratioExactRays"] = us(floor) > 0. ? us(ours) / us(floor) : 0.;
}
BENCHMARK(BM_OverheadRatioAwakeBodies)->Arg(20)->Arg(200)->Arg(1000)->MinTime(2.0);

}  // namespace
}  // namespace og
