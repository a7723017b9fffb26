#include "platform/physics/wheel_solver.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <btBulletDynamicsCommon.h>

#include "platform/core/scene.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_wheel.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/ray_refine.h"
#include "platform/physics/rigid_body.h"

namespace og {

namespace {

struct WheelRay : btCollisionWorld::ClosestRayResultCallback {
  WheelRay(const btVector3& from, const btVector3& to, const btCollisionObject* self)
      : ClosestRayResultCallback(from, to), self_(self) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return obj != self_ && obj->hasContactResponse() && obj->getUserIndex() != 0;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
  }
  const btCollisionObject* self_;
  int childIndex = -1;
};

btVector3 velocityAt(const btRigidBody* b, const btVector3& p) {
  return b ? b->getVelocityInLocalPoint(p - b->getCenterOfMassPosition()) : btVector3(0, 0, 0);
}

float denominator(const btRigidBody* b, const btVector3& p, const btVector3& dir) {
  return b ? b->computeImpulseDenominator(p, dir) : 0.f;
}

void push(btRigidBody& chassis, btRigidBody* ground, const btVector3& p, const btVector3& impulse) {
  chassis.applyImpulse(impulse, p - chassis.getCenterOfMassPosition());
  if (ground) ground->applyImpulse(-impulse, p - ground->getCenterOfMassPosition());
}

float clampAbs(float v, float lim) { return std::clamp(v, -lim, lim); }

}  // namespace

void WheelSolver::updateAction(btCollisionWorld* cw, btScalar dt) {
  btRigidBody& chassis = *body_.bulletBody();
  if (stillAsleep(chassis)) return;
  const bool simulate = !chassis.isStaticOrKinematicObject() && dt > 0.f;
  const btTransform& tf = chassis.getCenterOfMassTransform();
  const Quat bodyRot = toQuat(tf.getRotation());
  contacts_.clear();
  steer_.resize(wheels.size());
  movingGround_ = false;
  for (size_t wi = 0; wi < wheels.size(); ++wi) suspend(*cw, wi, tf, bodyRot, dt, simulate);
  if (!simulate) return;
  solveFriction(chassis, dt);
  integrate(dt);
  allowRest(chassis);
}

btRigidBody* WheelSolver::bodyChassis() const { return body_.bulletBody(); }

bool WheelSolver::stillAsleep(btRigidBody& chassis) {
  if (chassis.isActive() || chassis.isStaticOrKinematicObject()) return false;
  bool same = rest_.size() == wheels.size() && restStatics_ == world_.staticChanges();
  for (size_t i = 0; same && i < wheels.size(); ++i) {
    const PhysicsWheel& w = *wheels[i];
    const PhysicsWheel::Settings now = w.settings();
    same = std::memcmp(&now, &rest_[i].settings, sizeof now) == 0 && w.mountPoint_ == rest_[i].mountPoint &&
           w.mountRotation_ == rest_[i].mountRotation;
  }
  if (same) return true;
  chassis.activate(true);
  return false;
}

void WheelSolver::allowRest(btRigidBody& chassis) {
  // Spin below this counts as standing: about a millimetre a second at the tread.
  constexpr float kStillSpin = 0.005f;
  bool still = !movingGround_;
  rest_.resize(wheels.size());
  for (size_t i = 0; i < wheels.size(); ++i) {
    const PhysicsWheel& w = *wheels[i];
    still = still && w.motorTorque == 0.f && std::fabs(w.omega_) < kStillSpin;
    rest_[i].settings = w.settings();
    rest_[i].mountPoint = w.mountPoint_;
    rest_[i].mountRotation = w.mountRotation_;
  }
  restStatics_ = world_.staticChanges();
  // Bullet counts the time at rest while the body may sleep; anything else keeps it awake.
  const int state = chassis.getActivationState();
  if (!still) {
    if (state != DISABLE_DEACTIVATION) chassis.forceActivationState(DISABLE_DEACTIVATION);
  } else if (state == DISABLE_DEACTIVATION) {
    chassis.forceActivationState(ACTIVE_TAG);
    chassis.setDeactivationTime(0.f);
  }
}

