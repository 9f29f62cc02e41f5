#include "autopilot/reference_scenarios.hpp"

#include <cmath>

namespace autopilot {

namespace {

constexpr float kPi = engine::kPi;

ReferenceScenario Make(std::string name, Vec2 lo, Vec2 hi) {
  return ReferenceScenario{std::move(name), WorldMap(lo, hi), CarGeometry{}, Pose2{}, ParkingBay{}, PlanStatus::Found};
}

// Parked cars facing `yaw` in a row of bays `pitch` metres apart along x, centred at z, `count` on
// each side of a free bay at x = xOffset.
void ParkedRow(WorldMap& map, float z, float yaw, float pitch, int count, float xOffset = 0.0f) {
  for (int i = -count; i <= count; ++i)
    if (i != 0) AddParkedCar(map, {xOffset + i * pitch, z}, yaw);
}

ReferenceScenario StraightInForward() {
  ReferenceScenario s = Make("straight_in_forward", {-15.0f, -6.0f}, {15.0f, 22.0f});
  ParkedRow(s.Map, 17.75f, 0.0f, 2.6f, 3);
  AddWall(s.Map, {-15.0f, 21.0f}, {15.0f, 21.0f});
  s.Start = {1.0f, 0.0f, 0.1f};
  s.Bay = {{0.0f, 17.75f}, 0.0f, 5.5f, 2.6f, true};
  return s;
}

ReferenceScenario ReversePerpendicular() {
  ReferenceScenario s = Make("reverse_perpendicular", {-16.0f, -6.5f}, {16.0f, 12.5f});
  // Bays on the far side of a 6 m aisle; the car must end nose out, so it backs in.
  ParkedRow(s.Map, 8.75f, kPi, 2.6f, 3);
  ParkedRow(s.Map, -2.75f, 0.0f, 2.6f, 4);
  AddWall(s.Map, {-16.0f, 12.0f}, {16.0f, 12.0f});
  s.Start = {-9.0f, 3.0f, 0.5f * kPi};
  s.Bay = {{0.0f, 8.75f}, kPi, 5.5f, 2.6f, true};
  return s;
}

ReferenceScenario AngledBay() {
  ReferenceScenario s = Make("angled_bay", {-16.0f, -3.0f}, {16.0f, 13.0f});
  const float yaw = 0.25f * kPi;
  const float pitch = 2.6f / std::sin(yaw);
  ParkedRow(s.Map, 8.0f, yaw, pitch, 2);
  AddWall(s.Map, {-16.0f, 12.5f}, {16.0f, 12.5f});
  s.Start = {-12.0f, 2.0f, 0.5f * kPi};
  s.Bay = {{0.0f, 8.0f}, yaw, 5.5f, 2.6f, true};
  return s;
}

ReferenceScenario ParallelParking() {
  ReferenceScenario s = Make("parallel_parking", {-1.0f, -20.0f}, {9.0f, 20.0f});
  const float gap = 1.5f * s.Car.Length;
  AddWall(s.Map, {-0.3f, -20.0f}, {-0.3f, 20.0f}, 0.6f);  // the kerb
  AddParkedCar(s.Map, {1.2f, -(0.5f * gap + 2.2f)}, 0.0f);
  AddParkedCar(s.Map, {1.2f, 0.5f * gap + 2.2f}, 0.0f);
  AddParkedCar(s.Map, {1.2f, -(0.5f * gap + 8.0f)}, 0.0f);
  s.Start = {3.6f, 3.0f, 0.0f};
  s.Bay = {{1.25f, 0.0f}, 0.0f, gap, 2.3f, true};
  return s;
}

ReferenceScenario TightGarage() {
  ReferenceScenario s = Make("tight_garage", {-12.0f, -5.0f}, {12.0f, 15.0f});
  // Inside: 2.5 m wide (0.35 m each side of the car), 5.2 m deep, open towards -z.
  AddWall(s.Map, {-1.35f, 7.4f}, {-1.35f, 12.7f}, 0.2f);
  AddWall(s.Map, {1.35f, 7.4f}, {1.35f, 12.7f}, 0.2f);
  AddWall(s.Map, {-1.35f, 12.7f}, {1.35f, 12.7f}, 0.2f);
  s.Start = {-4.0f, 0.0f, 0.3f};
  s.Bay = {{0.0f, 10.0f}, 0.0f, 5.2f, 2.5f, true};
  return s;
}

ReferenceScenario UTurnNarrowLot() {
  // A 7 m wide lane, too narrow to turn in one sweep: the bay lies behind the car, facing back.
  ReferenceScenario s = Make("u_turn_narrow_lot", {-3.5f, -2.0f}, {3.5f, 40.0f});
  s.Start = {0.0f, 10.0f, 0.0f};
  s.Bay = {{1.5f, 3.0f}, kPi, 5.5f, 2.6f, true};
  return s;
}

ReferenceScenario DetourBehindWall() {
  ReferenceScenario s = Make("detour_behind_wall", {-15.0f, -5.0f}, {15.0f, 22.0f});
  AddWall(s.Map, {-15.0f, 8.0f}, {6.0f, 8.0f}, 0.4f);
  s.Start = {0.0f, 0.0f, 0.0f};
  s.Bay = {{0.0f, 13.0f}, -0.5f * kPi, 5.5f, 2.6f, true};
  return s;
}

ReferenceScenario EnclosedBay() {
  ReferenceScenario s = Make("impossible_enclosed_bay", {-15.0f, -5.0f}, {15.0f, 22.0f});
  AddWall(s.Map, {-2.0f, 9.0f}, {2.0f, 9.0f});
  AddWall(s.Map, {-2.0f, 16.0f}, {2.0f, 16.0f});
  AddWall(s.Map, {-2.0f, 9.0f}, {-2.0f, 16.0f});
  AddWall(s.Map, {2.0f, 9.0f}, {2.0f, 16.0f});
  s.Start = {0.0f, 0.0f, 0.0f};
  s.Bay = {{0.0f, 12.5f}, 0.0f, 5.5f, 2.6f, false};
  s.Expected = PlanStatus::Unreachable;
  return s;
}

ReferenceScenario NarrowBay() {
  ReferenceScenario s = Make("impossible_narrow_bay", {-12.0f, -5.0f}, {12.0f, 15.0f});
  AddWall(s.Map, {-0.95f, 7.4f}, {-0.95f, 12.7f}, 0.2f);
  AddWall(s.Map, {0.95f, 7.4f}, {0.95f, 12.7f}, 0.2f);
  s.Start = {0.0f, 0.0f, 0.0f};
  s.Bay = {{0.0f, 10.0f}, 0.0f, 5.2f, 1.7f, false};
  s.Expected = PlanStatus::GoalBlocked;
  return s;
}

}  // namespace

void AddWall(WorldMap& map, Vec2 a, Vec2 b, float thickness) {
  const Vec2 d = b - a;
  const float length = glm::length(d);
  map.AddBox({(a + b) * 0.5f, {0.5f * thickness, 0.5f * (length + thickness)}, std::atan2(d.x, d.y)});
}

void AddParkedCar(WorldMap& map, Vec2 center, float yaw) { map.AddBox({center, {0.9f, 2.2f}, yaw}); }

std::vector<ReferenceScenario> ReferenceScenarios() {
  return {StraightInForward(), ReversePerpendicular(), AngledBay(),   ParallelParking(), TightGarage(),
          UTurnNarrowLot(),    DetourBehindWall(),     EnclosedBay(), NarrowBay()};
}

}  // namespace autopilot
