/*
 * Runs a Bullet world in fixed steps and keeps it in line with the engine's objects. Colliders and
 * bodies register into pending lists, and Flush turns them into proxies: a compound per body, plus
 * an object for each static collider and each trigger on a body. Every frame StepFrame flushes,
 * takes in moved objects through ReadScene and runs Step for the steps due, which writes dynamic
 * poses back and scans contacts; DeliverEvents sends the events later. Proxies, colliders and
 * bodies refer to each other by raw pointers, so removal has to clear both ends.
 */
#include "physics/physics_world.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "physics/bullet_math.hpp"
#include "physics/collider.hpp"
#include "physics/contact_tracker.hpp"
#include "physics/rigidbody.hpp"
#include "physics/vehicle_controller.hpp"
#include "physics/world_internal.hpp"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

namespace physics {
namespace {

// The installed world. Bullet's per-child hooks are plain function pointers with no context
// argument, so they reach the layer matrix through this.
PhysicsWorld* g_world = nullptr;

const engine::Ticks kStepTicks = engine::SecondsToTicks(kStepSeconds);
// A frame longer than this many steps (a stall) drops the rest rather than spiral.
constexpr int kMaxStepsPerFrame = 8;
constexpr float kStepDt = static_cast<float>(kStepSeconds);

// Layer 3 gives 8. A layer out of range gives 0, which matches nothing and keeps the shift within
// the width of the mask.
std::uint32_t LayerBit(int layer) { return layer >= 0 && layer < kLayerCount ? (1u << layer) : 0u; }

bool ValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

// An object's path in quotes, for log lines.
std::string Quoted(const engine::GameObject& o) {
  std::string q(1, '"');
  q += o.Path();
  q += '"';
  return q;
}

// Children of a compound carry their collider in the shape's user pointer, so Bullet's
// per-child hooks can apply the layer matrix to each child on its own.
bool ChildShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
  const auto* ca = static_cast<const Collider*>(a->getUserPointer());
  const auto* cb = static_cast<const Collider*>(b->getUserPointer());
  if (!g_world || !ca || !cb) return true;
  return g_world->GetLayerCollision(ca->gameObject().layer, cb->gameObject().layer);
}

// Testing one direction is enough because SetLayerCollision keeps the matrix symmetric. For a
// compound both masks are unions over its colliders, so a yes here can still be refused for single
// children.
bool ProxiesMayTouch(const Proxy& a, const Proxy& b) {
  // A body's triggers carry the same Body pointer as its compound, so parts of one body do not
  // sense each other. Static colliders without a body have null here and go on to the next test.
  if (a.Body && a.Body == b.Body) return false;
  if (a.IsStatic && b.IsStatic) return false;
  // Solids that neither move by physics nor sense anything have nothing to tell each other.
  if (!a.HasTrigger && !b.HasTrigger && !a.IsDynamic && !b.IsDynamic) return false;
  return (a.Layers & b.Touches) != 0;
}

struct OverlapFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const Proxy* a = ProxyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const Proxy* b = ProxyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return true;
    return ProxiesMayTouch(*a, *b);
  }
};

// Walks up from the collider's own object, so the nearest active body wins over an enclosing one
// and a disabled body is passed over. Null means the collider stands in the world as a static.
Rigidbody* OwnerFor(const Collider& c) {
  for (engine::GameObject* o = &c.gameObject(); o; o = o->Parent())
    for (const auto& comp : o->Components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->IsActiveAndEnabled()) return rb;
  return nullptr;
}

