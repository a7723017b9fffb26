#include "platform/physics/contact_tracker.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_parts.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace og {

namespace {

constexpr size_t kNoPair = ~size_t(0);

uint64_t pairKey(const Collider* a, const Collider* b) {
  // Pointers of live components are unique; the order makes (a, b) and (b, a) one pair.
  auto x = reinterpret_cast<uintptr_t>(a), y = reinterpret_cast<uintptr_t>(b);
  if (x > y) std::swap(x, y);
  return (uint64_t(x) * 0x9E3779B97F4A7C15ull) ^ uint64_t(y);
}

}  // namespace

bool ContactTracker::singleShape(const btCollisionObject* obj) {
  if (obj->getUserIndex() != kBodyObject) return true;
  auto* b = static_cast<const RigidBody*>(obj->getUserPointer());
  return b->directShape_ || b->colliders_.size() <= 1;
}

void ContactTracker::collect(btDispatcher& d) {
  for (Pair& p : pairs_) {
    p.seen = false;
    p.contacts.clear();
  }
  const int n = d.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold& m = *d.getManifoldByIndexInternal(i);
    if (m.getNumContacts() == 0) continue;
    bool trig = !m.getBody0()->hasContactResponse() || !m.getBody1()->hasContactResponse();
    if (restingPairSeen(m, size_t(i), trig)) continue;
    readManifold(m);
  }
  queueEvents();
}

bool ContactTracker::restingPairSeen(const btPersistentManifold& m, size_t slot, bool trig) {
  // Two resting single shapes already in contact: still touching is all there is to learn.
  const btCollisionObject* oa = m.getBody0();
  const btCollisionObject* ob = m.getBody1();
  if (oa->isActive() || ob->isActive()) return false;
  // The pair this manifold was found to be last time, while no pair moved. What a body stands
  // for changes only when it is rebuilt, which wakes it; a collider that leaves moves the pairs.
  size_t at;
  if (slot < resting_.size() && resting_[slot].manifold == &m && resting_[slot].a == oa && resting_[slot].b == ob) {
    at = resting_[slot].pair;
  } else {
    if (!singleShape(oa) || !singleShape(ob)) return false;
    Collider* ca = world_.colliderOf(oa, -1);
    Collider* cb = world_.colliderOf(ob, -1);
    auto it = ca && cb && ca != cb ? pairIndex_.find(pairKey(ca, cb)) : pairIndex_.end();
    if (it == pairIndex_.end()) return false;
    at = it->second;
    if (resting_.size() <= slot) resting_.resize(slot + 1);
    resting_[slot] = {&m, oa, ob, at};
  }
  if (pairs_[at].fresh) return false;
  Pair& pair = pairs_[at];
  float limit = trig ? 0.f : m.getContactBreakingThreshold();
  const int np = m.getNumContacts();
  for (int k = 0; k < np && !pair.seen; ++k)
    if (m.getContactPoint(k).getDistance() <= limit) pair.seen = pair.asleep = true;
  return true;
}

