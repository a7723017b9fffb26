#pragma once
// Collision shapes. A collider joins the nearest body on its object or above it; without one it
// is static and follows its node. A trigger never pushes anything: it only reports what enters,
// stays and leaves. Sizes are in the node's local units and scale with it.
//
// Once enabled, a collider's fields are written through its setters: the world looks again at a
// static collider (no body above it) only when a setter marked it or its node moved, so a field
// written directly reaches Bullet only on a collider that is part of a body.

#include <array>
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/result.h"

class btCollisionShape;
class btCollisionObject;

namespace og {

class PhysicsWorld;
class RigidBody;

class Collider : public Component {
 public:
  /// Centre of the shape in the node's local coordinates.
  Vec3 center{0.f};
  bool isTrigger = false;

  Collider();
  ~Collider() override;

  void setCenter(Vec3 c) {
    center = c;
    fieldsChanged();
  }
  void setTrigger(bool trigger) {
    isTrigger = trigger;
    fieldsChanged();
  }

  /// The body this collider is part of (also for a trigger moving with one), or nullptr.
  RigidBody* attachedRigidbody() const { return owner_; }
  /// The world this collider is registered with, or nullptr.
  PhysicsWorld* world() const { return world_; }

  void onEnable() override;
  void onDisable() override;

  /// Shape parameters, compared at a sync to notice run-time changes.
  using ShapeKey = std::array<float, 4>;
  virtual ShapeKey shapeKey() const = 0;
  /// Builds the Bullet shape at the given world scale; an error when the sizes are unusable.
  virtual Result<std::unique_ptr<btCollisionShape>> makeShape(Vec3 scale) const = 0;
  /// Only static: never part of a moving compound.
  virtual bool staticOnly() const { return false; }
  /// Moves itself (the character mover): a kinematic object of its own.
  virtual bool selfMoving() const { return false; }

 protected:
  /// Called by the setters: the world compares the fields again at its next sync.
  void fieldsChanged() { fieldsDirty_ = true; }

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  RigidBody* owner_ = nullptr;     // body whose compound (or trigger set) holds this
  bool inCompound_ = false;        // part of owner_'s shape
  int childIndex_ = -1;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // standalone: static, trigger or self-moving
  bool objectInWorld_ = false;
  bool fieldsDirty_ = true;  // a setter wrote since the last sync (and before the first)
  bool triggerAwake_ = false;  // carried by a body and moved since the last step
  ShapeKey key_{};
  Vec3 keyScale_{0.f};
  Vec3 keyCenter_{0.f};
  bool keyTrigger_ = false;
  bool refusedLogged_ = false;
  bool centerRefused_ = false;
  uint64_t nodeVersion_ = 0;
  uint64_t shapeVersion_ = 0;  // node version the scale was last read at
  Vec3 scale_{1.f};
};

/// A box of `size` centred on `center`.
class BoxCollider : public Collider {
 public:
  Vec3 size{1.f};
  void setSize(Vec3 s) {
    size = s;
    fieldsChanged();
  }
  ShapeKey shapeKey() const override { return {size.x, size.y, size.z, 0.f}; }
  Result<std::unique_ptr<btCollisionShape>> makeShape(Vec3 scale) const override;
};

/// A sphere; its radius scales with the largest axis of the node's scale.
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  void setRadius(float r) {
    radius = r;
    fieldsChanged();
  }
  ShapeKey shapeKey() const override { return {radius, 0.f, 0.f, 0.f}; }
  Result<std::unique_ptr<btCollisionShape>> makeShape(Vec3 scale) const override;
};

/// A capsule `height` tall overall (caps included) along local axis `direction` (0 x, 1 y, 2 z).
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.f;
  int direction = 1;
  void setRadius(float r) {
    radius = r;
    fieldsChanged();
  }
  void setHeight(float h) {
    height = h;
    fieldsChanged();
  }
  void setDirection(int axis) {
    direction = axis;
    fieldsChanged();
  }
  ShapeKey shapeKey() const override { return {radius, height, float(direction), 0.f}; }
  Result<std::unique_ptr<btCollisionShape>> makeShape(Vec3 scale) const override;
};

}  // namespace og
