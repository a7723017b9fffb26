#pragma once
// The truck crane's superstructure: slew, luffing boom, four telescope sections, four
// outriggers (rack and support each), the hook on its rope, and the cables. Everything but the
// hook is moved kinematically, node by node.
//
// Frame step order (fixed): held on-screen buttons (never gated), hook and cable upkeep, the
// rope-limit guard, then the keys (with ramps, the held motions of buttons and keys together
// come first) (all gated by crane work mode; slew, boom, telescope and
// winch also by a released hook). Every motion step updates the crane panel and pulls the
// crane truck's engine pitch toward 1.89 and shows the part's pose on the crane panel (0 in
// the stowed pose, which the hook's stow interlock needs).

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"

namespace og {

/// One boom length's row of the load chart: rated loads by radius, on outriggers (beams out, all
/// four jacks down) and on tyres. A boom up to `boomLength` uses the row; between two radii the
/// larger one's rating holds, and beyond the last radius nothing may be lifted.
struct LoadChartRow {
  float boomLength = 0.f;          ///< m
  std::vector<float> radius;       ///< m, ascending
  std::vector<float> outriggers;   ///< kg at each radius
  std::vector<float> tyres;        ///< kg at each radius
  template <class V>
  static void fields(V& v) {
    v("boomLength", &LoadChartRow::boomLength);
    v("radius", &LoadChartRow::radius);
    v("outriggers", &LoadChartRow::outriggers);
    v("tyres", &LoadChartRow::tyres);
  }
};

/// What the load moment limiter reads and works out, every frame.
struct LoadMoment {
  float radius = 0.f;      ///< slew axis to boom tip, across the ground, m
  float boomLength = 0.f;  ///< boom foot to tip, m
  bool outriggers = false; ///< beams out and all four jacks down
  float load = 0.f;        ///< on the hook, hook block included, kg
  float rated = 0.f;       ///< what the chart allows here, kg
  float percent = 0.f;     ///< load over rated; 0 with nothing on the rope
};

class KeyController;
class ONOFFTruckCrane;
class InfoPanelCrane;
class CarControllerCrane;
class HookCrane;
class RigidBody;
class LineStrip;
class Collider;
class SoundEmitter;
class SixDofJoint;

class CraneController : public Component {
 public:
  Ref<KeyController> keyControllerScript;        ///< key bindings
  Ref<ONOFFTruckCrane> oNOFFTruckCraneScripr;    ///< receives the hook's kinematic state
  Ref<InfoPanelCrane> InfoPanelCraneScript;      ///< panel every motion updates
  Ref<CarControllerCrane> carControllerCraneScript;  ///< owner of the engine sound

