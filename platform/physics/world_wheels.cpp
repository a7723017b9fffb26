// The wheels' solvers: each wheel joins the body above it, and the solvers learn where their
// wheels are mounted on the body.
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_parts.h"
#include "platform/physics/physics_wheel.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_solver.h"

namespace og {

bool unshearedScale(const Node& n) {
  for (const Node* p = n.parent(); p; p = p->parent()) {
    Vec3 s = p->localScale();
    if (s.x != s.y || s.y != s.z) return false;
  }
  return true;
}

void PhysicsWorld::attachWheels() {
  wheelsDirty_ = false;
  for (auto& [body, solver] : solvers_) solver->wheels.clear();
  for (PhysicsWheel* w : wheels_) {
    RigidBody* b = nullptr;
    for (const Node* n = &w->node(); n && !b; n = n->parent())
      for (RigidBody* r : n->object().getComponents<RigidBody>())
        if (r->world_ == this) {
          b = r;
          break;
        }
    w->body_ = b;
    if (!b) {
      if (!w->badLogged_) scene_.log().line("physics", "wheel on " + w->object().path() + " has no rigid body above it; it does nothing");
      w->badLogged_ = true;
      w->grounded_ = false;
      continue;
    }
    auto& s = solvers_[b];
    if (!s) s = std::make_unique<WheelSolver>(*this, *b);
    s->wheels.push_back(w);
  }
  for (auto it = solvers_.begin(); it != solvers_.end();) {
    WheelSolver& s = *it->second;
    RigidBody& b = *it->first;
    bool want = !s.wheels.empty() && b.inWorld_;
    if (want) b.body_->forceActivationState(DISABLE_DEACTIVATION);  // until its wheels find it at rest
    s.inWorld = want;
    if (s.wheels.empty()) {
      it = solvers_.erase(it);
      sleepRule(b);
    } else {
      sleepRule(b);
      ++it;
    }
  }
  // Body order keeps runs repeatable.
  stepSolvers_.clear();
  for (RigidBody* b : bodies_)
    if (auto it = solvers_.find(b); it != solvers_.end() && it->second->inWorld) stepSolvers_.push_back(it->second.get());
}

void PhysicsWorld::sleepRule(RigidBody& b) {
  // Bullet lets a body sleep after two seconds under 0.8 m/s and 1 rad/s: fine for a crate
  // settling on the ground, but it would stop a hook swinging gently on its rope, or a truck
  // rolling out, in mid-motion.
  btRigidBody& body = *b.body_;
  if (solvers_.count(&b) || body.getNumConstraintRefs() > 0) body.setSleepingThresholds(0.01f, 0.01f);
  else body.setSleepingThresholds(0.8f, 1.f);
}

void PhysicsWorld::mountWheels() {
  for (auto& [body, solver] : solvers_) {
    if (!body->inWorld_) continue;
    // A wheel right below its body is mounted by its local pose alone, which needs no world
    // matrices; that holds while the body's node carries no shear from its parents.
    const Node& bodyNode = body->node();
    const bool local = !body->appliedKinematic_ && unshearedScale(bodyNode);
    btTransform inv;
    Quat invQ;
    bool haveInv = false;
    for (PhysicsWheel* w : solver->wheels) {
      w->keepUsableSettings();
      const Node& n = w->node();
      if (local && n.parent() == &bodyNode) {
        w->mountPoint_ = body->nodeScale_ * (n.localPosition() + n.localRotation() * (n.localScale() * w->center)) - body->scaledCom_;
        w->mountRotation_ = n.localRotation();
        continue;
      }
      if (!haveInv) {
        inv = body->body_->getWorldTransform().inverse();
        invQ = toQuat(inv.getRotation());
        haveInv = true;
      }
      w->mountPoint_ = toVec3(inv * toBt(n.transformPoint(w->center)));
      w->mountRotation_ = invQ * n.rotation();
    }
  }
}

}  // namespace og
