#pragma once
// A physics wheel on a child node of a vehicle body: a ray cast suspension with spring and
// damper, a spinning wheel driven by motor and brake torque, and a tyre whose grip follows two
// friction curves. All wheels of one body are solved together after each physics step.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace og {

class Collider;
class PhysicsWorld;
class RigidBody;

/// Grip against slip: rises from 0 to (extremumSlip, extremumValue), falls to
/// (asymptoteSlip, asymptoteValue) and stays there; everything times `stiffness`.
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;
  float extremumValue = 1.f;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1.f;
  /// Grip coefficient (force per unit of load) at a slip of either sign.
  float evaluate(float slip) const;
  template <class V>
  static void fields(V& v) {
    v("extremumSlip", &WheelFrictionCurve::extremumSlip);
    v("extremumValue", &WheelFrictionCurve::extremumValue);
    v("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip);
    v("asymptoteValue", &WheelFrictionCurve::asymptoteValue);
    v("stiffness", &WheelFrictionCurve::stiffness);
  }
};

/// The ground contact of a wheel.
struct WheelHit {
  Vec3 point{0.f};
  Vec3 normal{0.f};
  /// Forward direction of the tyre in the ground plane.
  Vec3 forwardDir{0.f};
  /// Sideways direction of the tyre in the ground plane.
  Vec3 sidewaysDir{0.f};
  /// Suspension force pushing the body up, newtons.
  float force = 0.f;
  /// (ω·r − v_long) / |v_long|, the denominator held at 1 m/s or more.
  float forwardSlip = 0.f;
  /// atan(v_lat / |v_long|) in radians, the denominator held at 1 m/s or more.
  float sidewaysSlip = 0.f;
  Collider* collider = nullptr;
};

class PhysicsWheel : public Component {
 public:
  /// Top of the suspension travel (fully compressed) in the node's local coordinates.
  Vec3 center{0.f};
  float radius = 0.5f;
  /// Travel downward from `center` to full extension, metres.
  float suspensionDistance = 0.3f;
  /// Newtons per metre of compression past the target.
  float spring = 35000.f;
  /// Newton-seconds per metre.
  float damper = 4500.f;
  /// Rest point within the travel: 0 fully extended, 1 fully compressed.
  float targetPosition = 0.5f;
  /// Kilograms; sets the wheel's spin inertia (a disc).
  float mass = 20.f;
  WheelFrictionCurve forwardFriction{0.4f, 1.f, 0.8f, 0.5f, 1.f};
  WheelFrictionCurve sidewaysFriction{0.2f, 1.f, 0.5f, 0.75f, 1.f};
  /// Degrees about the node's up axis; positive turns toward +x.
  float steerAngle = 0.f;
  /// Newton-metres; positive drives forward.
  float motorTorque = 0.f;
  /// Newton-metres, always braking whatever its sign.
  float brakeTorque = 0.f;

  ~PhysicsWheel() override;

  /// Revolutions per minute, positive rolling forward.
  float rpm() const { return omega_ * 9.549296586f; }
  bool isGrounded() const { return grounded_; }
  /// Fills `hit` and returns true while the wheel touches the ground.
  bool getGroundHit(WheelHit& hit) const;
  /// World pose of the wheel: centre on its suspension, turned by steer and spin.
  void getWorldPose(Vec3& position, Quat& rotation) const;
  /// The body this wheel is mounted on, or nullptr.
  RigidBody* attachedRigidbody() const { return body_; }
  /// Current compression, metres (0 fully extended).
  float compression() const { return compression_; }

  void onEnable() override;
  void onDisable() override;

 private:
  /// Puts back the last usable value of any setting that is not a number the solver can take,
  /// with one log line until the settings are usable again.
  void keepUsableSettings();
  struct Settings {
    Vec3 center{0.f};
    float radius, suspensionDistance, spring, damper, targetPosition, mass;
    WheelFrictionCurve forwardFriction, sidewaysFriction;
    float steerAngle, motorTorque, brakeTorque;
  };
  Settings settings() const;
  Settings good_ = settings();
  bool settingsRefused_ = false;
  friend class WheelSolver;
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  RigidBody* body_ = nullptr;
  // Mounting in the body's centre-of-mass frame, refreshed every step from the nodes.
  Vec3 mountPoint_{0.f};
  Quat mountRotation_ = identityQuat();
  float omega_ = 0.f;        // spin, radians per second
  float spinAngle_ = 0.f;    // degrees
  float compression_ = 0.f;
  bool grounded_ = false;
  WheelHit hit_;
  Vec3 worldCenter_{0.f};
  Quat worldRotation_ = identityQuat();
  float steerKey_ = 0.f;              // steer angle steerTurn_ was made for
  Quat steerTurn_ = identityQuat();   // turn about the mount's up axis by that angle
  bool badLogged_ = false;
};

}  // namespace og
