#pragma once
// Two slides raised and lowered by keys or by a pair of on-screen buttons: on the forklift, the
// mast's inner channels. Each side has its own modifier and direction keys; a button moves both
// sides together, so a touch player raises the whole mast with one thumb. The pitch of the
// attachment sound (owned by the referenced RearArron) rises while a side moves and drops back
// when a direction key or a button is let go.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"

namespace og {

class RearArron;

class FrontLift : public Component {
 public:
  Ref<SceneObject> targetA_L;  ///< left slide
  Ref<SceneObject> targetB_R;  ///< right slide
  float speed = 0.f;           ///< units per second, both slides
  KeyCode KeyFOR_L = KeyCode::None, KeyAB_L = KeyCode::None, KeyBAK_L = KeyCode::None;
  Vec3 forwardPos_L{0.f};  ///< left raised
  Vec3 rearPos_L{0.f};     ///< left lowered
  KeyCode KeyFOR_R = KeyCode::None, KeyAB_R = KeyCode::None, KeyBAK_R = KeyCode::None;
  Vec3 forwardPos_R{0.f}, rearPos_R{0.f};
  Ref<RearArron> soundG;  ///< whose attachment sound this sets the pitch of

  void FrontliftupL();
  void FrontliftdowenL();
  void FrontliftupR();
  void FrontliftdowenR();

  // Button pairs: the press handler holds both sides' motion, its partner lets it go.
  void kaldirbuton() { raising_ = true; }
  void kaldirbutondur();
  void indirbuton() { lowering_ = true; }
  void indirbutondur();

  bool raising() const { return raising_; }
  bool lowering() const { return lowering_; }

  void update() override;

 private:
  void slide(SceneObject* target, Vec3 to);
  void pitch(float p);

  bool raising_ = false;
  bool lowering_ = false;
};

}  // namespace og
