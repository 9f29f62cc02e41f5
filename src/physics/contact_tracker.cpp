/*
 * Turns Bullet's contact points into enter and exit events for pairs of colliders. Scan boils the
 * manifolds down to one point per pair, decides which pairs touch and compares them with the pairs
 * of the previous scan; Queue stores the differences as events, and Deliver later plays them to
 * the components on both sides. A pair is keyed by its two collider ids, lower first, so it has
 * one identity in whichever order Bullet reports it. The stored pairs hold raw pointers, so a
 * collider has to pass through ColliderGone before it dies.
 */
#include "physics/contact_tracker.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "physics/bullet_math.hpp"
#include "physics/physics_world.hpp"
#include "physics/rigidbody.hpp"
#include "physics/world_internal.hpp"

namespace physics {
namespace {
// Bullet keeps contact points a little beyond touching; a collision starts at (almost) touching
// and ends only once the points have drifted clearly apart, so resting contacts do not flicker.
constexpr float kCollisionBegin = 0.005f;
// At a distance of 0.01 the gap between the limits shows: an apart pair does not begin a collision
// (0.01 > 0.005), but a pair already touching goes on (0.01 <= 0.02).
constexpr float kCollisionKeep = 0.02f;
// A trigger counts an overlap from touching on.
constexpr float kTriggerOverlap = 0.0f;
}  // namespace

void ContactTracker::Scan(btDispatcher& dispatcher, VelocityAt velocityAt) {
  _scratch.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* mf = dispatcher.getManifoldByIndexInternal(m);
    const int points = mf->getNumContacts();
    if (points == 0) continue;
    const Proxy* p0 = ProxyOf(mf->getBody0());
    const Proxy* p1 = ProxyOf(mf->getBody1());
    if (!p0 || !p1) continue;
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& pt = mf->getContactPoint(j);
      Collider* c0 = p0->ColliderAt(pt.m_index0);
      Collider* c1 = p1->ColliderAt(pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      // Asked per collider here, since the broadphase filter only sees masks merged over a whole
      // body.
      if (!_world.GetLayerCollision(c0->gameObject().layer, c1->gameObject().layer)) continue;
      Pair p;
      p.Distance = pt.getDistance();
      p.Point = ToGlm(pt.getPositionWorldOnB());
      engine::Vec3 normal = ToGlm(pt.m_normalWorldOnB);  // from c1 towards c0
      // The normal has to end up pointing towards A. With ids 7 for c0 and 3 for c1, c1 becomes A
      // and the normal, which points at c0, is flipped.
      if (c0->Id() < c1->Id()) {
        p.A = c0;
        p.B = c1;
      } else {
        p.A = c1;
        p.B = c0;
        normal = -normal;
      }
      p.Normal = normal;
      p.Trigger = c0->IsTrigger || c1->IsTrigger;
      _scratch.push_back(p);
    }
  }
  // One entry per collider pair: its deepest point.
  std::sort(_scratch.begin(), _scratch.end(), [](const Pair& x, const Pair& y) {
    // Puts the points of a pair side by side with the deepest first, as penetration is negative:
    // -0.03 sorts before 0.01. The loop below keeps the first and skips the rest.
    if (x.A->Id() != y.A->Id()) return x.A->Id() < y.A->Id();
    if (x.B->Id() != y.B->Id()) return x.B->Id() < y.B->Id();
    return x.Distance < y.Distance;
  });
  std::map<Key, Pair> now;
  for (std::size_t i = 0; i < _scratch.size(); ++i) {
    const Pair& p = _scratch[i];
    const Key key{p.A->Id(), p.B->Id()};
    if (i > 0 && _scratch[i - 1].A == p.A && _scratch[i - 1].B == p.B) continue;
    const bool was = _pairs.count(key) > 0;
    const bool touching = p.Trigger ? p.Distance <= kTriggerOverlap
                                    : p.Distance <= (was ? kCollisionKeep : kCollisionBegin);
    if (!touching) continue;
    Pair kept = p;
    if (was) {
      // A lasting pair keeps the closing speed of its first contact.
      kept.Speed = _pairs[key].Speed;
    } else {
      const engine::Vec3 va = velocityAt(*p.A, p.Point);
      const engine::Vec3 vb = velocityAt(*p.B, p.Point);
      // The normal points towards A, so B closing in counts as positive: B at 3 and A at 1 along
      // it give 2. Separating pairs get 0.
      kept.Speed = std::max(0.0f, glm::dot(vb - va, p.Normal));
    }
    now.emplace(key, kept);
  }
  // Changes in key order: exits of pairs gone, enters of new ones.
  auto o = _pairs.begin();
  auto n = now.begin();
  // Both maps are sorted, so one parallel walk finds the differences. Old keys (1,2), (3,4)
  // against new keys (3,4), (5,6) queue an exit for (1,2) and an enter for (5,6).
  while (o != _pairs.end() || n != now.end()) {
    if (n == now.end() || (o != _pairs.end() && o->first < n->first)) {
      Queue(o->second, false);
      ++o;
    } else if (o == _pairs.end() || n->first < o->first) {
      Queue(n->second, true);
      ++n;
    } else {
      // A pair that switched between trigger and collision ends as the old kind and begins as the
      // new one, so enters and exits stay matched.
      if (o->second.Trigger != n->second.Trigger) {
        Queue(o->second, false);
        Queue(n->second, true);
      }
      ++o;
      ++n;
    }
  }
  _pairs = std::move(now);
}