void ContactTracker::readManifold(const btPersistentManifold& m) {
  const btCollisionObject* oa = m.getBody0();
  const btCollisionObject* ob = m.getBody1();
  const bool trig = !oa->hasContactResponse() || !ob->hasContactResponse();
  const int np = m.getNumContacts();
  // Points of one manifold nearly always join the same two colliders: looked up once per run.
  Collider* lastA = nullptr;
  Collider* lastB = nullptr;
  size_t pairAt = kNoPair;
  // A single shape is one collider whatever the point's child index.
  Collider* onlyA = singleShape(oa) ? world_.colliderOf(oa, -1) : nullptr;
  Collider* onlyB = singleShape(ob) ? world_.colliderOf(ob, -1) : nullptr;
  for (int k = 0; k < np; ++k) {
    const btManifoldPoint& pt = m.getContactPoint(k);
    Collider* ca = onlyA ? onlyA : world_.colliderOf(oa, pt.m_index0);
    Collider* cb = onlyB ? onlyB : world_.colliderOf(ob, pt.m_index1);
    if (!ca || !cb || ca == cb) continue;
    // A body's trigger overlaps the body's own parts by design: that is not an arrival.
    if (ca->attachedRigidbody() && ca->attachedRigidbody() == cb->attachedRigidbody()) continue;
    if (ca != lastA || cb != lastB) {
      lastA = ca;
      lastB = cb;
      auto it = pairIndex_.find(pairKey(ca, cb));
      pairAt = it == pairIndex_.end() ? kNoPair : it->second;
    }
    Pair* pair = pairAt == kNoPair ? nullptr : &pairs_[pairAt];
    // A resting pair already seen this step reports nothing more: its points are not needed.
    if (pair && pair->seen && pair->asleep && !pair->fresh) continue;
    float dist = pt.getDistance();
    // Triggers report overlap; contacts start at touching and last while Bullet keeps the
    // point, so a resting body does not flicker in and out of contact.
    float limit = trig ? 0.f : (pair ? m.getContactBreakingThreshold() : 0.005f);
    if (dist > limit) continue;
    if (!pair) {
      pairAt = pairs_.size();
      pairIndex_[pairKey(ca, cb)] = pairAt;
      Pair fresh;
      fresh.a = Ref<Collider>(ca);
      fresh.b = Ref<Collider>(cb);
      fresh.trigger = trig;
      pairs_.push_back(std::move(fresh));
      pair = &pairs_.back();
    }
    bool flip = pair->a.get() != ca;
    if (!pair->seen) {
      pair->seen = true;
      pair->asleep = !oa->isActive() && !ob->isActive();
      // Velocities from before the step: the solver has already taken the impact out.
      auto vel = [](const btCollisionObject* o, Vec3 at) {
        if (o->getUserIndex() != kBodyObject) return Vec3(0.f);
        auto* rb = static_cast<const RigidBody*>(o->getUserPointer());
        return rb->stepStartVelocity_ + glm::cross(rb->stepStartSpin_, at - toVec3(rb->body_->getCenterOfMassPosition()));
      };
      Vec3 at = toVec3(pt.getPositionWorldOnB());
      Vec3 rel = vel(ob, at) - vel(oa, at);
      pair->relativeVelocity = flip ? -rel : rel;
    }
    if (!trig && pair->contacts.size() < 8) {
      Vec3 nrm = toVec3(pt.m_normalWorldOnB);
      pair->contacts.push_back({toVec3(pt.getPositionWorldOnB()), flip ? -nrm : nrm, dist});
    }
  }
}

void ContactTracker::queueEvents() {
  // Enter, stay and exit events in pair order; pairs not seen this step end.
  size_t keep = 0;
  bool moved = false;
  for (size_t i = 0; i < pairs_.size(); ++i) {
    Pair& p = pairs_[i];
    // Resting pairs first: a side that is gone leaves Bullet with its collider, so such a pair
    // is not seen next step and is dropped then.
    if (p.seen && p.asleep && !p.fresh) {
      if (keep != i) {
        pairs_[keep] = std::move(pairs_[i]);
        moved = true;
      }
      ++keep;
      continue;
    }
    if (!p.a || !p.b) continue;  // a side is gone: dropped quietly
    Event::Kind kind = p.seen ? (p.trigger ? (p.fresh ? Event::TriggerEnter : Event::TriggerStay)
                                           : (p.fresh ? Event::CollisionEnter : Event::CollisionStay))
                              : (p.trigger ? Event::TriggerExit : Event::CollisionExit);
    Event& e = events_.emplace_back();
    e.kind = kind;
    e.a = p.a;
    e.b = p.b;
    e.relativeVelocity = p.relativeVelocity;
    // An event nobody may take keeps its points in the pair (no copy, and the pair keeps its
    // capacity); they are fetched only if a notification adds a component before it is due.
    e.quiet = !anyHandler(kind, p.a.get(), p.b.get());
    if (p.seen && !e.quiet) e.contacts = std::move(p.contacts);
    if (p.seen) {
      p.fresh = false;
      if (keep != i) {
        pairs_[keep] = std::move(pairs_[i]);
        moved = true;
      }
      ++keep;
    }
  }
  queuedAt_ = world_.scene().structureVersion();
  if (moved) resting_.clear();
  if (keep == pairs_.size()) return;  // nothing ended: the index still holds
  pairs_.resize(keep);
  reindex();
}

bool ContactTracker::touching(const Collider& c) const {
  for (const Pair& p : pairs_)
    if (!p.trigger && (p.a.get() == &c || p.b.get() == &c)) return true;
  return false;
}

