/*
 * Hands each velocity or pose query to the Bullet body when there is one, and otherwise to pending
 * fields or the transform, so callers need not know whether the body has entered the world. Forces
 * and torques only add up in fields here; nothing reaches Bullet from those calls. Joining and
 * leaving the world goes through `PhysicsWorld`. The carrier fields hold the motion of a platform,
 * read once at attaching as the baseline for later changes.
 */
#include "physics/rigidbody.hpp"

#include "engine/game_object.hpp"
#include "physics/bullet_math.hpp"
#include "physics/physics_world.hpp"

#include <btBulletDynamicsCommon.h>

namespace physics {

Rigidbody::~Rigidbody() {
  if (_proxy)
    if (auto* w = PhysicsWorld::Get()) w->RemoveBody(this, true);
}

void Rigidbody::OnEnable() {
  if (auto* w = PhysicsWorld::Get()) w->AddBody(this);
}

void Rigidbody::OnDisable() {
  if (auto* w = PhysicsWorld::Get()) w->RemoveBody(this);
}

void Rigidbody::Refresh() {
  if (auto* w = PhysicsWorld::Get(); w && IsActiveAndEnabled()) w->RefreshBody(this);
}

engine::Vec3 Rigidbody::Velocity() const {
  if (auto* b = BulletBody()) return ToGlm(b->getLinearVelocity());
  return _pendingVelocity;
}

void Rigidbody::SetVelocity(const engine::Vec3& velocity) {
  if (auto* b = BulletBody()) {
    b->setLinearVelocity(ToBt(velocity));
    b->activate(true);
  } else {
    _pendingVelocity = velocity;
  }
}

engine::Vec3 Rigidbody::AngularVelocity() const {
  if (auto* b = BulletBody()) return ToGlm(b->getAngularVelocity());
  return _pendingAngular;
}

void Rigidbody::SetAngularVelocity(const engine::Vec3& omega) {
  if (auto* b = BulletBody()) {
    b->setAngularVelocity(ToBt(omega));
    b->activate(true);
  } else {
    _pendingAngular = omega;
  }
}

// `Mass` is read at the call: an acceleration of 2 m/s² on 1000 kg adds 2000 N, and a later change
// of `Mass` does not rescale it.
void Rigidbody::AddForce(const engine::Vec3& force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: _force += force; break;
    case ForceMode::Acceleration: _force += force * Mass; break;
    case ForceMode::Impulse: _impulse += force; break;
    case ForceMode::VelocityChange: _deltaV += force; break;
  }
}

void Rigidbody::AddTorque(const engine::Vec3& torque) { _torque += torque; }

engine::Vec3 Rigidbody::WorldCenterOfMass() const {
  if (auto* b = BulletBody()) return ToGlm(b->getCenterOfMassPosition());
  return transform().TransformPoint(CenterOfMass);
}

engine::Vec3 Rigidbody::PointVelocity(const engine::Vec3& worldPoint) const {
  if (auto* b = BulletBody()) return ToGlm(b->getVelocityInLocalPoint(ToBt(worldPoint) - b->getCenterOfMassPosition()));
  return _pendingVelocity;
}

void Rigidbody::AttachTo(engine::GameObject* movingParent) {
  if (!movingParent) {
    Detach();
    return;
  }
  // Attaching again to the same carrier changes nothing, so the baseline below survives repeated
  // calls.
  if (_carrier.Get() == movingParent) return;
  _carrier = movingParent->GetHandle();
  _carrierPos = movingParent->transform().position();
  _carrierRot = movingParent->transform().rotation();
  _carrierSamples = 1;
  // The body is taken to move with its carrier already: a kinematic carrier tells its velocity,
  // anything else is taken to stand still at this moment.
  _carrierVel = _carrierOmega = engine::Vec3(0.0f);
  if (auto* kin = movingParent->GetComponentInChildren<Rigidbody>(); kin && kin->Type == BodyType::Kinematic) {
    _carrierVel = kin->PointVelocity(_carrierPos);
    _carrierOmega = kin->AngularVelocity();
  }
  // Needs the carrier handle, position and velocities set above, since `CarrierVelocityAt` reads
  // them all.
  _carrierLinear = CarrierVelocityAt(WorldCenterOfMass());
  _carrierAngular = _carrierOmega;
}

void Rigidbody::Detach() {
  _carrier.Reset();
  _carrierSamples = 0;
  _carrierVel = _carrierOmega = _carrierLinear = _carrierAngular = engine::Vec3(0.0f);
}

engine::Vec3 Rigidbody::CarrierVelocityAt(const engine::Vec3& worldPoint) const {
  if (!_carrier) return engine::Vec3(0.0f);
  // Rigid motion: a carrier spinning at 1 rad/s about y adds 2 m/s along -z at a point 2 m along
  // x.
  return _carrierVel + glm::cross(_carrierOmega, worldPoint - _carrierPos);
}

void Rigidbody::WakeUp() {
  if (auto* b = BulletBody()) b->activate(true);
}

bool Rigidbody::IsSleeping() const {
  auto* b = BulletBody();
  return b && b->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace physics
