#pragma once
// On the hook object: applies the crane's rope length to the hook's joint.

#include <vector>

#include "platform/core/component.h"

namespace og {

class CraneController;
class RigidBody;

class HookCrane : public Component {
 public:
  Ref<CraneController> craneControllerScript;  ///< whose limitHook is applied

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

 private:
  void ballast();
  std::vector<Ref<RigidBody>> loads_;
  float blockMass_ = -1.f;  // the body's mass before any ballast
  float ballast_ = 0.f;     // kg added
};

}  // namespace og
