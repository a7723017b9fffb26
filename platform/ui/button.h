#pragma once
// A push button. Press runs when the first finger goes down on it, release when the last
// holding finger lifts or slides off, click (after the release) when that last finger lifts
// while still on it. Fingers are counted, so two thumbs on one button make one press, one
// release and at most one click.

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
  /// True when `id` was the last finger holding the button (and release ran).
  bool letGo(int id);
  std::vector<int> fingers_;
};

}  // namespace og
