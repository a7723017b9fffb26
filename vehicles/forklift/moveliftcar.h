#pragma once
// The lift car of the forklift mast: one node sliding between two local positions, driven by a
// pair of on-screen buttons or by two single keys. It makes no sound of its own.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"

namespace og {

class Moveliftcar : public Component {
 public:
  Ref<SceneObject> target;  ///< the lift car; its local position slides
  float speed = 0.f;        ///< units per second
  KeyCode Key1 = KeyCode::None;  ///< held: toward forwardPos
  KeyCode Key2 = KeyCode::None;  ///< held: toward rearPos
  Vec3 forwardPos{0.f};     ///< the end lowering reaches
  Vec3 rearPos{0.f};        ///< the end raising reaches

  // Button pairs: the press handler holds the motion, its partner lets it go.
  void indirbuton() { pressing_ = true; }
  void indirbutondur() { pressing_ = false; }
  void kaldirbuton() { presiki_ = true; }
  void kaldirbutondur() { presiki_ = false; }

  bool pressing() const { return pressing_; }
  bool presiki() const { return presiki_; }

  void update() override;

 private:
  void indir();
  void kaldir();
  void slide(Vec3 to);

  bool pressing_ = false;
  bool presiki_ = false;
};

}  // namespace og
