#pragma once
#include <functional>
#include <vector>

#include "engine/random.hpp"
#include "game/modes/level_file.hpp"

/// The first generated level whose lot has moving traffic: pedestrians on a crossing near the start,
/// a shuttle car at the far end and, where both rows face each other, a car changing bays.
inline constexpr int kFirstTrafficLevel = 121;

/// Levels whose lane between the start and the bays is patrolled by an enemy car instead of
/// walked by pedestrians: the player waits for it to pass.
bool HasEnemyPatrol(int level);
/// Levels whose car changing bays crosses the route ahead of the player, setting off late enough
/// that the player meets it and waits for it.
bool HasWaitingBayCar(int level);
/// Seconds such a car waits before it sets off.
inline constexpr double kWaitingCarDelay = 5.0;
/// Levels where a car parked nose first in a bay along the route backs out into the lane while
/// the player comes up it, then drives off to the far end of the lot: the player waits for it.
bool HasBackingOutCar(int level);
/// Seconds such a car waits before it backs out, and stands in the lane before driving off.
inline constexpr double kBackingOutDelay = 3.0;
inline constexpr double kBackingOutPause = 1.0;
/// Levels whose car across the far end is a path car (CarAI) instead of a shuttling traffic car.
bool HasPathCar(int level);
/// A path car of `model` driving to and fro across the lot at `z`, its centre from x0 to x1, at
/// `speed` m/s.
LevelObject PathCar(int model, double x0, double x1, double z, double speed);
/// Half the depth of the band an enemy car patrols, metres: its body and a little room.
inline constexpr double kEnemyBandHalf = 1.5;
/// An enemy car driving to and fro across the lot at `z`, its centre from x0 to x1, at `speed`
/// m/s, setting off from the x0 end.
LevelObject EnemyPatrol(double x0, double x1, double z, double speed);

/// Two pedestrians (a man and a woman) walking to and fro along a crossing at `z` from x0 to x1,
/// `y` above the ground, at an easy walking pace, one from each side.
std::vector<LevelObject> CrossingPedestrians(double x0, double x1, double z, double y, engine::Random& rng);
/// The white stripes of a zebra crossing `width` deep at `z` from x0 to x1.
std::vector<LevelMarking> ZebraCrossing(double x0, double x1, double z, double y, double width);
/// A traffic car of `model` standing at (x, z) facing `yaw` degrees whose head is driven to
/// `target`: once (None) or to and fro (Yoyo) with the given delay and stop time.
LevelObject TrafficCar(int model, double x, double z, double yaw, const engine::Vec3& target, bool yoyo, double delay,
                       double stopTime);
/// A traffic car of `model` parked at (x, z) facing `yaw` degrees that backs straight out until its
/// head is at `target`, waits `pause` s and drives off forwards, steering until its head reaches
/// `driveOff`, where it stays.
LevelObject BackingOutCar(int model, double x, double z, double yaw, const engine::Vec3& target,
                          const engine::Vec3& driveOff, double delay, double pause);
/// Turns an object's own points (its target, its path, its stop line) with `place`, as the rest of the lot turns,
/// and its heading by `turn` degrees.
void TurnObject(LevelObject& object, const std::function<void(engine::Vec3&)>& place, float turn);
/// A typed level object of `type` at `position` facing `yaw` degrees, with the type's own `fields`.
LevelObject TypedObject(const char* type, const engine::Vec3& position, float yaw, engine::Json fields);
/// A position as a level file keeps it, to 0.001 m.
engine::Json FilePoint(double x, double y, double z);