void WheelSolver::suspend(btCollisionWorld& cw, size_t wi, const btTransform& tf, const Quat& bodyRot, float dt,
                          bool simulate) {
  // One ray from the top of the wheel's travel down through the tyre.
  btRigidBody& chassis = *body_.bulletBody();
  PhysicsWheel* w = wheels[wi];
  Quat mount = bodyRot * w->mountRotation_;
  Vec3 up = mount * kUp;
  // The steer turn only changes with the angle.
  if (!(w->steerKey_ == w->steerAngle)) {
    w->steerKey_ = w->steerAngle;
    w->steerTurn_ = AngleAxis(w->steerAngle, kUp);
  }
  Quat steer = mount * w->steerTurn_;
  steer_[wi] = steer;
  Vec3 top = toVec3(tf * toBt(w->mountPoint_));
  float travel = std::max(0.f, w->suspensionDistance);
  float radius = std::max(1e-3f, w->radius);
  float reach = travel + radius;
  float inertia = std::max(1e-3f, 0.5f * std::max(w->mass, 0.1f) * radius * radius);
  bool usable = isFinite(top) && isFinite(up) && std::isfinite(w->steerAngle) && std::isfinite(w->motorTorque) &&
                std::isfinite(w->brakeTorque) && std::isfinite(w->spring) && std::isfinite(w->damper);
  if (!usable) {
    if (!w->badLogged_) world_.scene().log().line("physics", "wheel on " + w->object().path() + " has a NaN setting; it is ignored");
    w->badLogged_ = true;
    w->grounded_ = false;
    return;
  }
  btVector3 from = toBt(top), to = toBt(top - up * reach);
  WheelRay ray(from, to, &chassis);
  rayTestClosest(cw, from, to, ray);
  w->grounded_ = ray.hasHit();
  if (w->grounded_) {
    // A plain box came back exact from the ray test; a box inside a compound did not.
    if (ray.m_collisionObject->getCollisionShape()->isCompound())
      refineBoxHit(*ray.m_collisionObject, ray.childIndex, from, to, ray.m_closestHitFraction, ray.m_hitNormalWorld);
    ray.m_hitPointWorld = from.lerp(to, ray.m_closestHitFraction);
  }
  float dist = w->grounded_ ? ray.m_closestHitFraction * reach : reach;
  w->compression_ = std::clamp(reach - dist, 0.f, travel);
  w->worldCenter_ = top - up * (travel - w->compression_);
  if (!simulate) w->worldRotation_ = steer * AngleAxis(w->spinAngle_, kRight);  // else set after the spin
  if (!w->grounded_) {
    // In the air the wheel only spins: motor and brake act on its own inertia.
    float om = w->omega_ + (simulate ? w->motorTorque * dt / inertia : 0.f);
    float brake = std::fabs(w->brakeTorque) * dt;
    om += clampAbs(-om * inertia, brake) / inertia;
    w->omega_ = om * 0.999f;
    return;
  }
  Contact c;
  c.wheel = w;
  c.point = ray.m_hitPointWorld;
  c.normal = ray.m_hitNormalWorld.normalized();
  c.inertia = inertia;
  const btCollisionObject* hitObj = ray.m_collisionObject;
  if (!hitObj->isStaticObject()) movingGround_ = true;
  if (auto* rb = const_cast<btRigidBody*>(btRigidBody::upcast(hitObj)); rb && rb->getInvMass() > 0.f) c.ground = rb;
  btVector3 wheelFwd = toBt(steer * kForward);
  c.fwd = wheelFwd - c.normal * wheelFwd.dot(c.normal);
  if (c.fwd.length2() < 1e-8f) c.fwd = toBt(steer * kUp).cross(c.normal);
  c.fwd.normalize();
  c.side = c.normal.cross(c.fwd).normalized();

  btVector3 rel = velocityAt(&chassis, c.point) - velocityAt(btRigidBody::upcast(hitObj), c.point);
  c.load = springLoad(*w, c, -rel.dot(toBt(up)), reach - dist, travel, dt);

  Collider* touched = world_.colliderOf(hitObj, ray.childIndex);
  btVector3 relNow = rel;
  float vLong = relNow.dot(c.fwd), vLat = relNow.dot(c.side);
  float denom = std::max(std::fabs(vLong), 1.f);
  WheelHit& h = w->hit_;
  h.point = toVec3(c.point);
  h.normal = toVec3(c.normal);
  h.forwardDir = toVec3(c.fwd);
  h.sidewaysDir = toVec3(c.side);
  h.force = c.load;
  h.forwardSlip = (w->omega_ * radius - vLong) / denom;
  h.sidewaysSlip = std::atan(vLat / denom);
  h.collider = touched;
  if (!simulate) return;

  // Full grip up to the extremum; past it the grip falls along the curve (sliding).
  auto grip = [](const WheelFrictionCurve& f, float slip) {
    float s = std::fabs(slip);
    return s <= f.extremumSlip ? f.extremumValue * f.stiffness : f.evaluate(s);
  };
  c.capFwd = std::max(0.f, grip(w->forwardFriction, h.forwardSlip)) * c.load * dt;
  c.capSide = std::max(0.f, grip(w->sidewaysFriction, h.sidewaysSlip)) * c.load * dt;
  c.omegaDriven = w->omega_ + w->motorTorque * dt / inertia;
  c.kFwd = std::max(1e-9f, denominator(&chassis, c.point, c.fwd) + denominator(c.ground, c.point, c.fwd));
  c.kSide = std::max(1e-9f, denominator(&chassis, c.point, c.side) + denominator(c.ground, c.point, c.side));
  push(chassis, c.ground, c.point, c.normal * (c.load * dt));
  contacts_.push_back(c);
}

