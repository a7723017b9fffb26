#pragma once
// Single keyed rotary joints of the front attachment: the bucket (`FrontBucket`) and the ticks
// (`Ticks`, the same form under its own names). Unlike the loader arm they clamp onto their
// limits. Their pitch goes to the rear arm's sound, the one the whole machine shares.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"

namespace og {

class RearArron;

class FrontBucket : public Component {
 public:
  enum class RotAxis : int32_t { XAxis = 0, YAxis = 1, ZAxis = 2 };

  Ref<SceneObject> Pis1T, Pis2T;
  KeyCode KeyFOR = KeyCode::None, KeyAB = KeyCode::None, KeyBAK = KeyCode::None;
  float speed = 0.f;  ///< degrees per second
  float minValue = 0.f, maxValue = 0.f;
 private:
  Vec3 myRotation{0.f};
 public:
  Ref<SceneObject> target;
  RotAxis myRotAxis = RotAxis::XAxis;
  Ref<RearArron> soundT;

  void Frontbucketfor();
  void Frontbucketrea();

  void start() override;
  void update() override;
  void lateUpdate() override;

  Vec3 angles() const { return myRotation; }
};

class Ticks : public Component {
 public:
  enum class RotAxis : int32_t { XAxis = 0, YAxis = 1, ZAxis = 2 };

  Ref<SceneObject> Piston1A, Piston2A;
  KeyCode KeyFOR = KeyCode::None, KeyAB = KeyCode::None, KeyBAK = KeyCode::None;
  float speed = 0.f;
  float minValue = 0.f, maxValue = 0.f;
 private:
  Vec3 myRotation{0.f};
 public:
  Ref<SceneObject> target_Ticks;
  RotAxis myRotAxis = RotAxis::XAxis;
  Ref<RearArron> soundR;

  void Ticksup();
  void Ticksdowen();

  void start() override;
  void update() override;
  void lateUpdate() override;

  Vec3 angles() const { return myRotation; }
};

}  // namespace og
