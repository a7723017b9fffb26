#include "platform/ui/pointer.h"

#include "platform/input/input.h"

namespace og {

void readPointers(const Input& input, std::vector<PointerSample>& pointers, std::vector<ControlEventSample>& events) {
  for (const Touch& t : input.touches()) {
    PointerSample p;
    p.id = t.fingerId;
    p.position = t.position;
    // A cancelled touch is left out: the interface lets go of it without a click.
    if (t.phase == TouchPhase::Canceled) continue;
    p.phase = t.phase == TouchPhase::Began  ? PointerSample::Phase::Down
              : t.phase == TouchPhase::Ended ? PointerSample::Phase::Up
                                             : PointerSample::Phase::Held;
    pointers.push_back(p);
  }
  if (input.getMouseButtonDown(0) || input.getMouseButton(0) || input.getMouseButtonUp(0)) {
    PointerSample m;
    m.id = kMousePointerId;
    m.position = input.mousePosition();
    m.phase = input.getMouseButtonDown(0) ? PointerSample::Phase::Down
              : input.getMouseButton(0)   ? PointerSample::Phase::Held
                                          : PointerSample::Phase::Up;
    pointers.push_back(m);
  }
  for (const ControlEvent& c : input.controlEvents()) {
    ControlEventSample e;
    e.kind = c.kind == ControlEvent::Press   ? ControlEventSample::Kind::Press
             : c.kind == ControlEvent::Release ? ControlEventSample::Kind::Release
                                               : ControlEventSample::Kind::Click;
    e.path = c.path;
    events.push_back(std::move(e));
  }
}

}  // namespace og
