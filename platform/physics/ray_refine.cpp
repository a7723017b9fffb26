#include "platform/physics/ray_refine.h"

#include <cmath>

namespace og {

void refineBoxHit(const btCollisionObject& obj, int childIndex, const btVector3& from, const btVector3& to,
                  btScalar& fraction, btVector3& normal) {
  const btCollisionShape* shape = obj.getCollisionShape();
  btTransform tf = obj.getWorldTransform();
  if (shape->isCompound()) {
    auto* compound = static_cast<const btCompoundShape*>(shape);
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return;
    tf = tf * compound->getChildTransform(childIndex);
    shape = compound->getChildShape(childIndex);
  }
  if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return;
  btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
  btTransform inv = tf.inverse();
  btVector3 a = inv * from, d = inv * to - a;
  // Slab test: the entry point is the last of the three entering planes.
  btScalar tEnter = -1e30f, tExit = 1e30f;
  int axis = -1;
  btScalar sign = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      if (a[i] < -half[i] || a[i] > half[i]) return;
      continue;
    }
    btScalar t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
    btScalar s = -1;
    if (t0 > t1) {
      std::swap(t0, t1);
      s = 1;
    }
    if (t0 > tEnter) {
      tEnter = t0;
      axis = i;
      sign = s;
    }
    tExit = std::min(tExit, t1);
  }
  if (axis < 0 || tEnter > tExit || tEnter < 0.f || tEnter > 1.f) return;
  btVector3 n(0, 0, 0);
  n[axis] = sign;
  fraction = tEnter;
  normal = tf.getBasis() * n;
}

}  // namespace og
