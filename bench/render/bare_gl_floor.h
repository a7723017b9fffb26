#pragma once
// The simplest correct GL 3.3 loop drawing the benchmark's layout: one vertex buffer holding
// every mesh, one lit program, a model matrix and a colour uniform per draw. Its frame time is
// the floor the engine's renderer is measured against.

#include <memory>

namespace og::bench {

class BareGlFloor {
 public:
  BareGlFloor();
  ~BareGlFloor();
  BareGlFloor(const BareGlFloor&) = delete;
  BareGlFloor& operator=(const BareGlFloor&) = delete;

  /// Builds the program and buffers in the current context; false when the shader fails.
  bool init(int width, int height);
  /// Clears the default framebuffer and draws all objects into it.
  void draw();
  /// Draw calls of one frame.
  int drawCalls() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace og::bench
