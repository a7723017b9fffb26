#pragma once
// A push button. Press runs when the first finger goes down on it, release when the last
// holding finger lifts or slides off, click when a finger lifts while still on it (after the
// release). Fingers are counted, so two thumbs on one button make one press and one release.

#include <vector>

#include "platform/ui/selectable.h"

namespace og {

class Button : public Selectable {
 public:
  std::vector<OperationCall> onPress;
  std::vector<OperationCall> onRelease;
  std::vector<OperationCall> onClick;

  void pointerDown(const PointerAt& p) override;
  void pointerMove(const PointerAt& p) override;
  void pointerUp(const PointerAt& p) override;
  void pointerCancel(int id) override;
  bool pressed() const override { return !fingers_.empty(); }

 private:
  bool letGo(int id);
  std::vector<int> fingers_;
};

}  // namespace og
