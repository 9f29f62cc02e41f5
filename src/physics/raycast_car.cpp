#include "physics/raycast_car.hpp"

#include <algorithm>
#include <cmath>

#include "physics/bullet_math.hpp"
#include "engine/game_object.hpp"
#include "physics/physics_world.hpp"
#include "physics/rigidbody.hpp"

#include <btBulletDynamicsCommon.h>

namespace physics {
namespace {

// Share of the lateral slip velocity each wheel removes per step; the four wheels together take
// out most of it every step without overshooting (they are solved side by side, not in turn).
constexpr btScalar kSideRelaxation = 0.2f;

// Effective mass of the body for an impulse along `dir` at `relPos` from its centre of mass.
btScalar EffectiveMass(const btRigidBody& body, const btVector3& relPos, const btVector3& dir) {
  const btVector3 arm = relPos.cross(dir);
  const btScalar denom = body.getInvMass() + arm.dot(body.getInvInertiaTensorWorld() * arm);
  return denom > SIMD_EPSILON ? btScalar(1) / denom : btScalar(0);
}

}  // namespace

void* CarRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  engine::Vec3 point, normal;
  float fraction = 1.0f;
  LastHit = _world.CastForBody(ToGlm(from), ToGlm(to), &_body, _body.gameObject().layer, point, normal, fraction);
  if (!LastHit) return nullptr;
  result.m_hitPointInWorld = ToBt(point);
  result.m_hitNormalInWorld = ToBt(normal);
  result.m_distFraction = fraction;
  return const_cast<btCollisionObject*>(LastHit);
}

btVector3 RaycastCar::GroundVel(int wheel, const btVector3& point) const {
  return GroundVelocityAt ? GroundVelocityAt(Ground[wheel], point) : btVector3(0, 0, 0);
}

void RaycastCar::updateVehicle(btScalar step) {
  for (int i = 0; i < getNumWheels(); ++i) updateWheelTransform(i, false);
  btRigidBody* chassis = getRigidBody();
  for (int i = 0; i < getNumWheels(); ++i) {
    btWheelInfo& w = m_wheelInfo[i];
    rayCast(w);
    Ground[i] = w.m_raycastInfo.m_isInContact ? _raycaster->LastHit : nullptr;
    if (w.m_raycastInfo.m_isInContact && w.m_clippedInvContactDotSuspension < 10.0f) {
      // Spring speed relative to the ground, so a rising platform does not read as a bump.
      const btScalar groundNormalVel = w.m_raycastInfo.m_contactNormalWS.dot(GroundVel(i, w.m_raycastInfo.m_contactPointWS));
      w.m_suspensionRelativeVelocity -= groundNormalVel * w.m_clippedInvContactDotSuspension;
    }
  }
  updateSuspension(step);

  // Anti-roll bars move load from the more compressed wheel of an axle to the other one.
  for (int axle = 0; axle < 2; ++axle) {
    btWheelInfo& left = m_wheelInfo[axle * 2];
    btWheelInfo& right = m_wheelInfo[axle * 2 + 1];
    if (!left.m_raycastInfo.m_isInContact || !right.m_raycastInfo.m_isInContact) continue;
    const btScalar diff = right.m_raycastInfo.m_suspensionLength - left.m_raycastInfo.m_suspensionLength;
    const btScalar force = AntiRoll[axle] * diff;  // positive: the left wheel is more compressed
    left.m_wheelsSuspensionForce = std::max(btScalar(0), left.m_wheelsSuspensionForce + force);
    right.m_wheelsSuspensionForce = std::max(btScalar(0), right.m_wheelsSuspensionForce - force);
  }

  for (int i = 0; i < getNumWheels(); ++i) {
    btWheelInfo& w = m_wheelInfo[i];
    const btScalar force = std::min(w.m_wheelsSuspensionForce, w.m_maxSuspensionForce);
    if (force <= 0) continue;
    const btVector3 relPos = w.m_raycastInfo.m_contactPointWS - chassis->getCenterOfMassPosition();
    chassis->applyImpulse(w.m_raycastInfo.m_contactNormalWS * force * step, relPos);
  }

  updateFriction(step);

  const btTransform& frame = getChassisWorldTransform();
  const btVector3 chassisForward = frame.getBasis().getColumn(getForwardAxis());
  for (int i = 0; i < getNumWheels(); ++i) {
    btWheelInfo& w = m_wheelInfo[i];
    if (w.m_raycastInfo.m_isInContact) {
      const btVector3 relPos = w.m_raycastInfo.m_hardPointWS - chassis->getCenterOfMassPosition();
      const btVector3 vel =
          chassis->getVelocityInLocalPoint(relPos) - GroundVel(i, w.m_raycastInfo.m_contactPointWS);
      btVector3 fwd = chassisForward - w.m_raycastInfo.m_contactNormalWS *
                                           chassisForward.dot(w.m_raycastInfo.m_contactNormalWS);
      w.m_deltaRotation = fwd.dot(vel) * step / w.m_wheelsRadius;
    }
    w.m_rotation = std::fmod(w.m_rotation + w.m_deltaRotation, SIMD_2_PI);
    w.m_deltaRotation *= btScalar(0.99);  // a wheel in the air slowly stops
  }
}