void ContactTracker::ColliderGone(const Collider* c, bool queueExits) {
  for (auto it = _pairs.begin(); it != _pairs.end();) {
    if (it->second.A == c || it->second.B == c) {
      if (queueExits) Queue(it->second, false);
      it = _pairs.erase(it);
    } else {
      ++it;
    }
  }
}

ContactTracker::Side ContactTracker::MakeSide(const Collider& self, const Collider& other, const engine::Vec3& point,
                                              const engine::Vec3& normalTowardsSelf, float speed) {
  Side s;
  engine::GameObject& own = self.gameObject();
  s.Receivers.push_back(own.weak_from_this());
  // The body's object hears about contacts of its child colliders too.
  if (Rigidbody* rb = self.AttachedRigidbody(); rb && &rb->gameObject() != &own)
    s.Receivers.push_back(rb->gameObject().weak_from_this());
  engine::GameObject& o = other.gameObject();
  s.Info.Other = engine::Handle<engine::GameObject>(o.weak_from_this().lock());
  s.Info.OtherTag = o.tag;
  s.Info.OtherLayer = o.layer;
  s.Info.Point = point;
  s.Info.Normal = normalTowardsSelf;
  s.Info.RelativeSpeed = speed;
  return s;
}

// Exits carry zeros for point, normal and speed. B receives the negated normal, so each side sees
// it pointing towards itself.
void ContactTracker::Queue(const Pair& p, bool enter) {
  Event e;
  e.Kind = p.Trigger ? (enter ? ContactEventKind::TriggerEnter : ContactEventKind::TriggerExit)
                     : (enter ? ContactEventKind::CollisionEnter : ContactEventKind::CollisionExit);
  const engine::Vec3 point = enter ? p.Point : engine::Vec3(0.0f);
  const engine::Vec3 normal = enter ? p.Normal : engine::Vec3(0.0f);
  const float speed = enter ? p.Speed : 0.0f;
  e.ForA = MakeSide(*p.A, *p.B, point, normal, speed);
  e.ForB = MakeSide(*p.B, *p.A, point, -normal, speed);
  _queue.push_back(std::move(e));
}

void ContactTracker::DeliverSide(const Side& side, ContactEventKind kind) {
  for (const auto& weak : side.Receivers) {
    auto obj = weak.lock();
    // Checked at delivery, not when queued: an object deactivated in between hears nothing, not
    // even the exit.
    if (!obj || obj->IsDestroyed() || !obj->activeInHierarchy()) continue;
    const auto components = obj->Components();  // handlers may add or remove components
    for (const auto& c : components) {
      if (c->IsDestroyed()) continue;
      switch (kind) {
        case ContactEventKind::TriggerEnter: c->OnTriggerEnter(side.Info); break;
        case ContactEventKind::TriggerExit: c->OnTriggerExit(side.Info); break;
        case ContactEventKind::CollisionEnter: c->OnCollisionEnter(side.Info); break;
        case ContactEventKind::CollisionExit: c->OnCollisionExit(side.Info); break;
      }
    }
  }
}

void ContactTracker::Deliver() {
  // Handlers may disable or destroy colliders, which queues more exits: those go out in this pass.
  for (std::size_t i = 0; i < _queue.size(); ++i) {
    // Copied, because a handler that queues an event can make the vector reallocate under a
    // reference.
    const Event e = _queue[i];
    DeliverSide(e.ForA, e.Kind);
    DeliverSide(e.ForB, e.Kind);
  }
  _queue.clear();
}

void ContactTracker::Clear() {
  _pairs.clear();
  _queue.clear();
}

}  // namespace physics
