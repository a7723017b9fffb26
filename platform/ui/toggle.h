#pragma once
// An on/off switch. A tap (finger up still on it) flips `isOn`; every change, from a tap or from
// code through setIsOn, runs onValueChanged with the new state. The `graphic` widget (the check
// mark) is shown exactly while on.

#include <vector>

#include "platform/ui/selectable.h"

namespace og {

class Toggle : public Selectable {
 public:
  bool isOn = true;
  /// The object whose widget shows the on state.
  Ref<SceneObject> graphic;
  std::vector<OperationCall> onValueChanged;

  /// Sets the state; runs onValueChanged when it changes.
  void setIsOn(bool on);

  void awake() override;
  void pointerDown(const PointerAt& p) override;
  void pointerMove(const PointerAt& p) override;
  void pointerUp(const PointerAt& p) override;
  void pointerCancel(int id) override;
  bool pressed() const override { return held_; }

 private:
  void showState();
  int finger_ = 0;
  bool held_ = false;
};

}  // namespace og