// Keeps the order of entry. Asking three times for the same collider before a flush still gives
// one entry, hence one build.
template <typename T>
void AddUnique(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <typename T>
void Erase(std::vector<T*>& list, const T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// A Bullet transform holds no scale: here it only affects where Center lands, and CreateShape
// works it into the shape itself.
btTransform ColliderPose(const Collider& c) {
  const engine::Transform& t = c.transform();
  return MakeTransform(t.TransformPoint(c.Center), t.rotation());
}

// Exact ray test against a box (slab method) in the box's frame; the fraction along from..to or -1.
btScalar RayBoxFraction(const btCollisionObject& o, const btBoxShape& box, const btVector3& from, const btVector3& to,
                        btVector3& normal) {
  // In the box's frame each pair of faces bounds a slab, and the ray hits if its spans inside the
  // three slabs overlap. With half size 1 and a ray along x from -5 to 5, t0 is (-1 + 5) / 10 =
  // 0.4 and t1 is 0.6, so the result is 0.4 with a normal along -x.
  const btTransform inv = o.getWorldTransform().inverse();
  const btVector3 a = inv(from), d = inv.getBasis() * (to - from);
  const btVector3 half = box.getHalfExtentsWithMargin();
  btScalar enter = 0, leave = 1;
  int axis = -1;
  btScalar sign = 0;
  for (int i = 0; i < 3; ++i) {
    // Almost parallel to these two faces, so dividing by d[i] is no use: the ray lies between them
    // for its whole length or misses the box.
    if (std::fabs(d[i]) < SIMD_EPSILON) {
      if (a[i] < -half[i] || a[i] > half[i]) return -1;
      continue;
    }
    btScalar t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
    btScalar s = -1;
    // A ray running towards negative values meets the upper face first, so the two fractions swap
    // and the normal points the positive way.
    if (t0 > t1) {
      std::swap(t0, t1);
      s = 1;
    }
    if (t0 > enter) {
      enter = t0;
      axis = i;
      sign = s;
    }
    leave = std::min(leave, t1);
    // One slab is left before another is entered. As enter starts at 0 and leave at 1, boxes
    // behind the start or beyond the end fail here too.
    if (enter > leave) return -1;
  }
  if (axis < 0) return -1;  // the ray starts inside: no surface hit, as with Bullet's own test
  btVector3 n(0, 0, 0);
  n[axis] = sign;
  normal = o.getWorldTransform().getBasis() * n;
  return enter;
}

// Ray test that honours layers, triggers and an ignored body, child by child. Plain boxes are
// tested exactly here: Bullet's general convex ray cast loses precision on large boxes (a level's
// ground slab), which would make wheels stutter far from its centre.
struct FilteredRay : btCollisionWorld::ClosestRayResultCallback {
  FilteredRay(const btVector3& from, const btVector3& to, std::uint32_t mask, bool triggers, const Rigidbody* ignore)
      : ClosestRayResultCallback(from, to), Mask(mask), Triggers(triggers), Ignore(ignore) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const Proxy* p = ProxyOf(o);
    if (!p || (p->Layers & Mask) == 0) return false;
    if (Ignore && p->Body == Ignore) return false;
    if (!Triggers && p->HasTrigger) return false;
    // Other shapes, and compounds with their children, go on to Bullet's own test and come back
    // through addSingleResult. A plain box is settled below, and the final false keeps Bullet from
    // testing it again.
    if (p->IsCompound || o->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
    btVector3 normal;
    const btScalar f =
        RayBoxFraction(*o, *static_cast<const btBoxShape*>(o->getCollisionShape()), m_rayFromWorld, m_rayToWorld, normal);
    // The callback is const in Bullet's interface although a hit has to be recorded, hence the
    // cast. Lowering m_closestHitFraction means that later objects only count if they are nearer.
    auto* self = const_cast<FilteredRay*>(this);
    if (f >= 0 && f < self->m_closestHitFraction) {
      self->m_closestHitFraction = f;
      self->m_collisionObject = o;
      self->m_hitNormalWorld = normal;
      self->m_hitPointWorld.setInterpolate3(m_rayFromWorld, m_rayToWorld, f);
      self->Hit = p->Colliders[0];
    }
    return false;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const Proxy* p = ProxyOf(r.m_collisionObject);
    // For a compound, Bullet passes the index of the child that was hit in m_triangleIndex; a
    // plain shape comes without shape info.
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = p ? p->ColliderAt(index) : nullptr;
    // Returning the unchanged fraction leaves the search as it was, so a rejected child does not
    // hide what lies behind it.
    if (!c || (LayerBit(c->gameObject().layer) & Mask) == 0 || (c->IsTrigger && !Triggers)) return m_closestHitFraction;
    Hit = c;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  std::uint32_t Mask;
  bool Triggers;
  const Rigidbody* Ignore;
  Collider* Hit = nullptr;
};

}  // namespace

// The order of the members matters: World uses the four above it, so they are constructed before
// it and destroyed after it. Proxies is destroyed before World, which is why the destructor of
// PhysicsWorld takes the objects out of Bullet beforehand.
struct PhysicsWorld::Impl {
  explicit Impl(const PhysicsWorld& owner) : Tracker(owner) {}
  btDefaultCollisionConfiguration Config;
  btCollisionDispatcher Dispatcher{&Config};
  btDbvtBroadphase Broadphase;
  btSequentialImpulseConstraintSolver Solver;
  btDiscreteDynamicsWorld World{&Dispatcher, &Broadphase, &Solver, &Config};
  OverlapFilter Filter;
  ContactTracker Tracker;
  // Owns the proxies; the lists below and the pointers in colliders and bodies merely refer to
  // them.
  std::vector<std::unique_ptr<Proxy>> Proxies;
  std::vector<Proxy*> Statics;          // static colliders without a body, in order of entry
  std::vector<Rigidbody*> Bodies;       // bodies in the world, in order of entry
  std::vector<Collider*> PendingColliders;
  std::vector<Rigidbody*> PendingBodies;
  std::vector<Rigidbody*> DirtyBodies;  // to rebuild at the next flush
  std::vector<StepListener*> Listeners;
  // Frame time not yet spent on steps, carried into the next frame.
  engine::Ticks Accumulated = 0;
  bool LayersChanged = false;

  Proxy* NewProxy() {
    Proxies.push_back(std::make_unique<Proxy>());
    return Proxies.back().get();
  }
  // The object leaves Bullet before its proxy is freed, as the proxy owns the object and its
  // shapes and the world would otherwise keep dangling pointers. Null is accepted, so a body that
  // was never built can be passed through. Links held by colliders and bodies are the caller's to
  // clear.
  void DestroyProxy(Proxy* p) {
    if (!p) return;
    if (auto* body = btRigidBody::upcast(p->Object.get()))
      World.removeRigidBody(body);
    else if (p->Object)
      World.removeCollisionObject(p->Object.get());
    Erase(Statics, p);
    auto it = std::find_if(Proxies.begin(), Proxies.end(), [&](auto& q) { return q.get() == p; });
    if (it != Proxies.end()) Proxies.erase(it);
  }
};

// ---------------------------------------------------------------------------------------------
// Creation and hooks

PhysicsWorld::PhysicsWorld(engine::Engine& engine) : _engine(engine), _impl(std::make_unique<Impl>(*this)) {
  _layerMasks.fill(kAllLayers);
  _impl->World.setGravity(btVector3(0, -9.81f, 0));
  _impl->World.getPairCache()->setOverlapFilterCallback(&_impl->Filter);
  // Statics and sleeping bodies keep their boxes; moved ones are refreshed one by one.
  _impl->World.setForceUpdateAllAabbs(false);
}

// Gives the caller ownership of the new world, or null when one is installed already.
std::unique_ptr<PhysicsWorld> PhysicsWorld::Install(engine::Engine& engine) {
  if (g_world) {
    engine::Log::Error("PhysicsWorld::Install: a physics world is already installed; keeping it");
    return nullptr;
  }
  auto w = std::unique_ptr<PhysicsWorld>(new PhysicsWorld(engine));
  PhysicsWorld* raw = w.get();
  g_world = raw;
  gCompoundChildShapePairCallback = &ChildShapesMayTouch;
  gCompoundCompoundChildShapePairCallback = &ChildShapesMayTouch;
  // The hooks capture the raw pointer, which stays the same when ownership moves to the caller;
  // the destructor removes them.
  raw->_hooks.push_back(engine.AddHook(engine::FramePhase::Physics, [raw] { raw->StepFrame(); }));
  raw->_hooks.push_back(engine.AddHook(engine::FramePhase::PhysicsEvents, [raw] { raw->DeliverEvents(); }));
  // Objects made before the world existed join it now.
  for (auto* rb : engine.FindObjectsOfType<Rigidbody>())
    if (rb->IsActiveAndEnabled()) raw->AddBody(rb);
  for (auto* c : engine.FindObjectsOfType<Collider>())
    if (c->IsActiveAndEnabled()) raw->AddCollider(c);
  for (auto* v : engine.FindObjectsOfType<VehicleController>(true)) {
    v->_world = raw;
    raw->AddListener(v);
  }
  return w;
}

PhysicsWorld* PhysicsWorld::Get() { return g_world; }

// The order matters: the frame hooks go first, listeners are told while the Bullet world still
// exists, and colliders and bodies lose their links before the proxies behind them are destroyed.
PhysicsWorld::~PhysicsWorld() {
  // Only the address of _engine is compared, so nothing is called on it if that engine is gone or
  // another has taken its place.
  if (engine::Engine::Exists() && &engine::Engine::Get() == &_engine)
    for (auto id : _hooks) _engine.RemoveHook(id);
  // A copy, so that a listener may unregister itself in WorldDestroyed without disturbing the
  // loop.
  auto listeners = _impl->Listeners;
  for (auto* l : listeners) l->WorldDestroyed();
  for (auto& p : _impl->Proxies) {
    for (Collider* c : p->Colliders)
      if (c) {
        c->_proxy = nullptr;
        c->_owner = nullptr;
        c->_childIndex = -1;
      }
    if (p->Body) {
      p->Body->_proxy = nullptr;
      p->Body->_triggerProxies.clear();
    }
  }
  while (!_impl->Proxies.empty()) _impl->DestroyProxy(_impl->Proxies.back().get());
  // The globals are cleared only by the world they belong to.
  if (g_world == this) {
    g_world = nullptr;
    gCompoundChildShapePairCallback = nullptr;
    gCompoundCompoundChildShapePairCallback = nullptr;
  }
}

btDiscreteDynamicsWorld& PhysicsWorld::Bullet() { return _impl->World; }

engine::Vec3 PhysicsWorld::Gravity() const { return ToGlm(_impl->World.getGravity()); }

// Changes the world's gravity, which bodies added later take over, and then that of the bodies
// already in it.
void PhysicsWorld::SetGravity(const engine::Vec3& g) {
  _impl->World.setGravity(ToBt(g));
  // Bullet's own setGravity passes over sleeping bodies, so those with UseGravity are set here as
  // well and have the new value when they wake.
  for (Rigidbody* rb : _impl->Bodies)
    if (auto* b = rb->BulletBody(); b && rb->UseGravity) b->setGravity(ToBt(g));
}

void PhysicsWorld::AddListener(StepListener* listener) { AddUnique(_impl->Listeners, listener); }

void PhysicsWorld::RemoveListener(StepListener* listener) { Erase(_impl->Listeners, listener); }

// ---------------------------------------------------------------------------------------------
// Layers

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    engine::Log::Error("PhysicsWorld::SetLayerCollision: layers " + std::to_string(a) + " and " + std::to_string(b) +
                       " must be 0 to 31");
    return;
  }
  // Both rows change together, so the matrix stays symmetric and reading one direction is enough
  // elsewhere. With a equal to b this sets or clears the layer's bit against itself.
  if (collide) {
    _layerMasks[a] |= LayerBit(b);
    _layerMasks[b] |= LayerBit(a);
  } else {
    _layerMasks[a] &= ~LayerBit(b);
    _layerMasks[b] &= ~LayerBit(a);
  }
  // Pairs are filtered again at the next Flush, so a run of calls costs one pass.
  _impl->LayersChanged = true;
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return (_layerMasks[a] & LayerBit(b)) != 0;
}

