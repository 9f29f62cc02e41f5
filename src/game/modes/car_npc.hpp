#pragma once
#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/routine.hpp"
#include "game/data/car_enum.hpp"
#include "game/framework/component_base.hpp"

#include <optional>

namespace physics {
class VehicleController;
}

/// A traffic car: a physics car that drives with full throttle towards a point and stops there
/// (None), or shuttles between its start and that point (Yoyo), pausing at each end. A hit by the
/// player's car brakes it for good; a revive puts it back at its start and starts the trip again.
/// A car parked nose first can instead back out of its bay (Reverse) and then drive off, steering
/// towards a point down the lane (DriveOff), where it stops for good.
/// It sits on the car's body object, whose children are the collider and the "Head" point.
class CarNPC : public Toval::ComponentBase {
public:
  /// Head within this distance of an end of the trip counts as arrived, metres.
  static constexpr float kArrival = 0.5f;

  /// None: drive to the target and stay; Yoyo: shuttle between start and target.
  CarEnum::CarNPCLoopType Type = CarEnum::CarNPCLoopType::None;
  /// Where the head is driven to (world).
  engine::Vec3 Target{0.0f};
  /// The car's front reference point.
  engine::Handle<engine::GameObject> Head;
  /// Seconds before the car sets off.
  float Delay = 0.0f;
  /// Seconds of the pause at each end of a shuttle, and before driving off after backing out.
  float StopTime = 0.0f;
  /// The trip to Target is driven backwards (a car backing out of its bay).
  bool Reverse = false;
  /// Where the head is driven on to after Target, forwards and steering towards it (world);
  /// none for a car that stays at Target.
  std::optional<engine::Vec3> DriveOff;

  /// Starts (or restarts) the trip: waits Delay, then drives forward (backwards with Reverse).
  void RunCar();
  /// Back to the start pose, braked, and the trip starts again.
  void Revive();
  /// Releases the brakes with the throttle at `value` (-1..1).
  void Run(float value);
  /// Brakes fully.
  void Stop();

  /// The trip is under way (set off, not hit).
  bool IsMoving() const { return _isMove; }
  /// On the way back to the start (Yoyo).
  bool IsReturning() const { return _isYoyo; }
  /// The player's car hit it; it stays braked until a revive.
  bool IsHit() const { return _hit; }
  /// On the leg from Target to DriveOff.
  bool IsDrivingOff() const { return _drivingOff; }
  /// A None trip that has reached its last point and stands there for good.
  bool IsFinished() const { return _finished; }
  /// Start and end of the trip (world, head positions; set when it sets off).
  engine::Vec3 PointFrom() const { return _pointFrom; }
  engine::Vec3 PointTo() const { return _pointTo; }
  /// Where the head stood when the level started.
  engine::Vec3 StartHead() const { return _startHead; }
  /// The car's heading when the level started, degrees.
  float StartYawDegrees() const { return _carNpcRotation.y; }
  /// The throttle the trip applies now (-1..1; 0 while braked).
  float Throttle() const;

  /// Every traffic car of the scene sets off (a run's start).
  static void StartAll();
  /// Every traffic car of the scene goes back to its start (the player revived).
  static void ReviveAll();

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::ContactInfo& contact) override;

private:
  physics::VehicleController* Car();
  engine::Vec3 HeadPosition() const;
  engine::Routine SetOff();
  engine::Routine DriveOnAfter(float seconds, float throttle);
  void Arrive();
  void SteerTowards(const engine::Vec3& point);

  engine::Handle<physics::VehicleController> _car;
  engine::Vec3 _pointFrom{0.0f}, _pointTo{0.0f}, _startHead{0.0f};
  engine::Vec3 _carNpcPosition{0.0f}, _carNpcRotation{0.0f};
  bool _isYoyo = false;
  bool _isMove = false;
  bool _hit = false;
  bool _started = false;
  bool _drivingOff = false;
  bool _finished = false;
  // The head is standing at an end waiting to leave; arrival there is not counted again until it
  // has left the arrival zone.
  bool _atEnd = false;
};
