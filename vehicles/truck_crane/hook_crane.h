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

 private:
  std::vector<Ref<RigidBody>> loads_;
};

}  // namespace og
