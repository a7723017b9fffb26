/*
 * Casts rays so that boxes are hit exactly. rayTestClosest lets the broadphase offer objects one
 * by one to a BoxFirstRay, which tries the slab test on plain boxes and passes what that does not
 * settle to Bullet's own cast. refineBoxHit instead corrects a hit already found, which also
 * reaches boxes inside compounds. Both rest on slabHit, which writes its outputs only on success.
 */
#include "platform/physics/ray_refine.h"

#include <cmath>

namespace og {

namespace {

// Slab test of the ray against a box at `tf`: true when the ray enters it from outside within
// its length, with the entry fraction and the entering face's world normal.
bool slabHit(const btBoxShape& box, const btTransform& tf, const btVector3& from, const btVector3& to,
             btScalar& fraction, btVector3& normal) {
  btVector3 half = box.getHalfExtentsWithMargin();
  btTransform inv = tf.inverse();
  // d keeps the ray's full length, so every t below is already a fraction between from (0) and to
  // (1).
  btVector3 a = inv * from, d = inv * to - a;
  // The entry point is the last of the three entering planes.
  btScalar tEnter = -1e30f, tExit = 1e30f;
  int axis = -1;
  btScalar sign = 0;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: dividing by d would blow up. Outside them the ray can never
    // enter; between them they set no limit.
    if (std::fabs(d[i]) < 1e-12f) {
      if (a[i] < -half[i] || a[i] > half[i]) return false;
      continue;
    }
    btScalar t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
    btScalar s = -1;
    // With half 1, a 5 and d -10, t0 is 0.6 and t1 is 0.4. Swapped, the ray enters at 0.4 through
    // the positive face, so the sign is 1.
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
  // Negative tEnter means the ray starts inside the box or past it; above 1 the box lies beyond
  // its end.
  if (axis < 0 || tEnter > tExit || tEnter < 0.f || tEnter > 1.f) return false;
  btVector3 n(0, 0, 0);
  n[axis] = sign;
  fraction = tEnter;
  normal = tf.getBasis() * n;
  return true;
}

// Bullet's own per-object ray callback, with plain boxes answered by the slab test.
struct BoxFirstRay : btBroadphaseRayCallback {
  // from and to must differ, because the direction is normalized.
  BoxFirstRay(const btVector3& from, const btVector3& to, btCollisionWorld::ClosestRayResultCallback& result)
      : from_(from), to_(to), result_(result) {
    fromTf_.setIdentity();
    fromTf_.setOrigin(from);
    toTf_.setIdentity();
    toTf_.setOrigin(to);
    btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.f;
    }
    m_lambda_max = dir.dot(to - from);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    if (result_.m_closestHitFraction == btScalar(0)) return false;  // nothing can be closer
    auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!result_.needsCollision(obj->getBroadphaseHandle())) return true;
    const btCollisionShape* shape = obj->getCollisionShape();
    btScalar fraction;
    btVector3 normal;
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE &&
        slabHit(*static_cast<const btBoxShape*>(shape), obj->getWorldTransform(), from_, to_, fraction, normal)) {
      // ClosestRayResultCallback takes whatever it is given as the new closest hit, so farther
      // ones are held back here.
      if (fraction < result_.m_closestHitFraction) {
        btCollisionWorld::LocalRayResult hit(obj, nullptr, normal, fraction);
        result_.addSingleResult(hit, true);
      }
      return true;
    }
    btCollisionWorld::rayTestSingle(fromTf_, toTf_, obj, shape, obj->getWorldTransform(), result_);
    return true;
  }
  btVector3 from_, to_;
  btTransform fromTf_, toTf_;
  btCollisionWorld::ClosestRayResultCallback& result_;
};

}  // namespace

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
  // A miss is ignored on purpose: fraction and normal then keep Bullet's values.
  slabHit(*static_cast<const btBoxShape*>(shape), tf, from, to, fraction, normal);
}

void rayTestClosest(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                    btCollisionWorld::ClosestRayResultCallback& result) {
  BoxFirstRay ray(from, to, result);
  world.getBroadphase()->rayTest(from, to, ray);
}

}  // namespace og
