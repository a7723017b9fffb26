#pragma once
// The power panel of the level with the towing truck and the truck crane: one engine at a time
// with its sounds, headlights, blinking indicators, crane work mode, the cab camera swap and the
// second trailer.
//
// It lives with the crane because it reaches into the crane (controller, panel), the driving
// controllers and the orbit camera; the crane folder is the one that already links the others.

#include <string>
#include <vector>

#include "platform/core/component.h"

namespace og {

class KeyController;
class Camera;
class CameraOrbitCar;
class Light;
class CarControllerTruck;
class CarControllerCrane;
class SoundEmitter;
class SceneObject;
class CraneController;
class Image;
class Text;
class InfoPanelCrane;
class Trailer;
class CameraManager;

class ONOFFTruckCrane : public Component {
 public:
  Ref<KeyController> keyControllerScript;
  std::string startEngine;                  ///< clip played once when an engine starts
  std::string stopEngine;                   ///< clip played once when an engine stops
  bool startEngineIE_Bool = true;           ///< the start sequence is armed
  Ref<Camera> cameraCranTruck;              ///< vehicle camera; its object carries the panel's emitter
  Ref<Camera> camCabine;                    ///< cab camera
  Ref<CameraOrbitCar> cameraOrbitCarScript; ///< which vehicle the orbit camera follows
  Ref<CameraManager> cameraManagerScript;   ///< told which vehicle is driven, for its turn of cameras
  std::string materialTruck;                ///< glows while the truck's headlights are on
  std::vector<Ref<Light>> headlights_Truck;
  std::vector<Ref<Light>> turnIndicatorTruck;
  Ref<CarControllerTruck> carControllerTruck;
  Ref<SoundEmitter> sound_Truck;            ///< truck running-engine sound
  bool startEngineIE_Sound_Truck = false;   ///< truck engine running
  bool startTruck_Bool = true;              ///< truck engine off
  bool onBlockTruck_Bool = true;            ///< truck engine off
  Ref<SceneObject> com1;                    ///< its box collider is on only while the truck runs
  Ref<SceneObject> dop1;                    ///< active while the second trailer is out
  Ref<SceneObject> dop2;
  Ref<SceneObject> trailer2;                ///< the second trailer
  bool OnTrailer2_Bool = true;              ///< second trailer out: the next OnTrailer2 brings it in
  Ref<Trailer> trailerTruck;                ///< the first trailer; only while it is uncoupled
  Ref<Image> trailer2Image;                 ///< the second trailer's button image
  Ref<Image> iconFrame;                     ///< and its frame
  Ref<Text> trailer2Label;                  ///< and its name, so the button says which trailer it brings
  bool OnImageOnTraile2 = true;             ///< those images hidden
  std::string materialCrane;
  std::vector<Ref<Light>> headlights_Crane;
  std::vector<Ref<Light>> turnIndicatorCrane;
  Ref<CarControllerCrane> carControllerCrane;
  Ref<SoundEmitter> sound_Crane;            ///< crane running-engine sound
  bool startEngineIE_Sound_Crane = false;   ///< crane engine running
  bool startCrane_Bool = true;              ///< crane engine off
  bool onBlockCrane_Bool = true;            ///< crane engine off
  bool keyOnCrane_Bool = true;              ///< crane work mode off
  Ref<CraneController> craneControllerScript;
  bool onCameraCabine_Bool = true;          ///< the vehicle camera is the active one
  bool checkOoOffCraneTruck = true;         ///< hook stowed (kinematic); written by the crane each frame
  Ref<Image> headlightsImage;
  Ref<Image> turnIndicatorImage;
  bool keyHeadlights_Bool = true;           ///< headlights off
  bool keyTurnIndicator_Bool = true;        ///< indicators off
  std::string turnIndicatorSound;           ///< indicator ticking clip
  bool turnIndicatorIE_Bool = true;         ///< next blink step lights the lamps
  bool turnIndicatorIE_Start_Bool = false;  ///< an engine runs, so indicators may start
  Ref<CraneController> craneController;     ///< second crane reference; only onOffCrane_Bool is written
  Ref<InfoPanelCrane> InfoPanelCraneScript;

  void StartTruck();        ///< toggles the truck engine
  void StartCrane();        ///< toggles the crane engine
  void vincaktif();         ///< crane work mode on
  void vinckapali();        ///< crane work mode off
  void CheckONHook();       ///< hook not stowed -> superstructure operable
  void HeadlightsON();
  void HeadlightsOFF();
  void TurnIndicatorIEOn(); ///< one blink step
  void OnTrailer2();        ///< brings the second trailer in, or takes it out
  void OnImageOnTraile();   ///< shows or hides the second trailer's button images

  void update() override;

 private:
  Routine StartEngineIE();
  Routine TurnIndicatorIE();
  SoundEmitter* cameraEmitter() const;
  void setLamps(const std::vector<Ref<Light>>& lamps, bool on, size_t count = SIZE_MAX);
  void setEmission(const std::string& material, bool on);
};

}  // namespace og
