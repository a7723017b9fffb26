#pragma once
// On the hook object: applies the crane's rope length to the hook's joint, weighs what is tied
// on, and sets how quickly a hanging load's swing dies away.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace og {

class CraneController;
class RigidBody;

class HookCrane : public Component {
 public:
  Ref<CraneController> craneControllerScript;  ///< whose limitHook is applied
  /// Damping ratio of a hanging load's swing, the share of critical damping the rope, the block's
  /// sheaves and the air give it; 0 leaves the hook's drag as the release set it.
  float swingDamping = 0.f;
  /// The same while the player's "easy swing" preference is on.
  float easySwingDamping = 0.f;

  /// Joint linear limit <- limitHook (bounciness 0, contact distance 0), then Imp.
  void UpDownHook();
  /// Constant force on this object <- (0, 0.01, 0).
  void Imp();
  /// Does nothing.
  void RotationHook() {}

  /// Loads tied on (a load ties and unties itself).
  void attach(RigidBody& load);
  void detach(RigidBody& load);
  /// Mass of the loads tied on, kg (gone ones drop out).
  float loadMass() const;
  /// The hook block's own mass, kg: under a heavy load the body is made heavier for the solver
  /// (a light link between a heavy load and the boom would let the rope stretch), and the extra
  /// weight is taken off again by an upward push.
  float blockMass() const;
  /// The damping ratio in force: the player's preference picks the easy one.
  float swingDampingRatio() const;

  void fixedUpdate() override;
  /// The loads tied on now.
  const std::vector<Ref<RigidBody>>& loads() const { return loads_; }

 private:
  void ballast();
  void dampSwing();
  std::vector<Ref<RigidBody>> loads_;
  float blockMass_ = -1.f;  // the body's mass before any ballast
  float ballast_ = 0.f;     // kg added
  float bareDrag_ = -1.f;   // the hook's drag before a load was tied on; -1 while untouched
  Vec3 lastTop_{0.f};       // the rope's top one physics step ago
  bool hasTop_ = false;
};

}  // namespace og