std::uint32_t PhysicsWorld::LayerCollisionMask(int layer) const { return ValidLayer(layer) ? _layerMasks[layer] : 0; }

// ---------------------------------------------------------------------------------------------
// Registration from components

void PhysicsWorld::AddCollider(Collider* c) { AddUnique(_impl->PendingColliders, c); }

// The same as adding: Flush detaches a collider that already has a proxy and builds it anew.
void PhysicsWorld::RefreshCollider(Collider* c) { AddUnique(_impl->PendingColliders, c); }

// Taken off the pending list first, or Flush would later read a pointer that may be dead. Contacts
// are dropped before detaching, and a silent removal queues no exits.
void PhysicsWorld::RemoveCollider(Collider* c, bool silent) {
  Erase(_impl->PendingColliders, c);
  _impl->Tracker.ColliderGone(c, !silent);
  DetachCollider(c);
}

// Cuts a collider loose from its proxy but leaves its tracked contacts alone, so a rebuild does
// not by itself queue an exit and an enter. A static or a trigger is alone in its proxy, which is
// destroyed; a compound is shared with siblings and has to stay.
void PhysicsWorld::DetachCollider(Collider* c) {
  Proxy* p = c->_proxy;
  if (!p) return;
  if (p->IsCompound) {
    // The compound keeps the child until its body is rebuilt at the next flush; nothing maps to it meanwhile.
    if (c->_childIndex >= 0 && c->_childIndex < static_cast<int>(p->Colliders.size())) {
      // The slot is emptied, not removed, so that the child indices of the siblings stay valid.
      p->Colliders[c->_childIndex] = nullptr;
      p->Compound->getChildShape(c->_childIndex)->setUserPointer(nullptr);
    }
    if (p->Body) AddUnique(_impl->DirtyBodies, p->Body);
  } else {
    if (p->Body) Erase(p->Body->_triggerProxies, p);
    _impl->DestroyProxy(p);
  }
  c->_proxy = nullptr;
  c->_owner = nullptr;
  c->_childIndex = -1;
}

void PhysicsWorld::AddBody(Rigidbody* rb) { AddUnique(_impl->PendingBodies, rb); }

void PhysicsWorld::RefreshBody(Rigidbody* rb) { AddUnique(_impl->PendingBodies, rb); }

// A normal removal queues exits and puts the colliders up for the next flush; a silent one does
// neither and just unlinks them.
void PhysicsWorld::RemoveBody(Rigidbody* rb, bool silent) {
  Erase(_impl->PendingBodies, rb);
  Erase(_impl->DirtyBodies, rb);
  // Its colliders leave with it; those still enabled look for a new owner (or turn static) at the next flush.
  for (Collider* c : BodyColliders(rb)) {
    _impl->Tracker.ColliderGone(c, !silent);
    c->_proxy = nullptr;
    c->_owner = nullptr;
    c->_childIndex = -1;
    if (!silent) AddUnique(_impl->PendingColliders, c);
  }
  DestroyBodyProxies(rb);
  Erase(_impl->Bodies, rb);
}