  // Rotation Crane
  Ref<SceneObject> rotationCrane;  ///< slewing superstructure
  float speedRotationCrane = 0.f;  ///< degrees per second
  float panelRotation = 0.f;       ///< net slew time, seconds
  // Arrow Crane UP DOWN
  Ref<SceneObject> arrow0;         ///< luffing boom (local x angle only)
  float minValueArrow0 = 0.f;      ///< lowest local x angle, degrees in [0, 360)
  float maxValueArrow0 = 0.f;      ///< highest local x angle
  float speedArrow0 = 0.f;         ///< degrees per second
 private:
  Vec3 myRotationArrow0{0.f};      // boom's local Euler angles, captured at start
 public:
  Ref<SceneObject> pisA;           ///< cylinder half at the carrier (may be empty)
  Ref<SceneObject> pisB;           ///< cylinder half at the boom (may be empty)
  // Arrow Forward
  std::vector<Ref<SceneObject>> arrowFor;  ///< telescope sections; the first four move
  Vec3 forArrow_0{0.f}, backArrow_0{0.f};
  Vec3 forArrow_1{0.f}, backArrow_1{0.f};
  Vec3 forArrow_2{0.f}, backArrow_2{0.f};
  Vec3 forArrow_3{0.f}, backArrow_3{0.f};
  float speedArrowFor = 0.f;       ///< section travel, units per second
 private:
  bool arrowFor_Bool = true;       // telescope latch: true = forward ends
 public:
  // Hook Crane
  bool onHook_Bool = true;               ///< hook stowed
  Ref<RigidBody> arrowToHook;            ///< boom-tip body the released hook hangs from
  /// The body that feels the rope: what the hook pulls on the boom tip, it pulls on this body at
  /// the tip, so the load's weight and swing reach the carrier. Empty: nothing feels it.
  Ref<RigidBody> ropeCarrier;
  Ref<SceneObject> dopCable;             ///< cable shown only while stowed
  Ref<SceneObject> hook;                 ///< hook object (body, HookCrane, joint when released)
  Ref<SceneObject> onHookPoint;          ///< stow pose
  float limitHook = 0.f;                 ///< rope length
 private:
  bool stopHook = true;                  // limitHook >= 0, recomputed every frame
 public:
  float speedHoock = 0.f;                ///< winch speed, length per second
  Ref<HookCrane> hookCraneScript;        ///< the hook's HookCrane
 private:
  bool startArrow_Bool = false;          // hook released; gates the crane keys
 public:
  // RackFL .. RackBR, SupportFL .. SupportBR
  Ref<SceneObject> rackFL; Vec3 uPRackFL{0.f}; Vec3 downRackFL{0.f};
 private: bool rackFL_Bool = true;
 public:
  Ref<SceneObject> rackFR; Vec3 uPRackFR{0.f}; Vec3 downRackFR{0.f};
 private: bool rackFR_Bool = true;
 public:
  Ref<SceneObject> rackBL; Vec3 uPRackBL{0.f}; Vec3 downRackBL{0.f};
 private: bool rackBL_Bool = true;
 public:
  Ref<SceneObject> rackBR; Vec3 uPRackBR{0.f}; Vec3 downRackBR{0.f};
 private: bool rackBR_Bool = true;
 public:
  Ref<SceneObject> supportFL; Vec3 forSupportFL{0.f}; Vec3 backSupportFL{0.f};
 private: bool supportFL_Bool = true;
 public:
  Ref<SceneObject> supportFR; Vec3 forSupportFR{0.f}; Vec3 backSupportFR{0.f};
 private: bool supportFR_Bool = true;
 public:
  Ref<SceneObject> supportBL; Vec3 forSupportBL{0.f}; Vec3 backSupportBL{0.f};
 private: bool supportBL_Bool = true;
 public:
  Ref<SceneObject> supportBR; Vec3 forSupportBR{0.f}; Vec3 backSupportBR{0.f};
 private: bool supportBR_Bool = true;
 public:
  /// The pads' colliders, FL FR BL BR: they stand on the ground only once their jack is lowered,
  /// so a stowed pad never catches a barrier or a parking trigger.
  std::vector<Ref<Collider>> pads;
  // Load moment limiter (off without a chart).
  std::vector<LoadChartRow> loadChart;
  float rearSectorDegrees = 0.f;   ///< half-width of the sector over the rear the chart rates higher
  float rearSectorFactor = 1.f;    ///< rating there, as a share of the all-round rating
  float limiterWarnPercent = 90.f; ///< the alarm sounds from here
  Ref<SoundEmitter> limiterAlarm;  ///< looped while warning
  /// What the hydraulic drives hold against a load caught on something: the slew's torque, N m,
  /// and the pull across the ground at the boom tip that luffing and telescoping give, N. A
  /// motion the rope holds back harder stalls ("Load caught"); 0 leaves it unlimited.
  float slewTorque = 0.f;
  float boomDragPull = 0.f;
  float speedRack = 0.f;           ///< rack travel, units per second
  float speedSupport = 0.f;        ///< support travel, units per second
  bool onOffCrane_Bool = false;    ///< crane work mode; written by the power panel
  /// Seconds a held motion takes to reach full speed, and to stop once let go; 0 moves a whole
  /// step from the first held frame and stops dead.
  float rampTime = 0.f;
  // Cable
  Ref<LineStrip> cableArrow1;
  Ref<LineStrip> cableHook1, cableHook2, cableHook3, cableHook4;
  Ref<SceneObject> pointCable_1A, pointCable_2A;
  Ref<SceneObject> pointHook1A, pointHook2A, pointHook1B, pointHook2B;
  Ref<SceneObject> pointHook1C, pointHook2C, pointHook1D, pointHook2D;

