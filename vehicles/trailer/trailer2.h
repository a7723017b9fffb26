#pragma once
// The covered second trailer: each press of the covers key swings the left, right and back
// covers open by their angles, the next press shuts them; the covers glide toward the target.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"

namespace og {

class KeyController;

class Trailer2 : public Component {
 public:
  Ref<KeyController> keyControllerScript;  ///< openTrailer
  Ref<SceneObject> cover0;                 ///< left cover
  Ref<SceneObject> cover1;                 ///< right cover
  Ref<SceneObject> cover2;                 ///< back cover
  float angelFB_coverLeft = 0.f;           ///< swing angles, degrees
  float angelFB_coverRight = 0.f;
  float angelFB_coverBack = 0.f;
 private:
  float smooth = 0.3f;                     // fixed approach rate: 3 x dt
 public:
  Quat tRotation_coverLeft = identityQuat();
  Quat tRotation_coverRight = identityQuat();
  Quat tRotation_coverBack = identityQuat();
  bool a = true;                           ///< shut: the next press opens

  void start() override;
  void update() override;
};

}  // namespace og