// Lists the solids in the compound, then the triggers, skipping slots that DetachCollider emptied.
// It is a fresh list, so callers can clear links while walking it.
std::vector<Collider*> PhysicsWorld::BodyColliders(const Rigidbody* rb) const {
  std::vector<Collider*> out;
  if (rb->_proxy)
    for (Collider* c : rb->_proxy->Colliders)
      if (c) out.push_back(c);
  for (Proxy* t : rb->_triggerProxies)
    for (Collider* c : t->Colliders)
      if (c) out.push_back(c);
  return out;
}

void PhysicsWorld::DestroyBodyProxies(Rigidbody* rb) {
  // Listeners hear of it while the Bullet body still exists, which gives them the chance to let go
  // of it. BuildBody comes through here too, so they are told at a rebuild as well as at a
  // removal.
  if (rb->_proxy) {
    auto listeners = _impl->Listeners;
    for (auto* l : listeners) l->BodyRemoved(*rb);
  }
  // The body's list is emptied before the proxies are destroyed, so it does not hold freed
  // pointers; the copy keeps them reachable for the loop.
  auto triggers = rb->_triggerProxies;
  rb->_triggerProxies.clear();
  for (Proxy* t : triggers) _impl->DestroyProxy(t);
  Proxy* main = rb->_proxy;
  rb->_proxy = nullptr;
  _impl->DestroyProxy(main);
}

