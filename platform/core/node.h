#pragma once
// A scene object's place in the hierarchy: local pose, parent, children, and world pose derived
// from them. World values are cached and recomputed only after a change above or at this node.

#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace og {

class SceneObject;

enum class Space { Self, World };

class Node {
 public:
  explicit Node(SceneObject& owner) : owner_(owner) {}
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  SceneObject& object() const { return owner_; }

  // Local pose, relative to the parent.
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p);
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q);
  /// Local Euler angles in degrees, each in [0, 360).
  Vec3 localEulerAngles() const { return EulerAngles(localRotation_); }
  void setLocalEulerAngles(Vec3 e) { setLocalRotation(Euler(e)); }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);

  // World pose.
  Vec3 position() const;
  void setPosition(Vec3 p);
  Quat rotation() const;
  void setRotation(Quat q);
  Vec3 eulerAngles() const { return EulerAngles(rotation()); }
  void setEulerAngles(Vec3 e) { setRotation(Euler(e)); }
  /// Scale of the node in world space, ignoring shear.
  Vec3 lossyScale() const;
  void setPositionAndRotation(Vec3 p, Quat q);

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }

  const Mat4& localToWorld() const;
  Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
  Vec3 transformPoint(Vec3 local) const { return Vec3(localToWorld() * Vec4(local, 1.f)); }
  Vec3 inverseTransformPoint(Vec3 world) const { return Vec3(worldToLocal() * Vec4(world, 1.f)); }
  /// Rotates a direction into world space (no scale).
  Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
  Vec3 inverseTransformDirection(Vec3 d) const { return glm::inverse(rotation()) * d; }
  /// Rotates and scales a vector into world space.
  Vec3 transformVector(Vec3 v) const { return Vec3(localToWorld() * Vec4(v, 0.f)); }

  /// Moves by `delta`, given in this node's axes (Self) or in world axes.
  void translate(Vec3 delta, Space space = Space::Self);
  /// Turns by Euler angles about this node's axes (Self) or the world axes.
  void rotate(Vec3 eulerDegrees, Space space = Space::Self);
  /// Turns so that +z points at `target` with +y toward `worldUp`.
  void lookAt(Vec3 target, Vec3 worldUp = kUp);

  // Hierarchy.
  Node* parent() const { return parent_; }
  /// Re-parents; with keepWorldPose the world pose is unchanged, else the local pose is.
  /// Refuses (and returns false) a parent that is this node or one of its descendants.
  bool setParent(Node* parent, bool keepWorldPose = true);
  const std::vector<Node*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Node* child(int i) const;
  /// Child by name, or by a path of names separated by '/'; nullptr when there is none.
  Node* find(std::string_view path) const;
  bool isChildOf(const Node& ancestor) const;
  Node& root();
  int siblingIndex() const;

  /// Rises every time this node's world pose may have changed.
  uint64_t version() const { return version_; }

 private:
  friend class SceneObject;
  friend class Scene;
  void markDirty();
  void detachFromParent();

  SceneObject& owner_;
  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  Vec3 localPosition_{0.f};
  Quat localRotation_ = identityQuat();
  Vec3 localScale_{1.f};
  mutable Mat4 world_{1.f};
  mutable Quat worldRotation_ = identityQuat();
  mutable bool dirty_ = true;
  uint64_t version_ = 1;
};

}  // namespace og
