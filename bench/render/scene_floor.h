#pragma once
// The floor for a real scene: the simplest correct GL 3.3 loop drawing the same triangles as
// the engine (every active mesh renderer the camera's frustum holds, once per material; a merged
// mesh as its parts, as they were before the merge) at the same resolution and anti-aliasing,
// with one lit program, a model matrix and a colour per draw, a clear for the sky and a blit
// onto the window. No shadows, sky shader, effects or interface.

#include <memory>

namespace og {
class Scene;
}

namespace og::bench {

class SceneFloor {
 public:
  SceneFloor();
  ~SceneFloor();
  SceneFloor(const SceneFloor&) = delete;
  SceneFloor& operator=(const SceneFloor&) = delete;

  /// Builds the program in the current context; false when the shader fails.
  bool init();
  /// Takes the scene's drawn objects and its first camera's view as they are now, for a window of
  /// `width`×`height` drawn at `scale` of it with `samples` (1: none) per pixel.
  void capture(Scene& scene, int width, int height, float scale, int samples);
  /// Draws the captured objects and puts the picture on the default framebuffer.
  void draw();
  int drawCalls() const;
  int triangles() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace og::bench