btRigidBody* Rigidbody::BulletBody() const {
  return _proxy ? btRigidBody::upcast(_proxy->Object.get()) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Building world objects

void PhysicsWorld::Flush() {
  // Works in passes: new bodies claim colliders, pending colliders go to their owner or become
  // static, and only then are the dirty bodies built. Ten colliders added to one body thus cause
  // one rebuild.
  Impl& im = *_impl;
  if (im.LayersChanged) ReapplyLayers();

  // The list is taken over before the loop, so registrations made meanwhile land in a fresh one.
  auto bodies = std::move(im.PendingBodies);
  im.PendingBodies.clear();
  for (Rigidbody* rb : bodies) {
    if (!rb->IsActiveAndEnabled()) continue;
    AddUnique(im.DirtyBodies, rb);
    // A new body takes over the colliders below it from statics or from an enclosing body.
    for (Collider* c : rb->gameObject().GetComponentsInChildren<Collider>())
      if (c->_proxy && c->_owner != rb && c->IsActiveAndEnabled() && OwnerFor(*c) == rb) DetachCollider(c);
  }

  auto colliders = std::move(im.PendingColliders);
  im.PendingColliders.clear();
  for (Collider* c : colliders) {
    if (!c->IsActiveAndEnabled()) continue;
    Rigidbody* owner = OwnerFor(*c);
    // The collider may still sit in another body's compound; detaching marks that body dirty, and
    // it is rebuilt without it.
    if (c->_proxy) DetachCollider(c);
    if (owner)
      AddUnique(im.DirtyBodies, owner);
    else
      CreateStaticProxy(c);
  }

  // BuildBody can pull a collider out of another body's compound, which makes that body dirty in
  // turn, so this runs until none is left.
  while (!im.DirtyBodies.empty()) {
    auto dirty = std::move(im.DirtyBodies);
    im.DirtyBodies.clear();
    for (Rigidbody* rb : dirty) BuildBody(rb);
  }
}

void PhysicsWorld::ReapplyLayers() {
  Impl& im = *_impl;
  im.LayersChanged = false;
  // Bullet filters a pair only when it first appears: re-inserting every object refilters them all.
  for (auto& p : im.Proxies) {
    // Touches comes from the matrix and is computed anew; Layers holds the colliders' own layers,
    // which a matrix change does not affect.
    p->Touches = 0;
    for (Collider* c : p->Colliders)
      if (c) p->Touches |= LayerCollisionMask(c->gameObject().layer);
    if (auto* body = btRigidBody::upcast(p->Object.get())) {
      im.World.removeRigidBody(body);
      im.World.addRigidBody(body);
    } else if (p->Object) {
      im.World.removeCollisionObject(p->Object.get());
      im.World.addCollisionObject(p->Object.get());
    }
  }
}

// Gives a collider without a body a collision object of its own. Its pose is set here and after
// that by ReadScene, when the object's matrix no longer equals LastPose.
void PhysicsWorld::CreateStaticProxy(Collider* c) {
  Impl& im = *_impl;
  Proxy* p = im.NewProxy();
  p->Colliders = {c};
  p->IsStatic = true;
  p->HasTrigger = c->IsTrigger;
  p->Layers = LayerBit(c->gameObject().layer);
  p->Touches = LayerCollisionMask(c->gameObject().layer);
  p->Shapes.push_back(c->CreateShape(c->transform().lossyScale()));
  btCollisionShape* shape = p->Shapes.back().Shape.get();
  shape->setUserPointer(c);
  p->Object = std::make_unique<btCollisionObject>();
  p->Object->setCollisionShape(shape);
  p->Object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                               (c->IsTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
  p->Object->setFriction(c->Friction);
  p->Object->setRestitution(c->Bounciness);
  p->Object->setWorldTransform(ColliderPose(*c));
  // Bullet skips the contact test between two objects that are both inactive, so a body asleep on
  // the ground causes no work with it.
  p->Object->setActivationState(ISLAND_SLEEPING);
  p->Object->setUserPointer(p);
  p->LastPose = c->transform().LocalToWorld();
  im.World.addCollisionObject(p->Object.get());
  im.Statics.push_back(p);
  c->_proxy = p;
  c->_owner = nullptr;
  c->_childIndex = -1;
}

// Tears down what the body had and builds it from nothing: solids share one compound, while each
// trigger gets its own object so that it can go without contact response while the solids keep
// theirs.
void PhysicsWorld::BuildBody(Rigidbody* rb) {
  Impl& im = *_impl;
  // Keep the motion across a rebuild.
  engine::Vec3 velocity = rb->_pendingVelocity, angular = rb->_pendingAngular;
  // A body already in the world keeps its present velocities; the pending ones serve when there is
  // no Bullet body yet.
  if (auto* old = rb->BulletBody()) {
    velocity = ToGlm(old->getLinearVelocity());
    angular = ToGlm(old->getAngularVelocity());
  }
  for (Collider* c : BodyColliders(rb)) {
    c->_proxy = nullptr;
    c->_owner = nullptr;
    c->_childIndex = -1;
  }
  DestroyBodyProxies(rb);
  Erase(im.Bodies, rb);
  // Checked after the teardown, so a body that has become inactive ends up out of the world.
  if (!rb->IsActiveAndEnabled()) return;

  std::vector<Collider*> solids, triggers;
  for (Collider* c : rb->gameObject().GetComponentsInChildren<Collider>()) {
    // The search also reaches below nested bodies; OwnerFor leaves their colliders to them.
    if (!c->IsActiveAndEnabled() || OwnerFor(*c) != rb) continue;
    if (c->_proxy) DetachCollider(c);
    if (!c->CanMove() && rb->Type != BodyType::Static) {
      engine::Log::Error(Quoted(c->gameObject()) + ": a triangle-mesh collider cannot move with a " +
                         (rb->Type == BodyType::Dynamic ? "dynamic" : "kinematic") + " body; left out");
      continue;
    }
    (c->IsTrigger ? triggers : solids).push_back(c);
  }

  const engine::Transform& t = rb->transform();
  const engine::Quat rot = t.rotation();
  rb->_comOffset = rb->CenterOfMass * t.lossyScale();
  // Bullet puts a body's origin at its centre of mass, so the frame sits there and not at the
  // object's position. Position (0, 1, 0) with offset (0, -0.5, 0) and no rotation gives (0, 0.5,
  // 0). Child poses are converted with toFrame, and Step takes the same offset off again when
  // writing back.
  const btTransform frame = MakeTransform(t.position() + rot * rb->_comOffset, rot);
  const btTransform toFrame = frame.inverse();

  Proxy* main = im.NewProxy();
  main->Body = rb;
  main->IsCompound = true;
  main->IsStatic = rb->Type == BodyType::Static;
  main->IsDynamic = rb->Type == BodyType::Dynamic;
  main->Compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solids.size()));
  float friction = 0.6f, restitution = 0.0f;
  for (Collider* c : solids) {
    main->Shapes.push_back(c->CreateShape(c->transform().lossyScale()));
    btCollisionShape* shape = main->Shapes.back().Shape.get();
    shape->setUserPointer(c);
    // Read before the child is added, so the count is the index the child will get; it equals the
    // collider's slot in Colliders.
    c->_childIndex = main->Compound->getNumChildShapes();
    main->Compound->addChildShape(toFrame * ColliderPose(*c), shape);
    main->Colliders.push_back(c);
    main->Layers |= LayerBit(c->gameObject().layer);
    main->Touches |= LayerCollisionMask(c->gameObject().layer);
    c->_proxy = main;
    c->_owner = rb;
    // A compound has a single friction and restitution for the whole body, so the first solid
    // decides.
    if (c == solids.front()) {
      friction = c->Friction;
      restitution = c->Bounciness;
    }
  }
  // Layers and Touches stay 0 in this case, which is why ProxiesMayTouch refuses the compound's
  // pairs.
  if (solids.empty()) {
    // A body of triggers only still needs mass properties: a small shape that touches nothing.
    main->Shapes.push_back(BuiltShape{});
    main->Shapes.back().Shape = std::make_unique<btSphereShape>(0.05f);
    main->Compound->addChildShape(btTransform::getIdentity(), main->Shapes.back().Shape.get());
  }

  float mass = 0.0f;
  btVector3 inertia(0, 0, 0);
  if (rb->Type == BodyType::Dynamic) {
    mass = rb->Mass;
    // The negated comparison catches NaN along with zero and negatives, and isfinite catches
    // infinity. A mass of 0 would make the body static for Bullet.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
      engine::Log::Error(Quoted(rb->gameObject()) + ": Rigidbody mass " + std::to_string(rb->Mass) +
                         " is not a positive number; using 1 kg");
      mass = 1.0f;
    }
    main->Compound->calculateLocalInertia(mass, inertia);
  }
  // No motion state is given: Step reads the pose from the body itself.
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, main->Compound.get(), inertia);
  info.m_startWorldTransform = frame;
  info.m_friction = friction;
  info.m_restitution = restitution;
  info.m_linearDamping = std::clamp(rb->Drag, 0.0f, 0.99f);
  info.m_angularDamping = std::clamp(rb->AngularDrag, 0.0f, 0.99f);
  auto body = std::make_unique<btRigidBody>(info);
  int flags = body->getCollisionFlags();
  if (rb->Type == BodyType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (rb->Type == BodyType::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
  if (solids.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body->setCollisionFlags(flags);
  // Code moves this body, and setting its transform would not wake it, so it is kept from falling
  // asleep.
  if (rb->Type == BodyType::Kinematic) body->setActivationState(DISABLE_DEACTIVATION);
  // The flag stops Bullet from handing the body the world's gravity when it is added.
  if (!rb->UseGravity) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body->setAngularFactor(btVector3(rb->FreezeRotationX ? 0.0f : 1.0f, rb->FreezeRotationY ? 0.0f : 1.0f,
                                   rb->FreezeRotationZ ? 0.0f : 1.0f));
  if (rb->ContinuousCollision && !solids.empty()) {
    btVector3 lo, hi;
    main->Compound->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * 0.5f;
    // The thinnest half extent, at least 0.01, sets both values. Half extents of 0.5, 0.1 and 0.3
    // give 0.05: the body is swept once it moves further than that in a step, with a sphere of
    // that radius.
    const float minHalf = std::max(0.01f, static_cast<float>(half[half.minAxis()]));
    body->setCcdMotionThreshold(minHalf * 0.5f);
    body->setCcdSweptSphereRadius(minHalf * 0.5f);
  }
  body->setUserPointer(main);
  if (rb->Type == BodyType::Dynamic) {
    body->setLinearVelocity(ToBt(velocity));
    body->setAngularVelocity(ToBt(angular));
  }
  main->Object = std::move(body);
  im.World.addRigidBody(btRigidBody::upcast(main->Object.get()));
  if (!rb->UseGravity) btRigidBody::upcast(main->Object.get())->setGravity(btVector3(0, 0, 0));
  rb->_proxy = main;
  rb->_pendingVelocity = rb->_pendingAngular = engine::Vec3(0.0f);
  // Recorded so that the next ReadScene does not mistake the present pose for a move made by code.
  rb->_writtenPosition = t.localPosition;
  rb->_writtenRotation = t.localRotation;

  for (Collider* c : triggers) {
    Proxy* p = im.NewProxy();
    p->Body = rb;
    p->Colliders = {c};
    p->HasTrigger = true;
    p->IsStatic = rb->Type == BodyType::Static;
    p->Layers = LayerBit(c->gameObject().layer);
    p->Touches = LayerCollisionMask(c->gameObject().layer);
    // Pose relative to the body's frame; MoveTriggers multiplies it back onto the frame to carry
    // the trigger along.
    p->Offset = toFrame * ColliderPose(*c);
    p->Shapes.push_back(c->CreateShape(c->transform().lossyScale()));
    btCollisionShape* shape = p->Shapes.back().Shape.get();
    shape->setUserPointer(c);
    p->Object = std::make_unique<btCollisionObject>();
    p->Object->setCollisionShape(shape);
    const bool still = rb->Type == BodyType::Static;
    // Triggers are kinematic even on a dynamic body, because MoveTriggers places them and Bullet
    // does not simulate them.
    p->Object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                 (still ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT));
    p->Object->setActivationState(still ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    p->Object->setWorldTransform(frame * p->Offset);
    p->Object->setUserPointer(p);
    im.World.addCollisionObject(p->Object.get());
    rb->_triggerProxies.push_back(p);
    c->_proxy = p;
    c->_owner = rb;
    c->_childIndex = -1;
  }
  im.Bodies.push_back(rb);
}

// ---------------------------------------------------------------------------------------------
// Stepping

namespace {

btTransform BodyFrameFromObject(const Rigidbody& rb) {
  const engine::Transform& t = rb.transform();
  const engine::Quat rot = t.rotation();
  return MakeTransform(t.position() + rot * rb.CenterOfMass * t.lossyScale(), rot);
}

// The boxes need a refresh here only for static bodies: their triggers are marked asleep, and
// Bullet updates just the active objects during a step. Triggers of moving bodies do not sleep and
// are refreshed there.
void MoveTriggers(const std::vector<Proxy*>& triggers, const btTransform& frame, btCollisionWorld& world,
                  bool updateAabb) {
  for (Proxy* p : triggers) {
    p->Object->setWorldTransform(frame * p->Offset);
    if (updateAabb) world.updateSingleAabb(p->Object.get());
  }
}

}  // namespace

void PhysicsWorld::StepFrame() {
  Impl& im = *_impl;
  im.Accumulated += engine::SecondsToTicks(_engine.time().DeltaTime());
  // Time for 2.5 steps runs 2 and leaves half a step in Accumulated for the next frame.
  int steps = static_cast<int>(im.Accumulated / kStepTicks);
  im.Accumulated -= static_cast<engine::Ticks>(steps) * kStepTicks;
  // Capped after the full amount was subtracted, so the excess does not return: with 20 steps due,
  // 8 run and 12 are dropped.
  if (steps > kMaxStepsPerFrame) steps = kMaxStepsPerFrame;
  _stepsLastFrame = steps;
  Flush();
  if (steps > 0) {
    ReadScene(steps);
    for (int i = 0; i < steps; ++i) Step(i, steps);
  }
  for (Rigidbody* rb : im.Bodies) rb->_force = rb->_torque = engine::Vec3(0.0f);
}

// Takes in what code did to the objects since the last steps: statics and static bodies move at
// once, kinematic bodies get a start and a target, dynamic bodies jump if they were moved, and
// carriers have their velocity measured.
void PhysicsWorld::ReadScene(int steps) {
  Impl& im = *_impl;
  for (Proxy* p : im.Statics) {
    Collider* c = p->Colliders[0];
    const engine::Mat4 pose = c->transform().LocalToWorld();
    if (pose == p->LastPose) continue;
    p->LastPose = pose;
    p->Object->setWorldTransform(ColliderPose(*c));
    // Statics are marked asleep and the world does not force updates, so without this the
    // broadphase would go on using the old box.
    im.World.updateSingleAabb(p->Object.get());
  }
  // The simulated time that this frame's steps cover; the carrier's movement is divided by it.
  const float span = static_cast<float>(steps) * kStepDt;
  for (Rigidbody* rb : im.Bodies) {
    btRigidBody* b = rb->BulletBody();
    engine::Transform& t = rb->transform();
    switch (rb->Type) {
      case BodyType::Static:
        if (const btTransform frame = BodyFrameFromObject(*rb); !(frame == b->getWorldTransform())) {
          b->setWorldTransform(frame);
          im.World.updateSingleAabb(b);
          MoveTriggers(rb->_triggerProxies, frame, im.World, true);
        }
        break;
      case BodyType::Kinematic: {
        const btTransform& now = b->getWorldTransform();
        // Start and target of this frame's move; Step interpolates between them, so the distance
        // is spread evenly over the steps.
        rb->_kinStartPos = ToGlm(now.getOrigin());
        rb->_kinStartRot = ToGlm(now.getRotation());
        const btTransform target = BodyFrameFromObject(*rb);
        rb->_kinTargetPos = ToGlm(target.getOrigin());
        rb->_kinTargetRot = ToGlm(target.getRotation());
        break;
      }
      case BodyType::Dynamic:
        // Code moved the object since physics last wrote it: the body jumps there.
        if (t.localPosition != rb->_writtenPosition || t.localRotation != rb->_writtenRotation) {
          const btTransform frame = BodyFrameFromObject(*rb);
          b->setWorldTransform(frame);
          b->setInterpolationWorldTransform(frame);
          // A sleeping body would otherwise hang at its new place without falling.
          b->activate(true);
          rb->_writtenPosition = t.localPosition;
          rb->_writtenRotation = t.localRotation;
        }
        break;
    }
    if (!rb->_carrier && rb->_carrierSamples > 0) rb->Detach();  // the carrier was destroyed
    if (engine::GameObject* carrier = rb->_carrier.Get()) {
      const engine::Vec3 pos = carrier->transform().position();
      const engine::Quat rot = carrier->transform().rotation();
      // A velocity takes two poses. The first sample only records one, and Step holds back
      // CarryBody until there are two.
      if (rb->_carrierSamples > 0) {
        rb->_carrierVel = (pos - rb->_carrierPos) / span;
        engine::Quat dq = glm::normalize(rot * glm::inverse(rb->_carrierRot));
        // q and -q are the same turn; making w positive picks the short way round. A turn of 90
        // degrees has w = 0.707, so the angle is 1.571 rad, and over a span of 0.1 s that is 15.71
        // rad/s.
        if (dq.w < 0) dq = -dq;
        const float angle = 2.0f * std::acos(std::min(1.0f, dq.w));
        const engine::Vec3 axis(dq.x, dq.y, dq.z);
        const float len = glm::length(axis);
        // With hardly any turn the axis has no usable length, so the result is zero and the
        // division is skipped.
        rb->_carrierOmega = len > 1e-7f ? axis / len * (angle / span) : engine::Vec3(0.0f);
      }
      rb->_carrierPos = pos;
      rb->_carrierRot = rot;
      ++rb->_carrierSamples;
    }
  }
}

void PhysicsWorld::Step(int index, int count) {
  Impl& im = *_impl;
  // Reaches exactly 1 on the last step: 4 steps give 0.25, 0.5, 0.75 and 1, so a kinematic body
  // ends on its target.
  const float fraction = static_cast<float>(index + 1) / static_cast<float>(count);
  for (Rigidbody* rb : im.Bodies) {
    btRigidBody* b = rb->BulletBody();
    if (rb->Type == BodyType::Kinematic) {
      // Bullet derives the kinematic velocity from this move, so contacts push with it.
      const engine::Vec3 pos = glm::mix(rb->_kinStartPos, rb->_kinTargetPos, fraction);
      const engine::Quat rot = glm::slerp(rb->_kinStartRot, rb->_kinTargetRot, fraction);
      b->setWorldTransform(MakeTransform(pos, rot));
    } else if (rb->Type == BodyType::Dynamic) {
      // Bullet clears a body's forces at the end of a simulation call, so they are applied afresh
      // in each step of the frame.
      if (rb->_force != engine::Vec3(0.0f)) b->applyCentralForce(ToBt(rb->_force));
      if (rb->_torque != engine::Vec3(0.0f)) b->applyTorque(ToBt(rb->_torque));
      // These act once: they are cleared on the spot, while forces stay until StepFrame resets
      // them after the last step.
      if (rb->_impulse != engine::Vec3(0.0f) || rb->_deltaV != engine::Vec3(0.0f)) {
        b->applyCentralImpulse(ToBt(rb->_impulse));
        b->setLinearVelocity(b->getLinearVelocity() + ToBt(rb->_deltaV));
        rb->_impulse = rb->_deltaV = engine::Vec3(0.0f);
      }
      if (rb->_force != engine::Vec3(0.0f) || rb->_torque != engine::Vec3(0.0f)) b->activate(true);
      if (rb->_carrier && rb->_carrierSamples >= 2) CarryBody(*rb, *b);
    }
    // The triggers follow before the simulation, so overlaps are tested at the pose from which the
    // body starts the step.
    MoveTriggers(rb->_triggerProxies, b->getWorldTransform(), im.World, false);
    // Taken before the solver runs, since a bounce changes the velocities. SnapshotVelocity works
    // from these when Scan computes closing speeds.
    rb->_snapLinear = ToGlm(b->getLinearVelocity());
    rb->_snapAngular = ToGlm(b->getAngularVelocity());
    rb->_snapCom = ToGlm(b->getCenterOfMassPosition());
  }
  // One copy serves both calls, so changes to the list made by a listener take effect from the
  // next step.
  auto listeners = im.Listeners;
  for (auto* l : listeners) l->PrePhysicsStep(kStepDt);
  // With 0 substeps Bullet advances by exactly the time given and keeps no clock of its own;
  // StepFrame does the counting.
  im.World.stepSimulation(kStepDt, 0, kStepDt);
  for (Rigidbody* rb : im.Bodies) {
    if (rb->Type != BodyType::Dynamic) continue;
    btRigidBody* b = rb->BulletBody();
    engine::Transform& t = rb->transform();
    const btTransform& frame = b->getWorldTransform();
    const engine::Quat rot = ToGlm(frame.getRotation());
    t.SetRotation(rot);
    // The body's origin is its centre of mass, so the turned offset is taken off to get back to
    // the object's position.
    t.SetPosition(ToGlm(frame.getOrigin()) - rot * rb->_comOffset);
    rb->_writtenPosition = t.localPosition;
    rb->_writtenRotation = t.localRotation;
  }
  for (auto* l : listeners) l->PostPhysicsStep(kStepDt);
  im.Tracker.Scan(im.Dispatcher, &PhysicsWorld::SnapshotVelocity);
  ++_stepCount;
}

void PhysicsWorld::CarryBody(Rigidbody& rb, btRigidBody& b) {
  // The body rides in the carrier's frame: each change of that frame's velocity is added to it.
  const engine::Vec3 com = ToGlm(b.getCenterOfMassPosition());
  const engine::Vec3 linear = rb.CarrierVelocityAt(com);
  const engine::Vec3 angular = rb._carrierOmega;
  // Only the change since the last call is added. If the carrier goes from 5 to 7, the body gains
  // 2 and keeps its own motion relative to the carrier.
  b.setLinearVelocity(b.getLinearVelocity() + ToBt(linear - rb._carrierLinear));
  b.setAngularVelocity(b.getAngularVelocity() + ToBt(angular - rb._carrierAngular));
  b.activate(true);
  rb._carrierLinear = linear;
  rb._carrierAngular = angular;
}

// Velocity of a point on a turning body: the linear part plus the spin crossed with the arm from
// the centre of mass. A spin of 2 rad/s about y and a point 1 m along x add (0, 0, -2). Colliders
// without a body, or on a static one, count as still.
engine::Vec3 PhysicsWorld::SnapshotVelocity(const Collider& c, const engine::Vec3& point) {
  const Rigidbody* rb = c.AttachedRigidbody();
  if (!rb || rb->Type == BodyType::Static) return engine::Vec3(0.0f);
  return rb->_snapLinear + glm::cross(rb->_snapAngular, point - rb->_snapCom);
}

void PhysicsWorld::DeliverEvents() { _impl->Tracker.Deliver(); }

// ---------------------------------------------------------------------------------------------
// Queries

std::vector<Collider*> PhysicsWorld::OverlapSphere(const engine::Vec3& center, float radius, std::uint32_t layerMask,
                                                   QueryTriggers triggers) {
  // Builds in pending changes first, so the query also sees colliders registered a moment ago.
  Flush();
  std::vector<Collider*> out;
  if (!(radius > 0.0f)) return out;
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));

  struct Callback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* Probe = nullptr;
    std::uint32_t Mask = 0;
    bool Triggers = false;
    std::vector<Collider*>* Out = nullptr;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const Proxy* p = ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
      return p && (p->Layers & Mask) != 0 && (Triggers || !p->HasTrigger);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
      // Bullet also reports points that are near but still apart; those have a positive distance.
      if (cp.getDistance() > 0.0f) return 0;
      // The probe can arrive as either of the two objects, so the other one is looked up by
      // comparison.
      const bool firstIsProbe = w0->getCollisionObject() == Probe;
      const Proxy* p = ProxyOf(firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject());
      Collider* c = p ? p->ColliderAt(firstIsProbe ? index1 : index0) : nullptr;
      // needsCollision lets in a whole compound if one of its layers matches, so the collider
      // itself is checked here. It may report several points, hence AddUnique.
      if (c && (LayerBit(c->gameObject().layer) & Mask) != 0 && (Triggers || !c->IsTrigger)) AddUnique(*Out, c);
      return 0;
    }
  } cb;
  cb.Probe = &probe;
  cb.Mask = layerMask;
  cb.Triggers = triggers == QueryTriggers::Collide;
  cb.Out = &out;
  _impl->World.contactTest(&probe, cb);
  // Sorting by id makes the result independent of the order in which Bullet visits the objects.
  std::sort(out.begin(), out.end(), [](Collider* a, Collider* b) { return a->Id() < b->Id(); });
  return out;
}

