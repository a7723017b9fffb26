#pragma once
// Base of the controls a finger can press (button, toggle, slider, drop-down). The interface
// system sends each finger's down, move and up to the control it went down on; each control
// turns them into its own events. The control tints the widget on its object by state.

#include <vector>

#include "platform/content/registry.h"
#include "platform/core/component.h"
#include "platform/ui/geometry.h"

namespace og {

/// A finger as a control sees it.
struct PointerAt {
  int id = 0;
  /// Where the finger is, in the control's plane (reference pixels, pivot at the origin).
  Vec2 local{0.f};
  /// Inside the control's rect.
  bool inside = true;
  /// False for presses from replays, which name the control but no point on it.
  bool positioned = true;
};

class Selectable : public Component {
 public:
  bool interactable = true;
  Vec4 normalColor{1.f};
  Vec4 pressedColor{0.784f, 0.784f, 0.784f, 1.f};
  Vec4 disabledColor{0.784f, 0.784f, 0.784f, 0.5f};

  /// A finger went down inside.
  virtual void pointerDown(const PointerAt& p) = 0;
  /// A finger that went down here moved (possibly out of the rect).
  virtual void pointerMove(const PointerAt& p) {}
  /// A finger that went down here lifted; `p.inside` tells whether over the control.
  virtual void pointerUp(const PointerAt& p) = 0;
  /// The control stopped taking touches (disabled, hidden) while `id` held it.
  virtual void pointerCancel(int id) = 0;
  /// True while some finger holds the control.
  virtual bool pressed() const = 0;
  /// Whether a finger that went down here stays with it when it slides off (sliders do).
  virtual bool keepsFingerOutside() const { return false; }
  /// The tint for the widget on this object in the current state.
  Vec4 stateTint() const;

  /// Brightens a control chosen with the controller's D-pad.
  Vec4 focusedColor{1.35f, 1.35f, 1.35f, 1.f};
  void setFocused(bool f) { focused_ = f; }
  bool focused() const { return focused_; }

  /// Could take a touch now: enabled, on an active object, interactable.
  bool takesTouches() const { return interactable && isActiveAndEnabled(); }

 protected:
  bool focused_ = false;
  /// Runs `calls` through the engine's registry, with `arg` replacing their stored argument.
  void fire(const std::vector<OperationCall>& calls, const Json& arg = Json());
};

}  // namespace og
