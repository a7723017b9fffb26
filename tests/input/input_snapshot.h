/*
 * Polls an Input through its public getters and packs the answers into a plain value, so two runs
 * can be compared frame by frame. Take the snapshot after a frame is applied and before the next
 * one, because key transitions and mouse movement last a single frame.
 */
#pragma once
// Everything a component can read from Input in one frame, for exact comparisons.

#include <string>
#include <vector>

#include "platform/input/input.h"

namespace og::test {

struct InputSnapshot {
  std::vector<int> held, down, up;
  float axes[5], raw[5];
  Vec2 mouse, mouseDelta;
  std::vector<Touch> touches;
  std::vector<ControlEvent> controls;
  bool operator==(const InputSnapshot& o) const {
    // Floats are compared exactly, so a NaN axis makes a snapshot differ even from itself.
    for (int i = 0; i < 5; ++i)
      if (axes[i] != o.axes[i] || raw[i] != o.raw[i]) return false;
    return held == o.held && down == o.down && up == o.up && mouse == o.mouse && mouseDelta == o.mouseDelta &&
           touches == o.touches && controls == o.controls;
  }
};

inline InputSnapshot snapshot(const Input& in) {
  static const char* kAxes[5] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"};
  InputSnapshot s{};
  // Codes are visited in rising order, so equal key states give equal lists.
  for (int i = 1; i < kKeyCodeCount; ++i) {
    auto k = static_cast<KeyCode>(i);
    if (in.getKey(k)) s.held.push_back(i);
    if (in.getKeyDown(k)) s.down.push_back(i);
    if (in.getKeyUp(k)) s.up.push_back(i);
  }
  for (int i = 0; i < 5; ++i) {
    s.axes[i] = in.getAxis(kAxes[i]);
    s.raw[i] = in.getAxisRaw(kAxes[i]);
  }
  s.mouse = in.mousePosition();
  s.mouseDelta = in.mouseDelta();
  s.touches = in.touches();
  s.controls = in.controlEvents();
  return s;
}

// Prints only part of the state: two snapshots that differ in key transitions or scroll alone read
// the same here.
inline std::string describe(const InputSnapshot& s) {
  std::string out = "held:";
  for (int k : s.held) out += " " + std::string(keyName(static_cast<KeyCode>(k)));
  out += " H=" + std::to_string(s.axes[0]) + " V=" + std::to_string(s.axes[1]) + " MX=" + std::to_string(s.axes[2]) +
         " mouse=" + std::to_string(s.mouse.x) + "," + std::to_string(s.mouse.y) +
         " touches=" + std::to_string(s.touches.size()) + " controls=" + std::to_string(s.controls.size());
  return out;
}

}  // namespace og::test