// Stops at the broadphase: it returns objects whose boxes overlap the sphere's box, along with
// those boxes. The sphere itself may miss some of them, and a compound is included if one of its
// colliders has a wanted layer.
std::vector<OverlapCandidate> PhysicsWorld::OverlapSphereCandidates(const engine::Vec3& center, float radius,
                                                                    std::uint32_t layerMask, QueryTriggers triggers) {
  Flush();
  std::vector<OverlapCandidate> out;
  if (!(radius > 0.0f)) return out;
  // The bounds contactTest takes for OverlapSphere's probe, computed the same way.
  btSphereShape sphere(radius);
  btVector3 lo, hi;
  sphere.getAabb(btTransform(btQuaternion::getIdentity(), ToBt(center)), lo, hi);
  struct Callback : btBroadphaseAabbCallback {
    std::uint32_t Mask = 0;
    bool Triggers = false;
    std::vector<OverlapCandidate>* Out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
      const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      const Proxy* p = ProxyOf(object);
      if (!p || (p->Layers & Mask) == 0 || (!Triggers && p->HasTrigger)) return true;
      Out->push_back({object, {proxy->m_aabbMin.x(), proxy->m_aabbMin.y(), proxy->m_aabbMin.z(),
                               proxy->m_aabbMax.x(), proxy->m_aabbMax.y(), proxy->m_aabbMax.z()}});
      return true;
    }
  } cb;
  cb.Mask = layerMask;
  cb.Triggers = triggers == QueryTriggers::Collide;
  cb.Out = &out;
  _impl->Broadphase.aabbTest(lo, hi, cb);
  return out;
}