  // Motion steps (one step of the frame time each).
  void kabinsagcalistir();   ///< positive slew with panel
  void kabinsolcalistir();   ///< negative slew with panel
  void Arron0UP();           ///< bare boom step up
  void Arron0DOWN();         ///< bare boom step down
  void kolsistemkaldir();    ///< boom up with sound and panel
  void kolsistemindir();     ///< boom down with sound and panel
  void ArrowFor();           ///< bare telescope step in the latched direction
  void kolsistemuzat();      ///< telescope out with sound and panel
  void kolsistemkisalt();    ///< telescope in with sound and panel
  void SoundPitchCraneON();  ///< one pull of the engine pitch toward 1.89

  // Button pairs: down sets a held flag, up clears it.
  void kolukaldir();        void kolkaldirdur();
  void koluindir();         void kolindirdur();
  void kabinsagac();        void kabinsagacdur();
  void kabinsolac();        void kabinsolacdur();
  void koluzatac();         void koluzaltdur();
  void kolkisaltac();       void kolkisaltdur();
  void halatindirac();      void halatindiracdur();
  void halatkaldirac();     void halatkaldiracdur();
  void ayakgenisac();       void ayakgenisacdur();
  void ayakdaraltkapat();   void ayakdaraltkapatdur();
  void ayaklariactir();     void ayaklaractirdur();
  void ayaklarikapattir();  void ayaklarkapattirdur();

  // Outriggers.
  void RackFL();  void RackFR();  void RackBL();  void RackBR();            ///< one rack step, by flag
  void SupportFL(); void SupportFR(); void SupportBL(); void SupportBR();   ///< one support step, by flag
  void ayaksistemac();        ///< all racks toward up (pulls pitch four times)
  void ayaksistemkapat();     ///< all racks toward down (pulls pitch four times)
  void ayaksistemgenislet();  ///< all supports toward forward (no pitch)
  void ayaksistemdaralt();    ///< all supports toward back (no pitch)

  // Hook, winch and cables.
  void OnOffHook();           ///< release if stowed by flag, else stow
  void hokac();               ///< release procedure only
  void hokkapat();            ///< stow procedure only
  void halatsistemindir();    ///< longer rope
  void halatsistemkaldir();   ///< shorter rope
  void CheckIsKin();          ///< hook body kinematic -> power panel
  void ArrowCableLine();
  void HookCableLine1();
  void HookCableLine2();
  void HookCableLine3();
  void HookCableLine4();

  void start() override;
  void update() override;
  void fixedUpdate() override;
  void lateUpdate() override;
  void onDisable() override;

  // Read-outs of the private state, for the power panel's tests and the help overlay.
  bool hookReleased() const { return startArrow_Bool; }
  bool telescopeForward() const { return arrowFor_Bool; }
  bool ropeGuard() const { return stopHook; }
  Vec3 boomAngles() const { return myRotationArrow0; }
  bool rackFlag(int corner) const;
  bool supportFlag(int corner) const;
  /// The rope's pull on the boom tip in the last physics step, world newtons.
  Vec3 ropePull() const;
  /// The limiter's reading of this frame.
  const LoadMoment& loadMoment() const { return moment_; }
  /// Works the reading out again from the crane's pose and its hook (each frame does).
  void measureLoadMoment();
  /// The chart's rating for a radius, boom length and support; the sector is the slew's.
  float ratedLoad(float radius, float boomLength, bool outriggers, float slewDeg) const;
  /// The outriggers are set: beams fully out, all four jacks fully down.
  bool onOutriggers() const;
  /// Any jack lowered from its stowed end: the carrier may be standing on it.
  bool onJacks() const;
  /// The lowered jacks' pads all stand on the ground and hold the carrier where it is.
  bool padsGrip() const;

