#pragma once
// A walking first-person character: the mouse turns the body and tilts the child "Camera", the
// movement axes walk it through its capsule mover, left Shift walks faster.

#include "platform/core/component.h"

namespace og {

class CharacterMover;
class Node;

class CharacterControl : public Component {
 public:
  float speed = 10.f;         ///< walking speed, units per second
  float sensitivity = 100.f;  ///< degrees per second per unit of mouse movement
  /// Accumulated pitch, degrees. Only the applied pitch is limited, so after looking far past
  /// the limit the same mouse movement back is needed before the view comes down.
  float xRotation = 0.f;

  void start() override;
  void update() override;

 private:
  Node* cam = nullptr;
  CharacterMover* charController = nullptr;
};

}  // namespace og
