#include "platform/ui/pointer.h"

#include "platform/input/input.h"

namespace og {

void readPointers(const Input& input, std::vector<PointerSample>& pointers, std::vector<ControlEventSample>& events) {
  for (const Touch& t : input.touches()) {
    // A cancelled touch is left out: the interface lets go of it without a click.
    if (t.phase == TouchPhase::Canceled) continue;
    PointerSample p;
    p.id = t.fingerId;
    p.position = t.position;
    if (t.phase == TouchPhase::Ended) {
      // A tap that went down and up inside one frame still presses before it lifts.
      if (t.beganThisFrame) pointers.push_back({p.id, p.position, PointerSample::Phase::Down});
      p.phase = PointerSample::Phase::Up;
    } else {
      p.phase = t.phase == TouchPhase::Began ? PointerSample::Phase::Down : PointerSample::Phase::Held;
    }
    pointers.push_back(p);
  }
  const bool went = input.getMouseButtonDown(0), holds = input.getMouseButton(0), lifted = input.getMouseButtonUp(0);
  if (went || holds || lifted) {
    PointerSample m;
    m.id = kMousePointerId;
    m.position = input.mousePosition();
    if (went && lifted && !holds) {
      // A click quicker than a frame: down, then up.
      m.phase = PointerSample::Phase::Down;
      pointers.push_back(m);
      m.phase = PointerSample::Phase::Up;
    } else {
      m.phase = went ? PointerSample::Phase::Down : holds ? PointerSample::Phase::Held : PointerSample::Phase::Up;
    }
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
