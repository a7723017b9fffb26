#pragma once
// A capsule that moves by sweeps rather than forces: it slides along walls, climbs ledges up to
// `stepOffset` and walks slopes up to `slopeLimit`. Others see it as a moving collider.

#include "platform/physics/collider.h"

class btConvexShape;

namespace og {

class CharacterMover : public Collider {
 public:
  float radius = 0.5f;
  /// Overall height, caps included.
  float height = 2.f;
  /// Highest ledge climbed without jumping, metres.
  float stepOffset = 0.3f;
  /// Steepest walkable slope, degrees.
  float slopeLimit = 45.f;
  /// Gap kept to surfaces, metres.
  float skinWidth = 0.02f;

  /// Moves by `delta` (world metres), sliding and stepping; true when something was hit.
  bool move(Vec3 delta);
  /// Moves at `velocity` (metres per second, horizontal part used) for this step's time, with
  /// gravity applied by the mover.
  bool simpleMove(Vec3 velocity);
  /// Standing on ground after the last move.
  bool isGrounded() const { return grounded_; }
  /// Velocity of the last move, metres per second.
  Vec3 velocity() const { return velocity_; }

  ShapeKey shapeKey() const override { return {radius, height, 0.f, 0.f}; }
  Result<std::unique_ptr<btCollisionShape>> makeShape(Vec3 scale) const override;
  bool selfMoving() const override { return true; }

 private:
  Vec3 sweep(Vec3 from, Vec3 delta, Vec3* hitNormal, bool* hit) const;
  bool grounded_ = false;
  float fallSpeed_ = 0.f;
  Vec3 velocity_{0.f};
};

}  // namespace og
