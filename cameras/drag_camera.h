#pragma once
// Connects interface controls to a CameraMove: they switch its dragging on and off.

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace og {

class CameraMove;

class DragCamera : public Component {
 public:
  Ref<CameraMove> cm;  ///< set in the scene, else the one on "Camera-4-Orbit"

  void start() override;
  void EnableDrag(bool state);

 private:
  Routine startSequence();
};

}  // namespace og