void ContactTracker::reindex() {
  pairIndex_.clear();
  resting_.clear();
  for (size_t i = 0; i < pairs_.size(); ++i) pairIndex_[pairKey(pairs_[i].a.get(), pairs_[i].b.get())] = i;
}

void ContactTracker::forget(Collider& c) {
  bool any = false;
  for (Pair& p : pairs_) {
    if (p.a.get() != &c && p.b.get() != &c) continue;
    Event e;
    e.kind = p.trigger ? Event::TriggerExit : Event::CollisionExit;
    e.a = p.a;
    e.b = p.b;
    events_.push_back(std::move(e));
    p.a.reset();  // dropped below
    any = true;
  }
  if (!any) return;
  std::erase_if(pairs_, [](const Pair& p) { return !p.a; });
  reindex();
}

void ContactTracker::deliver() {
  // Events raised while delivering (a collider disabled by a notification) wait for the next step.
  delivering_.swap(events_);
  for (Event& e : delivering_) {
    if (e.quiet) {
      // A component's handlers only ever turn out plain; only one added since can take it.
      if (world_.scene().structureVersion() == queuedAt_ || !anyHandler(e.kind, e.a.get(), e.b.get())) continue;
      if (e.kind == Event::CollisionEnter || e.kind == Event::CollisionStay)
        if (auto it = pairIndex_.find(pairKey(e.a.get(), e.b.get())); it != pairIndex_.end()) e.contacts = pairs_[it->second].contacts;
    }
    deliver(e);
  }
  delivering_.clear();
}

bool ContactTracker::anyHandler(int kind, const Collider* a, const Collider* b) {
  for (const Collider* c : {a, b}) {
    if (!c) return false;
    const SceneObject* targets[2] = {&c->object(), c->attachedRigidbody() ? &c->attachedRigidbody()->object() : nullptr};
    for (const SceneObject* obj : targets)
      if (obj)
        for (const auto& comp : obj->components())
          if (comp->mayHandleContact(kind)) return true;
  }
  return false;
}

void ContactTracker::deliver(const Event& e) {
  // Most pairs touch objects that have no handler for the kind: nothing to build or send.
  if (!anyHandler(e.kind, e.a.get(), e.b.get())) return;
  bool exit = e.kind == Event::TriggerExit || e.kind == Event::CollisionExit;
  bool isCollision = e.kind >= Event::CollisionEnter;
  Collision col;
  if (isCollision) col.contacts = e.contacts;
  for (int side = 0; side < 2; ++side) {
    Collider* self = side == 0 ? e.a.get() : e.b.get();
    Collider* other = side == 0 ? e.b.get() : e.a.get();
    if (!self || !other) return;
    // Enter and stay need both colliders still in play; an exit only needs them alive.
    if (!exit && (!self->isActiveAndEnabled() || !other->isActiveAndEnabled())) return;
    if (isCollision) {
      col.collider = other;
      col.object = &other->object();
      col.rigidbody = other->attachedRigidbody();
      col.relativeVelocity = side == 0 ? e.relativeVelocity : -e.relativeVelocity;
      if (side == 1)
        for (ContactPoint& cp : col.contacts) cp.normal = -cp.normal;
    }
    SceneObject* targets[2] = {&self->object(), nullptr};
    if (RigidBody* b = self->attachedRigidbody(); b && &b->object() != targets[0]) targets[1] = &b->object();
    for (SceneObject* obj : targets) {
      if (!obj) continue;
      // Index loop: a notification may add components.
      for (size_t i = 0; i < obj->components().size(); ++i) {
        if (obj->destroyed() || !obj->activeInHierarchy()) break;
        Component* comp = obj->components()[i].get();
        if (!comp->isActiveAndEnabled() || !comp->mayHandleContact(e.kind)) continue;
        if (!exit && (!other->isActiveAndEnabled())) break;
        switch (e.kind) {
          case Event::TriggerEnter: comp->onTriggerEnter(*other); break;
          case Event::TriggerStay: comp->onTriggerStay(*other); break;
          case Event::TriggerExit: comp->onTriggerExit(*other); break;
          case Event::CollisionEnter: comp->onCollisionEnter(col); break;
          case Event::CollisionStay: comp->onCollisionStay(col); break;
          case Event::CollisionExit: comp->onCollisionExit(col); break;
        }
        if (!e.a || !e.b) return;  // a collider was destroyed by the notification
      }
    }
  }
}

}  // namespace og
