/*
 * Couples and uncouples the trailer, and keeps its wheel models on the ground. Each frame update
 * poses the wheels, measures the gap between the coupling points, shows the hint and then looks at
 * the key. The two joint methods change the joint, the legs and motorTrailer together, and
 * fixedUpdate carries that torque to the wheels on the next physics step. key_joinTrailer_Bool
 * holds the state between presses, and true means uncoupled.
 */
#include "vehicles/trailer/trailer.h"

#include "controls/key_controller.h"
#include "platform/audio/sound_emitter.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_wheel.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/image.h"
#include "vehicles/power_panel/on_off_truck_crane.h"

namespace og {

namespace {
constexpr float kCouplingReach = 0.1f;  // strictly closer couples
constexpr float kCoupledTorque = 0.01f; // keeps the wheels from locking while towed
// Wheel models spin by rpm x 4 degrees per second, not the 6 that would match the rpm.
constexpr float kSpinPerRpm = 4.f;
}  // namespace

void Trailer::start() {
  rotValue.assign(wCol.size(), 0.f);
  if (RigidBody* body = object().getComponent<RigidBody>(); body && centerOfMass) {
    // The marker's local position is scaled per axis: (0, -0.5, 1) under a scale of 2 gives a
    // centre of mass at (0, -1, 2).
    const Vec3 c = centerOfMass->node().localPosition();
    const Vec3 s = node().localScale();
    body->setCenterOfMass(c * s);
  }
}

bool Trailer::truckRunning() const {
  const ONOFFTruckCrane* p = oNOFFTruckCraneScript.get();
  // The panel's flag is inverted, true meaning engine off; a missing panel counts as not running.
  return p && !p->startTruck_Bool;
}

void Trailer::playCoupling() {
  if (SoundEmitter* s = soundTrailer.get()) s->playOneShot(soundTrailer_Clip, 1.f);
}

void Trailer::update() {
  WheelTrailer();
  // Without a trailer point the last distance stands (0 at first), so coupling stays offered.
  if (pointTrailer && pointTruck)
    dist = glm::distance(pointTrailer->node().position(), pointTruck->node().position());
  onKey = dist < kCouplingReach && key_joinTrailer_Bool;
  if (Image* hint = iconPoint.get()) hint->setEnabled(onKey);

  const KeyController* k = keyControllerScript.get();
  const Input* in = engine().input;
  const bool pressed = k && in && k->joinTrailer != KeyCode::None && in->getKeyDown(k->joinTrailer);
  // The engine must run for uncoupling as well as for coupling.
  if (!pressed || !truckRunning()) return;
  if (key_joinTrailer_Bool && onKey) {
    // The hint was switched on a few lines up, so it has to be hidden here or it would stay for
    // one more frame.
    if (Image* hint = iconPoint.get()) hint->setEnabled(false);
    key_joinTrailer_Bool = false;
    JointTrailerTruckON();
    // Uncoupling asks for no distance, so it works wherever the two points are.
    playCoupling();
  } else if (!key_joinTrailer_Bool) {
    key_joinTrailer_Bool = true;
    JointTrailerTruckOFF();
    playCoupling();
  }
}

void Trailer::JointTrailerTruckON() {
  // The joint component stays in place; only its partner changes, and an empty reference later
  // releases the truck.
  if (SixDofJoint* j = trailerJoint.get()) j->connectedBody = truck;
  if (SceneObject* legs = standTrailer.get()) legs->node().setLocalPosition(standTrailer_UP);
  motorTrailer = kCoupledTorque;
}

void Trailer::JointTrailerTruckOFF() {
  if (SixDofJoint* j = trailerJoint.get()) j->connectedBody = Ref<RigidBody>();
  if (SceneObject* legs = standTrailer.get()) legs->node().setLocalPosition(standTrailer_DOWN);
  motorTrailer = 0.f;
}

void Trailer::fixedUpdate() {
  // A wheel off the ground gets zero, so it is not spun up in the air by the coupled torque.
  for (const Ref<PhysicsWheel>& w : wCol)
    if (PhysicsWheel* wheel = w.get()) wheel->motorTorque = wheel->isGrounded() ? motorTrailer : 0.f;
}

void Trailer::WheelTrailer() {
  if (wCol.empty()) return;
  // Covers wheels added after start, or a call before it; angles already gathered are kept.
  if (rotValue.size() < wCol.size()) rotValue.resize(wCol.size(), 0.f);
  const float k = node().localScale().y;
  const float dt = time().deltaTime;
  auto& world = scene().system<PhysicsWorld>();
  for (size_t i = 0; i < wCol.size(); ++i) {
    PhysicsWheel* wheel = wCol[i].get();
    if (!wheel) continue;
    const Node& wn = wheel->node();
    const Vec3 o = wn.transformPoint(wheel->center);
    const Vec3 u = wn.up();
    const float r = wheel->radius;
    const float d = wheel->suspensionDistance;
    if (i < wTransform.size())
      if (SceneObject* model = wTransform[i].get()) {
        RaycastHit hit;
        // Radius and suspension travel are unscaled, hence k. With travel 0.3, radius 0.5 and k 2
        // the ray is 1.6 long: ground at 1.2 puts the model 0.2 below the start point, and a miss
        // hangs it 0.6 below. A hit at full length also gives 0.6, so the model does not jump on
        // losing contact.
        const bool ground = world.raycast(o, -u, (d + r) * k, hit);
        model->node().setPosition(ground ? hit.point + u * r * k : o - u * d * k);
        // The roll is the rotation's z component read as degrees: never more than one degree.
        const Quat q = wn.rotation();
        model->node().setRotation(q * Euler(rotValue[i], 0.f, q.z));
      }
    // Advances after posing, so the model shows last frame's angle: 60 rpm over 0.02 s adds 4.8
    // degrees.
    rotValue[i] += wheel->rpm() * kSpinPerRpm * dt;
  }
}

}  // namespace og