bool PhysicsWorld::Raycast(const engine::Vec3& origin, const engine::Vec3& direction, float maxDistance,
                           std::uint32_t layerMask, RaycastHit& hit, QueryTriggers triggers) {
  Flush();
  const float len = glm::length(direction);
  // Refuses a zero direction, which could not be normalised, and NaN in either value.
  if (!(len > 0.0f) || !(maxDistance > 0.0f)) return false;
  const engine::Vec3 dir = direction / len;
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
  FilteredRay ray(from, to, layerMask, triggers == QueryTriggers::Collide, nullptr);
  _impl->World.rayTest(from, to, ray);
  if (!ray.hasHit() || !ray.Hit) return false;
  hit.collider = ray.Hit;
  hit.Object = engine::Handle<engine::GameObject>(ray.Hit->gameObject().weak_from_this().lock());
  hit.Point = ToGlm(ray.m_hitPointWorld);
  hit.Normal = ToGlm(ray.m_hitNormalWorld.normalized());
  // The fraction runs along the whole ray, whose length is maxDistance whatever the length of
  // direction: 0.25 on a ray of 8 is a distance of 2.
  hit.Distance = ray.m_closestHitFraction * maxDistance;
  return true;
}

// Does not flush, unlike the queries above, so a call made during a step cannot rebuild the bodies
// being walked. The row of the layer matrix serves as the mask, triggers are passed over, and so
// is the body given as ignore. On a miss it returns null and leaves the output arguments
// untouched; fraction runs from 0 at from to 1 at to.
const btCollisionObject* PhysicsWorld::CastForBody(const engine::Vec3& from, const engine::Vec3& to,
                                                   const Rigidbody* ignore, int layer, engine::Vec3& point,
                                                   engine::Vec3& normal, float& fraction) {
  const btVector3 a = ToBt(from), b = ToBt(to);
  FilteredRay ray(a, b, LayerCollisionMask(layer), false, ignore);
  _impl->World.rayTest(a, b, ray);
  if (!ray.hasHit() || !ray.Hit) return nullptr;
  point = ToGlm(ray.m_hitPointWorld);
  normal = ToGlm(ray.m_hitNormalWorld.normalized());
  fraction = ray.m_closestHitFraction;
  return ray.m_collisionObject;
}

}  // namespace physics
