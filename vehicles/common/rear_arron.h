#pragma once
// The backhoe loader's rear attachment: two stabiliser legs and two straight slides (`arrow0`
// by buttons and keys, `arrow5` by keys only), four rotary joints for booms and bucket, and
// seven piston pairs that follow them after every frame step has moved the joints.
//
// It also owns the attachment sound: key-driven motion raises its pitch to 1.14 and releasing
// the direction key sets 1 again. The front bucket, the ticks and the front lift reach the
// same emitter through a reference to this component, which is why it lives with the parts
// every machine shares.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"

namespace og {

class SoundEmitter;

class RearArron : public Component {
 public:
  enum class RotAxis_Arrow1 : int32_t { XAxis = 0, YAxis = 1, ZAxis = 2 };
  enum class RotAxis_Arrow2 : int32_t { XAxis = 0, YAxis = 1, ZAxis = 2 };
  enum class RotAxis_Arrow3 : int32_t { XAxis = 0, YAxis = 1, ZAxis = 2 };
  enum class RotAxis_Arrow4 : int32_t { XAxis = 0, YAxis = 1, ZAxis = 2 };

  Ref<SceneObject> targetA_L;  ///< left stabiliser leg
  Ref<SceneObject> targetB_R;  ///< right stabiliser leg
  float speed = 0.f;           ///< leg travel, units per second
  KeyCode KeyFOR_L = KeyCode::None, KeyAB_L = KeyCode::None, KeyBAK_L = KeyCode::None;
  Vec3 forwardPos_L{0.f};      ///< left leg raised
  Vec3 rearPos_L{0.f};         ///< left leg lowered
  KeyCode KeyFOR_R = KeyCode::None, KeyAB_R = KeyCode::None, KeyBAK_R = KeyCode::None;
  Vec3 forwardPos_R{0.f}, rearPos_R{0.f};

  Ref<SceneObject> arrow0;     ///< side slide of the whole arm
  KeyCode KeyFOR_Arrow = KeyCode::None, KeyAB_Arrow = KeyCode::None, KeyBAK_Arrow = KeyCode::None;
  Vec3 forwardPos_Arrow{0.f}, rearPos_Arrow{0.f};
  float speedRear_Arron = 0.f;

  Ref<SceneObject> Arrow1;
  KeyCode KeyFOR_Arrow1 = KeyCode::None, KeyAB_Arrow1 = KeyCode::None, KeyBAK_Arrow1 = KeyCode::None;
  float speedRear_Arrow1 = 0.f;  ///< degrees per second
  float minValue_Arrow1 = 0.f, maxValue_Arrow1 = 0.f;
 private:
  Vec3 myRotation_Arrow1{0.f};
 public:
  RotAxis_Arrow1 myRotAxis_Arrow1 = RotAxis_Arrow1::XAxis;

  Ref<SceneObject> Arrow2;
  KeyCode KeyFOR_Arrow2 = KeyCode::None, KeyAB_Arrow2 = KeyCode::None, KeyBAK_Arrow2 = KeyCode::None;
  float speedRear_Arrow2 = 0.f;
  float minValue_Arrow2 = 0.f, maxValue_Arrow2 = 0.f;
 private:
  Vec3 myRotation_Arrow2{0.f};
 public:
  RotAxis_Arrow2 myRotAxis_Arrow2 = RotAxis_Arrow2::XAxis;

  Ref<SceneObject> Arrow3;
  KeyCode KeyFOR_Arrow3 = KeyCode::None, KeyAB_Arrow3 = KeyCode::None, KeyBAK_Arrow3 = KeyCode::None;
  float speedRear_Arrow3 = 0.f;
  float minValue_Arrow3 = 0.f, maxValue_Arrow3 = 0.f;
 private:
  Vec3 myRotation_Arrow3{0.f};
 public:
  RotAxis_Arrow3 myRotAxis_Arrow3 = RotAxis_Arrow3::XAxis;

  Ref<SceneObject> Arrow4;
  KeyCode KeyFOR_Arrow4 = KeyCode::None, KeyAB_Arrow4 = KeyCode::None, KeyBAK_Arrow4 = KeyCode::None;
  float speedRear_Arrow4 = 0.f;
  float minValue_Arrow4 = 0.f, maxValue_Arrow4 = 0.f;
 private:
  Vec3 myRotation_Arrow4{0.f};
 public:
  RotAxis_Arrow4 myRotAxis_Arrow4 = RotAxis_Arrow4::XAxis;

  Ref<SceneObject> arrow5;     ///< second slide, keys only
  KeyCode KeyFOR_Arrow5 = KeyCode::None, KeyAB_Arrow5 = KeyCode::None, KeyBAK_Arrow5 = KeyCode::None;
  Vec3 forwardPos_Arrow5{0.f}, rearPos_Arrow5{0.f};
  float speedRear_Arron5 = 0.f;

  Ref<SceneObject> Piston1F, Piston2F, Piston1G, Piston2G, Piston1B, Piston2B, Piston1D, Piston2D;
  Ref<SceneObject> Piston1C, Piston2C, Det1D, Det2D, Det1C, Det2C;

  /// The attachment sound; taken from this object at start.
  Ref<SoundEmitter> audioF;

  // Motions: one frame's step each.
  void RearliftupL();  void RearliftdowenL();
  void RearliftupR();  void RearliftdowenR();
  void Arrow0up();     void Arrow0dowen();
  void Arrow1up();     void Arrow1dowen();
  void Arrow2up();     void Arrow2dowen();
  void Arrow3up();     void Arrow3dowen();
  void Arrow4up();     void Arrow4dowen();
  void Arrow5up();     void Arrow5dowen();

  // Button pairs: down sets a held flag, up clears it.
  void arkakaldirbuton();    void arkakaldirbutondur();
  void arkaindirbuton();     void arkaindirdurbuton();
  void kepcebirac();         void kepcebiracdur();
  void kepcekapats();        void kepcekapatdur();
  void arkakepcesabitsag();  void arkakepcesabitsagdur();
  void arkakepcesabirsol();  void arkakepcesabirsoldur();
  void bombirileriac();      void bombirileriacdur();
  void bombirgeriac();       void bombirgeriacdur();
  void bomikiileriac();      void bomikiileriacdur();
  void bomikigeriac();       void bomikigeriacdur();
  void bomkokac();           void bombacdur();
  void bomkokkapat();        void bombkokkapatdur();
  void arkabomacs();         void arkabomacdur();
  void arkabomkapat();       void arkabomkapatdur();

  void start() override;
  void update() override;
  void lateUpdate() override;

  /// Stored Euler angles of joint 1..4 (for tests and the help read-out).
  Vec3 jointAngles(int joint) const;

 private:
  void buttons();
  void keys();
  void setPitch(float pitch);
  float dt() const;

  bool solkaldir = false, solindir = false, sagkaldir = false, sagindir = false;
  bool kepceac = false, kepcekapat = false, kepcesol = false, kepcesag = false;
  bool bombirileri = false, bombirgeri = false, bomikiileri = false, bomikigeri = false;
  bool bombac = false, bombkapat = false, arkakovaac = false, arkakovakapat = false;
};

}  // namespace og
