/*
 * Stores each pose as local values and derives the world pose on demand. Setters for world values
 * convert through the parent and end in the local ones, which mark the subtree dirty. The next
 * world read climbs through dirty ancestors and refills the caches on the way back. This relies on
 * a dirty node never having a clean descendant, so any new code that changes a local value or
 * parent link must call markDirty.
 */
#include "platform/core/node.h"

#include <algorithm>
#include <cassert>

#include "platform/core/scene_object.h"

namespace og {

void Node::markDirty() {
  // Versions rise down the whole subtree so observers (physics bodies) see every move.
  ++version_;
  dirty_ = true;
  // Does not stop at children that are already dirty, since their versions must still rise.
  for (Node* c : children_) c->markDirty();
}

void Node::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  markDirty();
}

void Node::setLocalRotation(Quat q) {
  localRotation_ = glm::normalize(q);
  markDirty();
}

void Node::setLocalScale(Vec3 s) {
  localScale_ = s;
  markDirty();
}

const Mat4& Node::localToWorld() const {
  if (dirty_) {
    Mat4 local = glm::translate(Mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.f), localScale_);
    if (parent_) {
      world_ = parent_->localToWorld() * local;
      // Rotation is cached apart from the matrix, whose columns also contain scale.
      worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    } else {
      world_ = local;
      worldRotation_ = localRotation_;
    }
    dirty_ = false;
  }
  return world_;
}

Vec3 Node::position() const { return Vec3(localToWorld()[3]); }

Quat Node::rotation() const {
  // Called for its side effect: it refreshes worldRotation_ together with the matrix.
  localToWorld();
  return worldRotation_;
}

Vec3 Node::lossyScale() const {
  // Column lengths carry no sign, so a root scaled by -2 along x reads 2 there.
  const Mat4& m = localToWorld();
  return {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
}

void Node::setPosition(Vec3 p) {
  // The full inverse undoes the parent's scale too: under an unrotated parent at x = 10 with scale
  // 2, world x = 14 becomes local 2.
  if (parent_) p = parent_->inverseTransformPoint(p);
  setLocalPosition(p);
}

void Node::setRotation(Quat q) {
  if (parent_) q = glm::inverse(parent_->rotation()) * q;
  setLocalRotation(q);
}

void Node::setPositionAndRotation(Vec3 p, Quat q) {
  if (parent_) {
    p = parent_->inverseTransformPoint(p);
    q = glm::inverse(parent_->rotation()) * q;
  }
  // Writes both fields directly so the subtree is walked once and versions rise by one, not two.
  localPosition_ = p;
  localRotation_ = glm::normalize(q);
  markDirty();
}

void Node::translate(Vec3 delta, Space space) {
  if (space == Space::Self) delta = transformDirection(delta);
  setPosition(position() + delta);
}

void Node::rotate(Vec3 e, Space space) {
  Quat r = Euler(e);
  // The right-hand factor applies first, so r on the right turns about the node's own axes and r
  // on the left about the world's.
  if (space == Space::Self)
    setLocalRotation(localRotation_ * r);
  else
    setRotation(r * rotation());
}

void Node::lookAt(Vec3 target, Vec3 worldUp) {
  Vec3 d = target - position();
  // LookRotation would give identity for a zero direction; returning keeps the present rotation.
  if (glm::length(d) < 1e-9f) return;
  setRotation(LookRotation(d, worldUp));
}

Node* Node::child(int i) const {
  if (i < 0 || i >= childCount()) return nullptr;
  return children_[static_cast<size_t>(i)];
}

Node* Node::find(std::string_view path) const {
  const Node* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty names are skipped, so "arm//hook" equals "arm/hook". Among siblings of equal name only
    // the first is searched, without backtracking.
    if (name.empty()) continue;
    const Node* next = nullptr;
    for (Node* c : at->children_)
      if (c->owner_.name() == name) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  return at == this ? nullptr : const_cast<Node*>(at);
}

bool Node::isChildOf(const Node& ancestor) const {
  // Starts at the node itself, so a node counts as its own child; setParent relies on this to
  // refuse itself.
  for (const Node* p = this; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

Node& Node::root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return *n;
}

int Node::siblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Node::detachFromParent() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  parent_ = nullptr;
}

bool Node::setParent(Node* parent, bool keepWorldPose) {
  if (parent == parent_) return true;
  // A cycle would make markDirty and the world pose lookup recurse without end.
  if (parent && parent->isChildOf(*this)) return false;
  Vec3 wp{};
  Quat wr{};
  Vec3 ws{};
  // Must be read while the old parent is still linked, because the local values only have meaning
  // under it.
  if (keepWorldPose) {
    wp = position();
    wr = rotation();
    ws = lossyScale();
  }
  bool wasRoot = parent_ == nullptr;
  detachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPose) {
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.f);
    localPosition_ = parent_ ? parent_->inverseTransformPoint(wp) : wp;
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * wr) : wr;
    // World scale 6 under a parent of scale 2 becomes local 3; the floor avoids dividing by a zero
    // scale.
    localScale_ = ws / glm::max(ps, Vec3(1e-9f));
  }
  markDirty();
  owner_.hierarchyChanged(wasRoot);
  return true;
}

}  // namespace og
