#pragma once
// The backhoe loader's front loader arm: the arm, the plate at its end and `Det`, all turning
// about their local x axes. Moving the arm counter-rotates the plate and `Det` by the same
// angle, so the bucket keeps its attitude. A step that would leave the arm's or the plate's
// limits is refused outright rather than clamped, so a part can rest just short of a limit.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"

namespace og {

class SoundEmitter;

class FrontArrow : public Component {
 public:
  KeyCode KeyFOR1 = KeyCode::None, KeyAB1 = KeyCode::None, KeyBAK1 = KeyCode::None;  ///< arm
  KeyCode KeyFOR2 = KeyCode::None, KeyAB2 = KeyCode::None, KeyBAK2 = KeyCode::None;  ///< plate
  Ref<SceneObject> Det;    ///< counter-rotates with the arm
  Ref<SceneObject> arm;
  Ref<SceneObject> plate;
 private:
  Vec3 armRot{0.f};
  Vec3 plateRot{0.f};
  Vec3 DetRot{0.f};
 public:
  float armSpeed = 0.f;    ///< degrees per second; also the counter-rotation rate
  float plateSpeed = 0.f;  ///< degrees per second
  float minArmAngle = 0.f, maxArmAngle = 0.f;
  float minPlateAngle = 0.f, maxPlateAngle = 0.f;
  Ref<SceneObject> Pis1T, Pis2T, Pis1J, Pis2J, Pis1K, Pis2K, Pis1H, Pis2H, Pis1C, Pis2C;
  /// The attachment sound; taken from this object at start.
  Ref<SoundEmitter> audioF;

  // Button pairs: down sets a held flag, up clears it.
  void indirbuton();         void indirbutondur();
  void kaldirbuton();        void kaldirbutondur();
  void butononkovakaldir();  void butononkovakaldirdur();
  void butononkovaindir();   void butononkovaindirdur();
  /// A plate slider moved: one plate step of -value x dt.
  void OnValueChanged(float value);

  void start() override;
  void update() override;
  void lateUpdate() override;

  float armAngle() const { return armRot.x; }
  float plateAngle() const { return plateRot.x; }
  float detAngle() const { return DetRot.x; }

 private:
  bool indir();
  bool kaldir();
  bool kovaindir();
  bool kovakaldir();
  bool plateStep(float change);
  bool armStep(float sign);
  void setPitch(float pitch);

  bool pressing = false, presiki = false, kova = false, kovaa = false;
};

}  // namespace og
