#pragma once
// A trailer of the towing truck: couples to the truck with its joint when the two coupling points
// meet and the coupling key goes down with the truck's engine running, raises or lowers its legs,
// poses its wheel models from its physics wheels and keeps a small torque on grounded wheels
// while coupled.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"

namespace og {

class KeyController;
class ONOFFTruckCrane;
class PhysicsWheel;
class Image;
class RigidBody;
class SixDofJoint;
class SoundEmitter;

class Trailer : public Component {
 public:
  Ref<KeyController> keyControllerScript;       ///< joinTrailer
  Ref<ONOFFTruckCrane> oNOFFTruckCraneScript;   ///< its startTruck_Bool: truck engine off
  std::vector<Ref<SceneObject>> wTransform;     ///< wheel models, paired by index with wCol
  std::vector<Ref<PhysicsWheel>> wCol;
  Ref<SceneObject> centerOfMass;                ///< local position, scaled, becomes the body's
  float motorTrailer = 0.f;                     ///< on grounded wheels: 0.01 coupled, 0 not
  std::vector<float> rotValue;                  ///< spin angle per wheel model, degrees, unwrapped
  Ref<Image> iconPoint;                         ///< coupling hint
  Ref<SceneObject> pointTruck;
  Ref<SceneObject> pointTrailer;
  float dist = 0.f;                             ///< last measured distance between the points
  bool onKey = false;                           ///< coupling possible this frame
  bool key_joinTrailer_Bool = true;             ///< uncoupled
  Ref<RigidBody> truck;                         ///< the joint's partner while coupled
  Ref<SixDofJoint> trailerJoint;
  Ref<SceneObject> standTrailer;                ///< support legs
  Vec3 standTrailer_UP{0.f};                    ///< legs' local position while coupled
  Vec3 standTrailer_DOWN{0.f};                  ///< legs' local position while uncoupled
  Ref<SoundEmitter> soundTrailer;
  std::string soundTrailer_Clip;

  void JointTrailerTruckON();
  void JointTrailerTruckOFF();
  /// Puts every wheel model on the ground under its physics wheel and spins it.
  void WheelTrailer();

  void start() override;
  void update() override;
  void fixedUpdate() override;

 private:
  bool truckRunning() const;
  void playCoupling();
};

}  // namespace og
