// Bringing Bullet up to date with the joints: made, refreshed and dropped as their bodies come
// and go.
#include "platform/physics/bullet_parts.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace og {

void PhysicsWorld::dropJoint(PhysicsJoint& j) {
  if (!j.constraint_) return;
  bt_->world.removeConstraint(j.constraint_.get());
  // Whatever hung on the joint must not stay asleep in mid-air.
  for (RigidBody* b : {j.madeOwn_, j.madeOther_})
    if (b && b->body_) {
      b->body_->activate(true);
      sleepRule(*b);
    }
  j.constraint_.reset();
  j.madeOwn_ = j.madeOther_ = nullptr;
}

void PhysicsWorld::dropJointsOf(RigidBody& b) {
  for (PhysicsJoint* j : joints_)
    if (j->madeOwn_ == &b || j->madeOther_ == &b) dropJoint(*j);
}

void PhysicsWorld::syncJoint(PhysicsJoint& j) {
  RigidBody* own = j.object().getComponent<RigidBody>();
  bool ownReady = own && own->world_ == this && own->inWorld_;
  if (!own) {
    if (!j.noBodyLogged_) scene_.log().line("physics", "joint on " + j.object().path() + " needs a rigid body on its object; it does nothing");
    j.noBodyLogged_ = true;
  }
  RigidBody* other = j.connectedBody.get();
  if (j.madeWithBody_ && !other) {
    // The connected body was destroyed: the joint lets go instead of pinning to the world.
    if (!j.lostLogged_) scene_.log().line("physics", "joint on " + j.object().path() + " lost its connected body; it is off until another is set");
    j.lostLogged_ = true;
    dropJoint(j);
    return;
  }
  bool otherReady = !other || (other->world_ == this && other->inWorld_);
  if (other == own) otherReady = false;
  if (!ownReady || !otherReady) {
    dropJoint(j);
    return;
  }
  if (j.constraint_ && (j.madeOwn_ != own || j.madeOther_ != other)) dropJoint(j);
  if (!j.constraint_) {
    j.constraint_ = j.make(*own, other);
    if (!j.constraint_) return;
    j.madeOwn_ = own;
    j.madeOther_ = other;
    j.madeWithBody_ = other != nullptr;
    j.lostLogged_ = false;
    j.madeAnew_ = true;
    j.refresh(*j.constraint_);
    if (!j.feedback_) j.feedback_ = std::make_unique<btJointFeedback>();
    *j.feedback_ = btJointFeedback();
    j.constraint_->setJointFeedback(j.feedback_.get());
    j.constraint_->enableFeedback(true);
    bt_->world.addConstraint(j.constraint_.get(), true);
    for (RigidBody* b : {own, other})
      if (b) {
        b->body_->activate(true);
        sleepRule(*b);
      }
    return;
  }
  j.refresh(*j.constraint_);
}

void PhysicsWorld::wakeJointedToMoved() {
  // Bullet's islands leave kinematic bodies out: nothing else wakes a body asleep on the joint of
  // a kinematic body that moves, and it would be left hanging in the air. It wakes, and so does
  // whatever hangs from it, down the chain of joints.
  std::vector<RigidBody*>& reached = movedKinematic_;
  for (size_t i = 0; i < reached.size(); ++i) {
    const RigidBody* from = reached[i];
    for (PhysicsJoint* j : joints_) {
      if (!j->constraint_) continue;
      RigidBody* other = j->madeOwn_ == from ? j->madeOther_ : j->madeOther_ == from ? j->madeOwn_ : nullptr;
      // A kinematic partner follows its own node: what hangs on it wakes only if it moves itself.
      if (!other || other->appliedKinematic_ || other->movedThisSync_) continue;
      other->movedThisSync_ = true;
      reached.push_back(other);
      other->body_->activate(true);
    }
  }
  for (RigidBody* b : reached) b->movedThisSync_ = false;
  reached.clear();
}

}  // namespace og