void RaycastCar::updateFriction(btScalar step) {
  const int n = getNumWheels();
  btRigidBody* chassis = getRigidBody();
  int onGround = 0;
  for (int i = 0; i < n; ++i)
    if (m_wheelInfo[i].m_raycastInfo.m_isInContact) ++onGround;
  std::array<btVector3, kWheels> axle, forward;
  std::array<btScalar, kWheels> side{}, along{};
  const btMatrix3x3& basis = getChassisWorldTransform().getBasis();
  const btVector3 up = basis.getColumn(getUpAxis());
  for (int i = 0; i < n; ++i) {
    GripUsed[i] = 0;
    const btWheelInfo& w = m_wheelInfo[i];
    if (!w.m_raycastInfo.m_isInContact) continue;
    const btVector3& normal = w.m_raycastInfo.m_contactNormalWS;
    // The wheel's right axis, turned by its steering angle about the body's up axis (a positive
    // angle turns the wheel towards the right), laid onto the ground.
    const btVector3 right = basis.getColumn(getRightAxis());
    axle[i] = right.rotate(up, w.m_steering);
    axle[i] -= normal * axle[i].dot(normal);
    axle[i].normalize();
    forward[i] = axle[i].cross(normal).normalized();

    const btVector3& point = w.m_raycastInfo.m_contactPointWS;
    const btVector3 relPos = point - chassis->getCenterOfMassPosition();
    const btVector3 vel = chassis->getVelocityInLocalPoint(relPos) - GroundVel(i, point);
    side[i] = -kSideRelaxation * vel.dot(axle[i]) * EffectiveMass(*chassis, relPos, axle[i]);

    // The brake resists the wheel's rolling, drive included, up to its limit (Coulomb friction):
    // it holds a car against its engine as long as it is the stronger of the two.
    const btScalar drive = DriveForce[i] * step;
    const btScalar stop = -vel.dot(forward[i]) * EffectiveMass(*chassis, relPos, forward[i]) / onGround;
    const btScalar limit = BrakeForce[i] * step;
    along[i] = drive + std::clamp(stop - drive, -limit, limit);

    // Friction circle: the tyre gives at most grip times its load, shared by both directions.
    const btScalar maxImpulse = w.m_wheelsSuspensionForce * step * w.m_frictionSlip;
    const btScalar total = std::sqrt(side[i] * side[i] + along[i] * along[i]);
    if (maxImpulse <= 0) {
      side[i] = along[i] = 0;
      GripUsed[i] = total > 0 ? 1.0f : 0.0f;
    } else if (total > maxImpulse) {
      const btScalar scale = maxImpulse / total;
      side[i] *= scale;
      along[i] *= scale;
      GripUsed[i] = 1.0f;
    } else {
      GripUsed[i] = static_cast<float>(total / maxImpulse);
    }
  }
  for (int i = 0; i < n; ++i) {
    const btWheelInfo& w = m_wheelInfo[i];
    if (!w.m_raycastInfo.m_isInContact) continue;
    const btVector3 relPos = w.m_raycastInfo.m_contactPointWS - chassis->getCenterOfMassPosition();
    // Side and braking forces act at the contact patch, raised towards the centre of mass by
    // RollInfluence so the body leans and dives as much as a real one without tipping.
    const btVector3 lifted = relPos - up * (up.dot(relPos) * (btScalar(1) - w.m_rollInfluence));
    if (along[i] != 0) chassis->applyImpulse(forward[i] * along[i], lifted);
    if (side[i] != 0) chassis->applyImpulse(axle[i] * side[i], lifted);
  }
}

}  // namespace physics