float WheelSolver::springLoad(const PhysicsWheel& w, const Contact& c, float rate, float x, float travel, float dt) const {
  // Spring past the target plus damper, never pulling; a hard stop past full compression.
  const btRigidBody& chassis = *body_.bulletBody();
  float spring = w.spring * (x - std::clamp(w.targetPosition, 0.f, 1.f) * travel);
  float damp = w.damper * rate;
  float meff = 1.f / std::max(1e-9f, denominator(&chassis, c.point, c.normal) + denominator(c.ground, c.point, c.normal));
  float n = float(wheels.size());
  // An explicit damper stronger than the body can take would reverse the motion each step.
  float maxDamp = meff * std::fabs(rate) / (dt * n);
  damp = clampAbs(damp, maxDamp);
  float bump = 0.f;
  if (x > travel) {
    bump = 10.f * std::max(w.spring, 1000.f) * (x - travel);
    if (rate > 0.f) bump += meff * rate / (dt * n);
  }
  return std::max(0.f, spring + damp + bump);
}

void WheelSolver::solveFriction(btRigidBody& chassis, float dt) {
  // Friction against the velocity the next step starts from: what the solver will add for
  // gravity and forces is added here first and taken off again afterwards.
  btVector3 dv = chassis.getTotalForce() * chassis.getInvMass() * dt;
  btVector3 dw = chassis.getInvInertiaTensorWorld() * chassis.getTotalTorque() * dt * chassis.getAngularFactor();
  chassis.setLinearVelocity(chassis.getLinearVelocity() + dv);
  chassis.setAngularVelocity(chassis.getAngularVelocity() + dw);

  constexpr int kPasses = 6;
  for (int pass = 0; pass < kPasses; ++pass) {
    bool settled = true;
    for (Contact& c : contacts_)
      if (!solveContact(chassis, c, dt)) settled = false;
    if (settled) break;
  }
  chassis.setLinearVelocity(chassis.getLinearVelocity() - dv);
  chassis.setAngularVelocity(chassis.getAngularVelocity() - dw);
}

bool WheelSolver::solveContact(btRigidBody& chassis, Contact& c, float dt) {
  // A pass that moves no impulse by more than this share of its bound changes nothing the
  // next passes would notice: the solve has converged.
  constexpr float kSettled = 1e-6f;
  PhysicsWheel& w = *c.wheel;
  float r = std::max(1e-3f, w.radius);
  float brake = std::fabs(w.brakeTorque) * dt;
  btVector3 rel = velocityAt(&chassis, c.point) - velocityAt(c.ground, c.point);
  const float kf = c.kFwd, ks = c.kSide;
  float uFree = rel.dot(c.fwd) - c.impFwd * kf;  // without this wheel's own push
  float kw = r * r / c.inertia;
  // Longitudinal: the tyre rolls without slip if grip and brake allow it.
  float p = 0.f;
  float holdBrake = 0.f;
  if (brake > 0.f) {
    p = clampAbs(-uFree / kf, c.capFwd);  // wheel held still
    holdBrake = p * r - c.omegaDriven * c.inertia;
  }
  if (brake > 0.f && std::fabs(holdBrake) <= brake) {
    // Held.
  } else {
    float b = brake > 0.f ? clampAbs(holdBrake, brake) : 0.f;
    p = clampAbs((c.omegaDriven * r + b * r / c.inertia - uFree) / (kf + kw), c.capFwd);
  }
  float s = clampAbs(c.impSide - rel.dot(c.side) / ks, c.capSide);
  // Friction ellipse: both directions share one grip budget.
  if (c.capFwd > 0.f && c.capSide > 0.f) {
    float e = (p / c.capFwd) * (p / c.capFwd) + (s / c.capSide) * (s / c.capSide);
    if (e > 1.f) {
      float k = 1.f / std::sqrt(e);
      p *= k;
      s *= k;
    }
  }
  bool settled = !(std::fabs(p - c.impFwd) > kSettled * c.capFwd || std::fabs(s - c.impSide) > kSettled * c.capSide);
  push(chassis, c.ground, c.point, c.fwd * (p - c.impFwd) + c.side * (s - c.impSide));
  c.impFwd = p;
  c.impSide = s;
  return settled;
}

void WheelSolver::integrate(float dt) {
  // Wheel spin from the friction the tyre passed on, then the spin angle and the wheel's pose.
  for (Contact& c : contacts_) {
    PhysicsWheel& w = *c.wheel;
    float r = std::max(1e-3f, w.radius);
    float brake = std::fabs(w.brakeTorque) * dt;
    float b = clampAbs(c.impFwd * r - c.omegaDriven * c.inertia, brake);
    w.omega_ = c.omegaDriven + (b - c.impFwd * r) / c.inertia;
  }
  for (size_t wi = 0; wi < wheels.size(); ++wi) {
    PhysicsWheel* w = wheels[wi];
    w->spinAngle_ = Repeat(w->spinAngle_ + w->omega_ * dt * kRadToDeg, 360.f);
    w->worldRotation_ = steer_[wi] * AngleAxis(w->spinAngle_, kRight);
  }
}

}  // namespace og
