#pragma once
// The interface of one scene: lays out every canvas, routes each finger to the control it went
// down on, applies the replay's control events, and draws the canvases over the 3D frame.
//
// It works in the scene's render hook, after the late frame steps: the frame's fingers are
// read, their control events run, then the interface is drawn. A button pressed in frame N is
// seen by components from the frame step of frame N + 1 on; release and click likewise, so a
// press held for k frames gives the held operation exactly k frame steps.

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/ui/geometry.h"
#include "platform/ui/pointer.h"

namespace og {

class Canvas;
class Dropdown;
class RectWidget;
class Selectable;
class Widget;
class UiAssets;
class UiPainter;

class UiSystem : public SceneSystem {
 public:
  explicit UiSystem(Scene& scene);
  ~UiSystem() override;
  /// After the 3D render systems.
  int order() const override { return 1000; }
  void render() override;

  /// Window size in pixels; when never set, the renderer's output size,
  /// else 1280×720.
  void setScreenSize(int width, int height);
  int screenWidth() const;
  int screenHeight() const;
  /// Where drawing goes instead of the renderer's overlay (tests record it); null restores it.
  void setPainter(UiPainter* painter) { painter_ = painter; }

  /// Handles one frame of fingers and control events (render() feeds it from engine input).
  void handle(const std::vector<PointerSample>& pointers, const std::vector<ControlEventSample>& events);
  /// Lays out every active canvas for the current screen size.
  void layout();
  /// Lays out again only if something that places widgets changed since the last layout: the
  /// screen size, the scene's structure, a canvas, an object shown or hidden, a rect's fields.
  /// A widget that only moved or turned (a needle) just gets its new place on screen.
  void refreshLayout();
  /// Full layouts made so far (tests and benchmarks watch it).
  uint64_t layoutCount() const { return layoutCount_; }
  /// Draws every active canvas, in canvas order and hierarchy order within each.
  void draw(UiPainter& painter);

  /// The control a finger going down at `screen` would press (null: none, or blocked).
  Selectable* controlAt(Vec2 screen);
  /// The window-pixel centre of an object's rect as laid out now (for tests and tools).
  bool screenCentre(const SceneObject& obj, Vec2& out);
  /// The control the controller's D-pad (or left stick) has chosen; Pad A clicks it. Menus only:
  /// in a running level (a "Player" in the scene, time not held) the controller drives instead.
  Selectable* focused() const;
  /// Number of fingers holding a control.
  size_t heldPointers() const { return pointers_.size(); }

 private:
  // What a rect widget places from, to see a change without laying everything out.
  struct RectFields {
    Vec2 anchorMin, anchorMax, position, size, pivot;
    bool operator==(const RectFields&) const = default;
  };
  struct Placed {
    SceneObject* obj;
    UiRect rect;
    Affine2 toScreen;
    size_t canvas;
    UiRect parentRect;
    RectWidget* rw = nullptr;
    RectFields fields{};
    uint64_t nodeVersion = 0;
  };
  struct CanvasState {
    Canvas* canvas;
    bool active;
    int sortingOrder;
    Vec2 referenceResolution;
    bool operator==(const CanvasState&) const = default;
  };
  // An object's interface components, found once per change of the scene's structure rather
  // than searched for every frame.
  struct Parts {
    RectWidget* rect = nullptr;
    Dropdown* dropdown = nullptr;
    std::vector<Widget*> widgets;
    std::vector<Selectable*> controls;
  };
  struct PointerState {
    Ref<Selectable> target;
    Ref<Dropdown> list;  // a finger that went down on an open list
    int listRow = -1;
    bool scripted = false;
  };

  void placeChildren(SceneObject& parent, const UiRect& parentRect, const Mat4& canvasInv, float scale, size_t canvas);
  const Placed* placed(const SceneObject& obj) const;
  static RectFields fieldsOf(const RectWidget& r);
  static CanvasState stateOf(Canvas& c);
  void remember(Placed& p);
  bool layoutHolds();
  const Parts& partsOf(const SceneObject& obj);
  struct PointerAt localFor(Selectable& s, int id, Vec2 screen, bool positioned) const;
  void pointerDown(int id, Vec2 screen);
  void pointerHeld(int id, Vec2 screen);
  void pointerUp(int id, Vec2 screen, bool positioned);
  void controlEvent(const ControlEventSample& e);
  void navigate(std::vector<ControlEventSample>& events);
  void setFocus(Selectable* s);
  void dropReleasedControls();
  Dropdown* openDropdown();
  int dropdownRowAt(const Dropdown& d, Vec2 screen) const;
  void drawDropdownList(Dropdown& d, UiPainter& painter);
  UiPainter* activePainter();

  Scene& scene_;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Placed> placed_;
  std::map<const SceneObject*, size_t> placedIndex_;
  std::unordered_map<const SceneObject*, Parts> parts_;
  uint64_t partsVersion_ = 0;
  std::map<int, PointerState> pointers_;
  Ref<Selectable> focus_;
  std::map<std::string, int> scriptedIds_;
  bool layoutStale_ = true;  // placed_ may no longer match the widgets
  // What the last layout was made from.
  uint64_t laidStructure_ = 0;
  int laidW_ = 0, laidH_ = 0;
  std::vector<CanvasState> laidCanvases_;
  std::vector<SceneObject*> hidden_;  // inactive children skipped: showing one lays out again
  uint64_t layoutCount_ = 0;
  int screenW_ = 0, screenH_ = 0;
  UiPainter* painter_ = nullptr;
  std::unique_ptr<UiPainter> overlayPainter_;
};

}  // namespace og
