#pragma once
// Base of everything an interface draws (image, raw image, text). A widget draws into its
// object's rectangle; a disabled widget neither draws nor catches touches.

#include "platform/core/component.h"
#include "platform/ui/geometry.h"
#include "platform/ui/painter.h"

namespace og {

class UiAssets;

/// What a widget needs to draw itself: its rect, the map to window pixels, and the assets.
struct WidgetFrame {
  UiRect rect;          // in the widget's plane, reference pixels
  Affine2 toScreen;     // widget plane -> window pixels
  UiAssets* assets = nullptr;
  UiPainter* painter = nullptr;

  /// Emits `local` (a rect of the widget's plane) as one quad.
  void emit(const UiRect& local, Vec4 colour, const Texture* tex = nullptr, Vec4 uv = Vec4(0, 0, 1, 1)) const;
};

class Widget : public Component {
 public:
  /// Draws into `frame`.
  virtual void draw(const WidgetFrame& frame) = 0;
  /// Whether touches stop at this widget (a panel behind buttons does; a label usually not).
  virtual bool catchesTouches() const { return true; }
  /// Tint multiplied in by the control on the same object (pressed, disabled).
  void setStateTint(Vec4 t) { stateTint_ = t; }
  Vec4 stateTint() const { return stateTint_; }

 private:
  Vec4 stateTint_{1.f};
};

}  // namespace og
