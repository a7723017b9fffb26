/*
 * Lays out a scene's canvases, routes fingers, replayed events and controller presses to controls,
 * and draws the widgets. render() runs one frame: it reads the input, lets navigate() turn
 * controller presses into focus moves or click events, passes everything to handle(), then draws
 * if there is a painter. All of it works from placed_, a flat list in drawing order that
 * refreshLayout() rebuilds only when something it depends on has changed. Hit testing walks that
 * list backwards, so the topmost picture answers first. pointers_ ties each finger to the control
 * or open list it landed on until it is lifted, slides off or is cancelled.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/scene_object.h"
#include "platform/render/overlay.h"
#include "platform/render/renderer.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/font.h"
#include "platform/ui/overlay_painter.h"
#include "platform/ui/rect_widget.h"
#include "platform/ui/selectable.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_assets.h"
#include "platform/ui/widget.h"

namespace og {

namespace {
// Replay presses get pointer ids of their own, far from SDL's finger ids.
constexpr int kScriptedIdBase = 1 << 28;
// Inset at both ends of a drop-down row, in the rect's own units: a row 200 wide leaves 180 for
// its text.
constexpr float kListTextPad = 10.f;

// Asks only whether some ancestor has a Canvas. A nested one is not a root in layout(); its object
// is placed as an ordinary child instead.
bool isNestedCanvas(const Canvas& c) {
  for (SceneObject* p = c.object().parentObject(); p; p = p->parentObject())
    if (p->getComponent<Canvas>()) return true;
  return false;
}
}  // namespace

// The values layoutHolds() compares to notice an edited rect.
UiSystem::RectFields UiSystem::fieldsOf(const RectWidget& r) { return {r.anchorMin, r.anchorMax, r.position, r.size, r.pivot}; }

UiSystem::CanvasState UiSystem::stateOf(Canvas& c) {
  return {&c, c.isActiveAndEnabled(), c.sortingOrder, c.referenceResolution};
}

UiSystem::UiSystem(Scene& scene) : scene_(scene) {}
UiSystem::~UiSystem() = default;

// Zero or less means "not set": each dimension then falls back to the renderer's output, or to
// 1280 by 720 without one.
void UiSystem::setScreenSize(int width, int height) {
  screenW_ = std::max(width, 0);
  screenH_ = std::max(height, 0);
}

int UiSystem::screenWidth() const {
  if (screenW_ > 0) return screenW_;
  if (auto* r = scene_.engine().services.find<Renderer>()) return r->outputWidth();
  return 1280;
}

int UiSystem::screenHeight() const {
  if (screenH_ > 0) return screenH_;
  if (auto* r = scene_.engine().services.find<Renderer>()) return r->outputHeight();
  return 720;
}

// ---- Layout ------------------------------------------------------------------------------

void UiSystem::layout() {
  layoutStale_ = false;
  ++layoutCount_;
  placed_.clear();
  placedIndex_.clear();
  canvases_.clear();
  hidden_.clear();
  laidCanvases_.clear();
  // The pointers kept by this layout are trusted only while the scene still reports this version.
  laidStructure_ = scene_.structureVersion();
  std::vector<Canvas*> roots;
  for (Canvas* c : scene_.indexOf<Canvas>()) {
    laidCanvases_.push_back(stateOf(*c));
    if (c->isActiveAndEnabled() && !isNestedCanvas(*c)) roots.push_back(c);
  }
  // Stable, so canvases with equal sortingOrder keep their index order and do not swap places
  // between layouts.
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });

  const int w = screenWidth(), h = screenHeight();
  laidW_ = w;
  laidH_ = h;
  for (Canvas* c : roots) {
    size_t index = canvases_.size();
    canvases_.emplace_back(c);
    float scale = c->scaleFor(w, h);
    Vec2 size = c->sizeFor(w, h);
    // World positions under the canvas read as reference pixels from the screen's lower-left.
    Node& n = c->node();
    // A canvas of 1920 by 1080 puts its node at (960, 540). Its rect is centred on the node, so
    // the lower-left corner falls on the world origin.
    Vec3 want(size * 0.5f, 0.f);
    if (n.localPosition() != want) n.setLocalPosition(want);
    if (n.localRotation() != identityQuat()) n.setLocalRotation(identityQuat());
    if (n.localScale() != Vec3(1.f)) n.setLocalScale(Vec3(1.f));
    UiRect rect{-size * 0.5f, size};
    Mat4 canvasInv = n.worldToLocal();
    placedIndex_[&c->object()] = placed_.size();
    Affine2 a;
    a.x = Vec2(scale, 0.f);
    a.y = Vec2(0.f, scale);
    // At scale 1.5 a canvas of 1280 by 720 gets the origin (960, 540), and its corner (-640, -360)
    // lands on screen pixel (0, 0).
    a.origin = size * 0.5f * scale;
    placed_.push_back({&c->object(), rect, a, index, rect});
    // Comes after the node was moved into place above, so the version recorded is the settled one.
    remember(placed_.back());
    placeChildren(c->object(), rect, canvasInv, scale, index);
  }
}

// Walks depth first, adding a parent before its children and earlier siblings before later ones.
// Drawing and hit testing both rely on that order.
void UiSystem::placeChildren(SceneObject& parent, const UiRect& parentRect, const Mat4& canvasInv, float scale, size_t canvas) {
  const Placed& root = placed_[placedIndex_.at(&canvases_[canvas]->object())];
  // Copied out now because the push_back below may reallocate placed_ and leave `root` dangling.
  const Vec2 origin = root.toScreen.origin;
  for (Node* childNode : parent.node().children()) {
    SceneObject& child = childNode->object();
    if (child.destroyed()) continue;
    if (!child.activeInHierarchy()) {
      // Only the top of a hidden branch is kept: nothing beneath it can become active before it
      // does, so layoutHolds() need watch no deeper.
      hidden_.push_back(&child);
      continue;
    }
    UiRect rect;
    RectWidget* rw = partsOf(child).rect;
    if (rw && rw->destroyed()) rw = nullptr;
    if (rw) {
      rect = rw->place(parentRect);
    } else {
      // A plain object under a canvas groups its children over its parent's whole rect.
      Vec3 lp = childNode->localPosition();
      // Subtracting the position cancels the object's own offset: with a parent rect starting at x
      // = -100 and the object at x = 30, the rect starts at -130, which is -100 again seen from
      // the parent.
      rect = UiRect{parentRect.min - Vec2(lp.x, lp.y), parentRect.size};
    }
    // First the object's transform relative to the canvas, then the canvas scale on both axes and
    // the offset, and finally the root's screen origin.
    Affine2 a = Affine2::fromMatrix(canvasInv * childNode->localToWorld());
    a.x *= scale;
    a.y *= scale;
    a.origin = a.origin * scale + origin;
    placedIndex_[&child] = placed_.size();
    // parentRect is kept so that layoutHolds() can place this one widget again without walking the
    // tree.
    placed_.push_back({&child, rect, a, canvas, parentRect, rw});
    remember(placed_.back());
    placeChildren(child, rect, canvasInv, scale, canvas);
  }
}

// Records what layoutHolds() compares next time. It must run after the last change to the node, or
// the next check sees a move that is already accounted for.
void UiSystem::remember(Placed& p) {
  if (p.rw) p.fields = fieldsOf(*p.rw);
  p.nodeVersion = p.obj->node().version();
}

// Tells whether the last layout still stands, and repairs on the way the transforms of widgets
// that only moved or turned. Entries already repaired when it returns false do no harm, since
// refreshLayout() then rebuilds them all.
bool UiSystem::layoutHolds() {
  // The structure first: after a destroy the pointers kept below may be gone.
  if (layoutStale_ || laidStructure_ != scene_.structureVersion()) return false;
  if (laidW_ != screenWidth() || laidH_ != screenHeight()) return false;
  const auto& all = scene_.indexOf<Canvas>();
  if (all.size() != laidCanvases_.size()) return false;
  for (size_t i = 0; i < all.size(); ++i)
    if (!(stateOf(*all[i]) == laidCanvases_[i])) return false;
  for (const SceneObject* o : hidden_)
    if (o->activeInHierarchy()) return false;
  for (Placed& p : placed_) {
    const SceneObject& o = *p.obj;
    if (!o.activeInHierarchy()) return false;
    if (p.rw && !(fieldsOf(*p.rw) == p.fields)) return false;
    if (o.node().version() == p.nodeVersion) continue;
    // Only moved or turned. A canvas, or a plain group whose rect follows its position, changes
    // what its children are placed in.
    const Canvas& c = *canvases_[p.canvas];
    if (!p.rw || &o == &c.object()) return false;
    // A changed rect would also change what the children are placed in, so only an identical
    // result may be patched here.
    UiRect rect = p.rw->place(p.parentRect);
    if (rect.min != p.rect.min || rect.size != p.rect.size) return false;
    const Placed& root = placed_[placedIndex_.at(&c.object())];
    // layout() gives the root the x axis (scale, 0), so its first component is the canvas scale.
    const float scale = root.toScreen.x.x;
    Affine2 a = Affine2::fromMatrix(c.node().worldToLocal() * o.node().localToWorld());
    a.x *= scale;
    a.y *= scale;
    a.origin = a.origin * scale + root.toScreen.origin;
    p.toScreen = a;
    remember(p);
  }
  return true;
}

void UiSystem::refreshLayout() {
  if (!layoutHolds()) layout();
}

// Looks up an object's components once and reuses the answer until the scene's structure version
// changes. The raw pointers inside must not be kept beyond that.
const UiSystem::Parts& UiSystem::partsOf(const SceneObject& obj) {
  if (partsVersion_ != scene_.structureVersion()) {
    parts_.clear();
    partsVersion_ = scene_.structureVersion();
  }
  auto [it, made] = parts_.try_emplace(&obj);
  if (made) {
    Parts& p = it->second;
    p.rect = obj.getComponent<RectWidget>();
    p.dropdown = obj.getComponent<Dropdown>();
    p.widgets = obj.getComponents<Widget>();
    p.controls = obj.getComponents<Selectable>();
  }
  return it->second;
}

// Null when the object was not part of the last layout, for instance because it is hidden. The
// pointer goes into placed_, so the next layout() invalidates it.
const UiSystem::Placed* UiSystem::placed(const SceneObject& obj) const {
  auto it = placedIndex_.find(&obj);
  return it == placedIndex_.end() ? nullptr : &placed_[it->second];
}

// `out` is in screen pixels and stays untouched when the result is false.
bool UiSystem::screenCentre(const SceneObject& obj, Vec2& out) {
  refreshLayout();
  const Placed* p = placed(obj);
  if (!p) return false;
  out = p->toScreen.apply(p->rect.centre());
  return true;
}

// ---- Hit testing -------------------------------------------------------------------------

Selectable* UiSystem::controlAt(Vec2 screen) {
  // Topmost first: later canvases, later siblings and children draw over earlier ones.
  for (auto it = placed_.rbegin(); it != placed_.rend(); ++it) {
    SceneObject& obj = *it->obj;
    const Parts& parts = partsOf(obj);
    // An enabled control catches the touch even when it is not interactable; a widget does so only
    // if catchesTouches() says yes.
    bool catches = false;
    for (Widget* w : parts.widgets) catches = catches || (w->isActiveAndEnabled() && w->catchesTouches());
    for (Selectable* s : parts.controls) catches = catches || s->isActiveAndEnabled();
    if (!catches) continue;
    Vec2 local;
    // The point is taken back into the object's own space, so turned and scaled rects are tested
    // exactly. A transform that cannot be inverted is passed over.
    if (!it->toScreen.invert(screen, local) || !it->rect.contains(local)) continue;
    // The first control at or above what was hit takes the finger; one that does not take
    // touches now still stops it.
    for (SceneObject* o = &obj; o; o = o->parentObject()) {
      for (Selectable* s : o->getComponents<Selectable>())
        if (s->isActiveAndEnabled()) return s->interactable ? s : nullptr;
      // The climb ends at the root canvas, so a control above it never receives the touch.
      if (o == &canvases_[it->canvas]->object()) break;
    }
    // A picture that catches touches but belongs to no control still shields whatever lies beneath
    // it.
    return nullptr;
  }
  return nullptr;
}

// Without a position, or for a control that is not laid out, only the id and `positioned` are
// filled in.
PointerAt UiSystem::localFor(Selectable& s, int id, Vec2 screen, bool positioned) const {
  PointerAt p;
  p.id = id;
  p.positioned = positioned;
  const Placed* pl = placed(s.object());
  if (!positioned || !pl) return p;
  Vec2 local;
  p.inside = pl->toScreen.invert(screen, local) && pl->rect.contains(local);
  p.local = local;
  return p;
}

// ---- Fingers -----------------------------------------------------------------------------

Dropdown* UiSystem::openDropdown() {
  for (Dropdown* d : scene_.indexOf<Dropdown>())
    if (d->isOpen() && d->isActiveAndEnabled() && placed(d->object())) return d;
  return nullptr;
}

// Rows hang below the closed control, each as tall as it is. With the rect's bottom at -20 and a
// height of 40, a touch at y = -70 gives 50 / 40 = 1.25, so row 1. Returns -1 for a touch beside,
// above or past the rows.
int UiSystem::dropdownRowAt(const Dropdown& d, Vec2 screen) const {
  const Placed* pl = placed(d.object());
  Vec2 local;
  if (!pl || !pl->toScreen.invert(screen, local)) return -1;
  const UiRect& r = pl->rect;
  if (r.size.y <= 0.f || local.x < r.min.x || local.x > r.max().x || local.y >= r.min.y) return -1;
  int row = int((r.min.y - local.y) / r.size.y);
  return row < int(d.options.size()) ? row : -1;
}

void UiSystem::pointerDown(int id, Vec2 screen) {
  // A second down for the same id first ends the earlier touch as a normal release.
  if (pointers_.count(id)) pointerUp(id, screen, true);
  PointerState st;
  if (Dropdown* d = openDropdown()) {
    // An open list takes the next touch, wherever it lands.
    st.list = Ref<Dropdown>(d);
    st.listRow = dropdownRowAt(*d, screen);
    // A touch off the rows closes the list but is still recorded, so the rest of that touch does
    // nothing to the controls underneath.
    if (st.listRow < 0) d->hide();
    pointers_[id] = st;
    return;
  }
  Selectable* s = controlAt(screen);
  // No entry is made, so a finger that lands on nothing cannot press a control by sliding onto it
  // later.
  if (!s) return;
  st.target = Ref<Selectable>(s);
  pointers_[id] = st;
  s->pointerDown(localFor(*s, id, screen, true));
}

void UiSystem::pointerHeld(int id, Vec2 screen) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  Selectable* s = it->second.target.get();
  if (!s) return;
  PointerAt p = localFor(*s, id, screen, !it->second.scripted);
  s->pointerMove(p);
  // A finger that slid off a button is done with it.
  if (!p.inside && !s->keepsFingerOutside()) pointers_.erase(it);
}

void UiSystem::pointerUp(int id, Vec2 screen, bool positioned) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  PointerState st = it->second;
  // The state is copied and its entry erased before any control is told, so a handler that changes
  // pointers_ cannot upset this iterator.
  pointers_.erase(it);
  if (Dropdown* d = st.list.get()) {
    // The finger must lift on the row it touched. Sliding to another row picks nothing and leaves
    // the list open.
    if (st.listRow >= 0 && (!positioned || dropdownRowAt(*d, screen) == st.listRow)) {
      d->hide();
      d->setValue(st.listRow);
    }
    return;
  }
  if (Selectable* s = st.target.get()) s->pointerUp(localFor(*s, id, screen, positioned && !st.scripted));
}

void UiSystem::dropReleasedControls() {
  // A control hidden, disabled or made non-interactable under a finger lets go of it, so no
  // held operation keeps running with nobody holding it.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    Selectable* s = it->second.target.get();
    // The reference was set but its drop-down no longer exists.
    bool listGone = it->second.list && !it->second.list.get();
    if ((it->second.target && (!s || !s->takesTouches())) || listGone) {
      int id = it->first;
      it = pointers_.erase(it);
      if (s) s->pointerCancel(id);
    } else {
      ++it;
    }
  }
}

void UiSystem::controlEvent(const ControlEventSample& e) {
  SceneObject* obj = scene_.findPath(e.path);
  Selectable* s = obj ? obj->getComponent<Selectable>() : nullptr;
  // Each path gets one lasting id: the first is 268435456, the next one more. A later Release for
  // the same path thus finds the entry its Press made.
  int id = scriptedIds_.try_emplace(e.path, kScriptedIdBase + int(scriptedIds_.size())).first->second;

  if (!s) {
    // "<drop-down path>/Item N" picks option N of an open or closed list.
    auto slash = e.path.rfind('/');
    std::string tail = slash == std::string::npos ? std::string() : e.path.substr(slash + 1);
    SceneObject* parent = slash == std::string::npos ? nullptr : scene_.findPath(e.path.substr(0, slash));
    Dropdown* d = parent ? parent->getComponent<Dropdown>() : nullptr;
    // Options are picked on Release or Click, as a finger picks on lifting.
    if (d && tail.rfind("Item ", 0) == 0 && e.kind != ControlEventSample::Kind::Press) {
      if (d->takesTouches()) {
        d->hide();
        // Skips the five characters of "Item ", so "Item 3" passes 3, counted from zero like the
        // rows.
        d->setValue(std::atoi(tail.c_str() + 5));
      }
      return;
    }
    scene_.log().line("ui", "control event for \"" + e.path + "\": no control there");
    return;
  }
  // A Click is neither Press nor Release, so both flags are true and it runs both halves below in
  // one call.
  bool press = e.kind != ControlEventSample::Kind::Release;
  bool release = e.kind != ControlEventSample::Kind::Press;
  if (press) {
    if (!s->takesTouches()) {
      scene_.log().line("ui", "control event for \"" + e.path + "\": control does not take touches now");
      return;
    }
    // A repeated Press without a Release ends the first one before starting anew.
    if (pointers_.count(id)) pointerUp(id, Vec2(0.f), false);
    PointerState st;
    st.target = Ref<Selectable>(s);
    st.scripted = true;
    pointers_[id] = st;
    PointerAt p;
    p.id = id;
    // The control is found by its path with no hit test, so there is no screen point to report.
    p.positioned = false;
    s->pointerDown(p);
  }
  // A Release with no Press before it finds no entry in pointerUp() and does nothing.
  if (release) pointerUp(id, Vec2(0.f), false);
}

void UiSystem::handle(const std::vector<PointerSample>& pointers, const std::vector<ControlEventSample>& events) {
  // Most frames have no finger and no event: then only drawing needs the layout, and a
  // headless frame needs none.
  if (!pointers.empty() || !events.empty() || !pointers_.empty()) refreshLayout();
  // Fingers that vanished without an up (lost focus, cancelled touches) let go outside.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    int id = it->first;
    // Scripted presses have no finger to be seen, so they last until their own Release or until
    // the control stops taking touches.
    bool seen = it->second.scripted || std::any_of(pointers.begin(), pointers.end(), [&](const PointerSample& p) { return p.id == id; });
    // Steps on first, because the entry just looked at may be erased below.
    ++it;
    if (!seen) {
      auto st = pointers_.find(id);
      Selectable* s = st->second.target.get();
      pointers_.erase(st);
      if (s) s->pointerCancel(id);
    }
  }
  for (const PointerSample& p : pointers) {
    switch (p.phase) {
      case PointerSample::Phase::Down: pointerDown(p.id, p.position); break;
      case PointerSample::Phase::Held: pointerHeld(p.id, p.position); break;
      case PointerSample::Phase::Up: pointerUp(p.id, p.position, true); break;
    }
  }
  for (const ControlEventSample& e : events) controlEvent(e);
  // Runs last, so a control that this frame's own touches hid or disabled lets go in the same
  // frame.
  dropReleasedControls();
}

// ---- Drawing -----------------------------------------------------------------------------

void UiSystem::draw(UiPainter& painter) {
  refreshLayout();
  UiAssets& assets = uiAssets(scene_.engine());
  // No canvas has this index, so the first entry always counts as a change of canvas.
  size_t currentCanvas = SIZE_MAX;
  // Open lists wait here until their canvas is finished, so they cover its later siblings, while
  // canvases higher in the order still draw over them.
  std::vector<Dropdown*> lists;
  auto flushLists = [&] {
    for (Dropdown* d : lists) drawDropdownList(*d, painter);
    lists.clear();
  };
  for (const Placed& p : placed_) {
    if (p.canvas != currentCanvas) {
      flushLists();
      currentCanvas = p.canvas;
    }
    const Parts& parts = partsOf(*p.obj);
    // White leaves the widgets unchanged. The tint reaches only widgets on the control's own
    // object, and with several active controls there the last one decides.
    Vec4 tint(1.f);
    for (Selectable* s : parts.controls)
      if (s->isActiveAndEnabled()) tint = s->stateTint();
    WidgetFrame f{p.rect, p.toScreen, &assets, &painter};
    for (Widget* w : parts.widgets) {
      if (!w->isActiveAndEnabled()) continue;
      // Set on every draw, so a widget returns to white once its control is disabled.
      w->setStateTint(tint);
      w->draw(f);
    }
    if (Dropdown* d = parts.dropdown; d && d->isOpen() && d->isActiveAndEnabled()) lists.push_back(d);
  }
  // No change of canvas follows the last one, so its lists are painted here.
  flushLists();
}

// Row geometry must match dropdownRowAt(): with the rect's bottom at -20 and a height of 40, row 1
// spans -100 to -60, where that function also finds it.
void UiSystem::drawDropdownList(Dropdown& d, UiPainter& painter) {
  const Placed* pl = placed(d.object());
  if (!pl) return;
  UiAssets& assets = uiAssets(scene_.engine());
  WidgetFrame f{pl->rect, pl->toScreen, &assets, &painter};
  Font* font = assets.font("", scene_.log());
  const UiRect& r = pl->rect;
  for (size_t i = 0; i < d.options.size(); ++i) {
    UiRect row{Vec2(r.min.x, r.min.y - r.size.y * float(i + 1)), r.size};
    f.emit(row, int(i) == d.value ? d.selectedItemColor : d.itemColor);
    // Without a font the rows are still painted, just with no text.
    if (!font) continue;
    UiRect box{row.min + Vec2(kListTextPad, 0.f), row.size - Vec2(2 * kListTextPad, 0.f)};
    // Glyphs are rasterised at their size on screen, rounded to a whole number: 16 units at scale
    // 1.5 asks for 24. The layout below stays in the rect's own units.
    FontAtlas& atlas = font->atlas(int(d.itemFontSize * glm::length(pl->toScreen.y) + 0.5f));
    const Texture* tex = atlas.texture();
    for (const GlyphQuad& g : atlas.layout(d.options[i], d.itemFontSize, box, TextAnchor::MiddleLeft))
      f.emit(g.rect, d.itemTextColor, tex, g.uv);
  }
}

// A painter set in painter_ wins, even in a headless run. Otherwise one is made for the engine's
// Overlay and replaced if that service is a different object next time.
UiPainter* UiSystem::activePainter() {
  if (painter_) return painter_;
  Engine& e = scene_.engine();
  if (e.headless) return nullptr;
  Overlay* overlay = e.services.find<Overlay>();
  if (!overlay) return nullptr;
  if (!overlayPainter_ || &static_cast<OverlayPainter&>(*overlayPainter_).overlay() != overlay)
    overlayPainter_ = std::make_unique<OverlayPainter>(*overlay);
  return overlayPainter_.get();
}

// ---- Controller navigation ----------------------------------------------------------------------

Selectable* UiSystem::focused() const { return focus_.get(); }

// The old control is told before the new one, so focusing the same control again ends with it
// focused. Null just clears the focus.
void UiSystem::setFocus(Selectable* s) {
  if (Selectable* old = focus_.get()) old->setFocused(false);
  focus_ = Ref<Selectable>(s);
  if (s) s->setFocused(true);
}

void UiSystem::navigate(std::vector<ControlEventSample>& events) {
  const Input* in = scene_.engine().input;
  if (!in) return;
  // Raw reads: a page holding the keys back from the game is still worked from the controller.
  auto down = [in](KeyCode a, KeyCode b) { return in->rawKeyDown(a) || in->rawKeyDown(b); };
  Vec2 dir(0.f);
  if (down(KeyCode::JoystickButton11, KeyCode::PadLeftStickUp)) dir = {0.f, 1.f};
  else if (down(KeyCode::JoystickButton12, KeyCode::PadLeftStickDown)) dir = {0.f, -1.f};
  else if (down(KeyCode::JoystickButton13, KeyCode::PadLeftStickLeft)) dir = {-1.f, 0.f};
  else if (down(KeyCode::JoystickButton14, KeyCode::PadLeftStickRight)) dir = {1.f, 0.f};
  const bool click = in->rawKeyDown(KeyCode::JoystickButton0);
  // Nothing pressed and nothing chosen is most frames: no search for the player then.
  if (dir == Vec2(0.f) && !click && !focus_) return;
  // While time runs in a scene with an object tagged Player, the controller does not work the
  // interface and any focus is dropped. With timeScale 0 or no such object, navigation goes on.
  if (scene_.engine().time.timeScale != 0.f && scene_.findWithTag("Player")) {
    if (focus_) setFocus(nullptr);
    return;
  }
  Selectable* cur = focus_.get();
  if (cur && !cur->takesTouches()) cur = nullptr;
  if (dir == Vec2(0.f) && !click) {
    // The chosen control is gone or no longer takes touches, so the focus is cleared even though
    // nothing was pressed.
    if (!cur && focus_) setFocus(nullptr);
    return;
  }
  // The click is queued as an event, so handle() treats it like a replayed one. With nothing
  // chosen, a click falls through and picks the first control instead.
  if (click && cur) {
    events.push_back({ControlEventSample::Kind::Click, cur->object().path()});
    return;
  }
  refreshLayout();
  // Only controls a finger could press at their centre: nothing covered by a page above them.
  Vec2 from(0.f);
  const bool haveFrom = cur && screenCentre(cur->object(), from);
  Selectable* best = nullptr;
  float bestScore = 0.f;
  for (const Placed& p : placed_) {
    Selectable* s = p.obj->getComponent<Selectable>();
    if (!s || s == cur || !s->takesTouches() || (!p.obj->getComponent<Button>() && !p.obj->getComponent<Toggle>())) continue;
    const Vec2 c = p.toScreen.apply(p.rect.centre());
    // Asks the real hit test, which leaves out controls covered by something else.
    if (controlAt(c) != s) continue;
    float score = -c.y * 4.f + c.x;  // nothing chosen yet: the top-left control first
    if (haveFrom) {
      const Vec2 d = c - from;
      const float along = d.x * dir.x + d.y * dir.y;
      // Only controls more than one pixel ahead in the pressed direction count.
      if (along <= 1.f) continue;
      // Distance sideways costs double. Pressing right, a control 100 straight ahead scores 100,
      // while one 60 ahead and 30 off the line scores 60 + 2 * 30 = 120 and loses.
      score = along + 2.f * std::fabs(d.x * dir.y - d.y * dir.x);
    }
    if (!best || score < bestScore) {
      best = s;
      bestScore = score;
    }
  }
  // With no candidate the focus stays where it was.
  if (best) setFocus(best);
}

void UiSystem::render() {
  std::vector<PointerSample> pointers;
  std::vector<ControlEventSample> events;
  if (const Input* in = scene_.engine().input) readPointers(*in, pointers, events);
  navigate(events);
  // Follows navigate(), which may have added a click, and runs even without input so that fingers
  // no longer reported are cancelled.
  handle(pointers, events);
  if (UiPainter* p = activePainter()) draw(*p);
}

}  // namespace og