 private:
  struct Corner {
    Ref<SceneObject>* node;
    Vec3* a;      // up (rack) or forward (support)
    Vec3* b;      // down (rack) or back (support)
    bool* flag;
  };
  Corner rack(int i);
  Corner support(int i);
  void rackStep(int i);
  void supportStep(int i);
  void slew(float sign);
  void boomStep(float sign);
  void telescopeWithPanel(bool forward);
  void boomWithPanel(bool up);
  void winch(float sign);
  void keepStowedHookOnBoom();  // a stowed hook takes its stow pose on the boom
  float slewDegrees() const;     // slew from the start pose, (-180, 180], clockwise positive
  float boomFraction() const;    // 0 boom down .. 1 boom at its top
  float telescopeFraction() const;  // 0 all sections in .. 1 all out
  void showSlew();
  void showBoom();
  void showTelescope();
  void releaseProcedure();
  void stowProcedure();
  void keys(bool motions);
  bool jackLowered(int corner) const;
  bool ropeTaut() const;
  /// The rope on the hook (its joint), or nullptr while stowed.
  SixDofJoint* hookRope() const;
  bool ropeEnds(Vec3& top, Vec3& end) const;  // boom-tip and hook ends of the rope; false while stowed
  Vec3 ropeHold() const;  // the hanging weight's pull on the tip along the rope as it leans now
  // At the limit, a motion that raises the moment is refused with a message.
  bool limitRefuses(const char* motion);
  bool slewRefused(float sign);
  // A hooked load is caught and the rope holds the tip back, along `move`, past what the drive
  // gives: the motion stalls with a message.
  bool caughtRefuses(const char* motion, Vec3 move, float limit);
  bool slewCaught(float sign);
  bool loadCaught() const;
  Vec3 tipOutward() const;  // across the ground, slew axis to boom tip, unit (0 on the axis)
  void showLoadMoment();
  void armPads();
  void gripPads();
  void releaseGrip();
  void rampedMotions();
  float dt() const;

  bool kolindir = false;
  bool kolkaldir = false;
  bool kabinsag = false;
  bool kabinsol = false;
  bool halatindir = false;
  bool halatkaldir = false;
  bool koluzat = false;
  bool kolkisalt = false;
  bool ayaklarac = false;
  bool ayaklarkapat = false;
  bool ayakgenislet = false;
  bool ayakdaralt = false;

  // Hydraulic ramps: where each held motion stands between full reverse (-1) and full speed (1).
  enum Axis { kSlewAxis, kBoomAxis, kTelescopeAxis, kWinchAxis, kLegsAxis, kJacksAxis, kAxisCount };
  float level_[kAxisCount] = {};
  bool byButton_[kAxisCount] = {};  // the motion was last driven by an on-screen button
  float stepScale_ = 1.f;  // fraction of a full step the current motion takes

  mutable Ref<SixDofJoint> rope_;  // the hook's joint as last found: it is asked for many times a frame
  Vec3 pull_{0.f};  // the rope's pull the carrier feels, smoothed
  Vec3 pulled_{0.f};  // the pull last put on the carrier
  Ref<SixDofJoint> padGrip_;  // on the carrier's body while its pads hold it
  unsigned gripMask_ = 0;     // the pads holding, one bit per corner
  bool padDown_[4] = {};      // the pad touched the ground and has not risen off it since
  float padGround_[4] = {};   // height of the pad's foot when it last touched, m
  Vec3 gripCom_{0.f};         // the body's centre of mass when the hold was made
  LoadMoment moment_;
  bool warning_ = false;

  Quat slewHome_ = identityQuat();      // turntable's local rotation at start: slewed home
  int64_t lastRefusedWinchFrame_ = -2;  // one log line per stretch of frames with refused winch steps
  int64_t lastCaughtFrame_ = -2;        // the same for motions stalled by a caught load
};

}  // namespace og
