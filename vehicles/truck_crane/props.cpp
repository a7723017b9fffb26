/*
 * Lets a crane load be tied to the hook and released again, and draws its slings while it hangs.
 * The trigger callbacks record in onKey whether a hook is in reach, and update() uses that flag
 * with cargoCapture_Bool to send a key press to bagla() or kes(). Those two add or remove the
 * FixedJoint, report the load to HookCrane and switch the drawing of the slings. Separately, the
 * collision callbacks keep touches_ up to date, which caught() reads.
 */
#include "vehicles/truck_crane/props.h"

#include <cmath>

#include "controls/key_controller.h"
#include "vehicles/truck_crane/hook_crane.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/constant_force.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_wheel.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/line_strip.h"
#include "platform/ui/image.h"

namespace og {

namespace {
constexpr float kSlingWidth = 0.015f;
// A contact whose push on the load leans more than 45 degrees off the vertical holds it from
// the side.
constexpr float kSidewaysNormalY = 0.7071f;

bool isHook(const Collider& c) { return c.object().compareTag("Hook"); }
}  // namespace

void Props::onTriggerEnter(Collider& other) {
  if (!isHook(other)) return;
  if (imageHook) imageHook->setEnabled(true);
  if (butonac) butonac->setActive(true);
  onKey = true;
}

void Props::onTriggerExit(Collider& other) {
  if (!isHook(other)) return;
  if (imageHook) imageHook->setEnabled(false);
  if (butonac) butonac->setActive(false);
  onKey = false;
}

void Props::update() {
  // The sling ends move with the hook and the load, so the points are rewritten on every update
  // while the load is tied.
  if (lineHook_Bool) LineHook();
  const KeyController* k = keyControllerScript.get();
  const Input* in = engine().input;
  const bool pressed = k && in && k->cargoCapture != KeyCode::None && in->getKeyDown(k->cargoCapture);
  // The else matters: bagla() clears cargoCapture_Bool, so with two separate ifs the same press
  // would go straight on to kes() and untie the load.
  if (pressed && cargoCapture_Bool && onKey) bagla();
  else if (pressed && !cargoCapture_Bool && onKey) kes();
}

void Props::bagla() {
  if (object().getComponent<FixedJoint>()) {
    logLine("load already attached; nothing to do");
    return;
  }
  // A load frozen in place (a counted rock) would pin the hook to where it stands.
  if (const RigidBody* body = object().getComponent<RigidBody>(); body && body->isKinematic) {
    logLine("load is held in place; it cannot be attached");
    return;
  }
  // Reached only when no joint exists and the body, if there is one, is not kinematic; both early
  // returns leave the flags and the hint untouched.
  FixedJoint& j = object().addComponent<FixedJoint>();
  j.connectedBody = hookCraneR;
  // The crane weighs what hangs on its hook.
  if (RigidBody* hookBody = hookCraneR.get(); hookBody && object().getComponent<RigidBody>())
    if (HookCrane* h = hookBody->object().getComponent<HookCrane>()) h->attach(*object().getComponent<RigidBody>());
  if (imageHook) imageHook->setEnabled(false);
  if (butonac) butonac->setActive(false);
  lineHook_Bool = true;
  cargoCapture_Bool = false;
}

void Props::kes() {
  FixedJoint* j = object().getComponent<FixedJoint>();
  if (!j) {
    logLine("load is not attached; nothing to do");
    return;
  }
  // bagla() refuses a load that still has a FixedJoint, so the joint must go before the load can
  // be tied again.
  scene().destroyImmediate(*j);
  if (RigidBody* hookBody = hookCraneR.get(); hookBody && object().getComponent<RigidBody>())
    if (HookCrane* h = hookBody->object().getComponent<HookCrane>()) h->detach(*object().getComponent<RigidBody>());
  // Cleared along with the strip, because LineHook() creates a missing strip and the next update
  // would bring the slings back.
  lineHook_Bool = false;
  LineHookOf();
  cargoCapture_Bool = true;
}

void Props::LineHook() {
  SceneObject* carrier = pointHook.get();
  if (!carrier || !pointHookCargo) return;
  LineStrip* line = carrier->getComponent<LineStrip>();
  if (!line) line = &carrier->addComponent<LineStrip>();
  line->startWidth = kSlingWidth;
  line->endWidth = kSlingWidth;
  const Ref<SceneObject>* ends[4] = {&pointCargo1, &pointCargo2, &pointCargo3, &pointCargo4};
  // One strip draws four slings by returning to the hook between load points: hook, 1, hook, 2 and
  // so on. For i = 2 the hook goes to index 4 and pointCargo3 to index 5. An unset point falls
  // back to the hook position, giving that sling no length.
  line->setPositionCount(8);
  const Vec3 top = pointHookCargo->node().position();
  for (int i = 0; i < 4; ++i) {
    line->setPosition(2 * i, top);
    line->setPosition(2 * i + 1, *ends[i] ? (*ends[i])->node().position() : top);
  }
  line->materialName = matLineRen;
}

void Props::LineHookOf() {
  if (SceneObject* carrier = pointHook.get())
    if (LineStrip* line = carrier->getComponent<LineStrip>()) scene().destroyImmediate(*line);
}

void Props::touch(const Collision& c) {
  if (!c.collider || c.contacts.empty()) return;
  bool sideways = false;
  // One sideways contact is enough. The sign of y is dropped, so pushes from above and below count
  // alike: a normal of (0.8, 0.6, 0) is sideways, (0.6, 0.8, 0) is not.
  for (const ContactPoint& p : c.contacts) sideways = sideways || std::abs(p.normal.y) < kSidewaysNormalY;
  for (Touch& t : touches_)
    if (t.other.get() == c.collider) {
      // Each collider keeps a single entry holding its latest verdict, so a load that stops
      // leaning on it is no longer caught.
      t.sideways = sideways;
      return;
    }
  touches_.push_back({Ref<Collider>(c.collider), sideways});
}

void Props::onCollisionExit(const Collision& c) {
  // Entries whose collider no longer exists are dropped here too, whichever collider the exit is
  // for.
  std::erase_if(touches_, [&](const Touch& t) { return !t.other || t.other.get() == c.collider; });
}

bool Props::caught() const {
  // A collider that was destroyed or disabled does not count, even while its entry is still in the
  // list.
  for (const Touch& t : touches_)
    if (t.sideways && t.other && t.other->isActiveAndEnabled()) return true;
  return false;
}

}  // namespace og
