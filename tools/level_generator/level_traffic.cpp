/*
 * Builds the moving traffic of a level, and the stripes of a crossing, and turns finished objects
 * into their final place. The builders work in the generator's frame and pass through Object,
 * which sets the pose in the struct and the type in both struct and fields. TurnObject comes after
 * them: it moves the pose and the points held in the fields together, then copies the pose into
 * the fields.
 */
#include "level_generator/level_traffic.hpp"

#include <cmath>

#include "level_generator/level_numbers.hpp"

using engine::Json;
using engine::Vec3;

namespace {
// Expects an array of at least three numbers, the form Point writes.
Vec3 ReadPoint(const Json& j) { return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()}; }

LevelObject Object(const char* type, const Vec3& position, float yaw, Json fields) {
  LevelObject o;
  o.Type = type;
  o.Position = position;
  o.Rotation = Vec3(0.0f, yaw, 0.0f);
  o.Fields = std::move(fields);
  // Set after the move, so it replaces any Type the caller put in the fields.
  o.Fields["Type"] = type;
  return o;
}
}  // namespace

// Needs x0 below x1, or the duration turns negative. The draws from rng come in a fixed order, one
// for the gender and then one speed for each walker; changing their number or order shifts what
// the same seed gives afterwards.
std::vector<LevelObject> CrossingPedestrians(double x0, double x1, double z, double y, engine::Random& rng) {
  std::vector<LevelObject> out;
  const double length = x1 - x0;
  const char* genders[] = {"Male", "FeMale"};
  // The modulo below gives the two walkers different genders, whichever one the draw starts with.
  const int first = rng.Range(0, 2);
  for (int k = 0; k < 2; ++k) {
    // One walks from each side, on either half of the crossing's width.
    const double from = k == 0 ? x0 : x1, to = k == 0 ? x1 : x0, lane = z + (k == 0 ? -0.35 : 0.35);
    // Over 8 m, a speed of 1.25 m/s gives a duration of 6.4 s.
    const double speed = rng.Range(1.0f, 1.35f);
    const Vec3 start(static_cast<float>(from), static_cast<float>(y), static_cast<float>(lane));
    out.push_back(Object("HumanAI", start, k == 0 ? 90.0f : 270.0f,
                         {{"Gender", genders[(first + k) % 2]},
                          {"Path", Json::array({Point(from, y, lane), Point(to, y, lane)})},
                          {"Duration", Round(length / speed)},
                          {"Loop", "Yoyo"}}));
  }
  return out;
}

bool HasEnemyPatrol(int level) { return level == 135 || level == 151 || level == 156 || level == 175; }

bool HasWaitingBayCar(int level) { return level == 138; }

bool HasBackingOutCar(int level) { return level == 129 || level == 131 || level == 133 || level == 146 || level == 147 || level == 149; }

bool HasPathCar(int level) { return level == 160; }

// The car may run either way: the order of x0 and x1 picks the yaw, and the duration uses the
// distance without its sign. The speed must not be zero.
LevelObject PathCar(int model, double x0, double x1, double z, double speed) {
  const Vec3 start(static_cast<float>(x0), 0.0f, static_cast<float>(z));
  return Object("CarAI", start, x1 > x0 ? 90.0f : 270.0f,
                {{"Path", Json::array({Point(x0, 0.0, z), Point(x1, 0.0, z)})},
                 {"Duration", Round(std::fabs(x1 - x0) / speed)},
                 {"Loop", "Yoyo"},
                 {"CarModel", model}});
}

LevelObject EnemyPatrol(double x0, double x1, double z, double speed) {
  const Vec3 start(static_cast<float>(x0), 0.0f, static_cast<float>(z));
  return Object("CarEnemy", start, x1 > x0 ? 90.0f : 270.0f,
                {{"Path", Json::array({Point(x0, 0.0, z), Point(x1, 0.0, z)})}, {"Duration", Round(std::fabs(x1 - x0) / speed)}});
}

std::vector<LevelMarking> ZebraCrossing(double x0, double x1, double z, double y, double width) {
  std::vector<LevelMarking> out;
  const double stripe = 0.5;
  // Stripes and gaps are equally wide, and a stripe that would pass x1 is left out: from 0 to 4
  // the centres are 0.25, 1.25, 2.25 and 3.25.
  for (double x = x0 + stripe / 2; x + stripe / 2 <= x1; x += 2 * stripe) {
    LevelMarking m;
    m.Kind = MarkingKind::Line;
    m.Position = Vec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    m.Size = {static_cast<float>(stripe), static_cast<float>(width)};
    m.Color = {0.95f, 0.95f, 0.92f, 1.0f};
    out.push_back(m);
  }
  return out;
}

LevelObject TrafficCar(int model, double x, double z, double yaw, const Vec3& target, bool yoyo, double delay,
                       double stopTime) {
  Json fields = {{"LoopType", yoyo ? "Yoyo" : "None"}, {"Target", Point(target)}, {"Delay", Round(delay)}, {"CarModel", model}};
  // A one-way car gets no StopTime field, so the argument is dropped for it.
  if (yoyo) fields["StopTime"] = Round(stopTime);
  return Object("CarNPC", Vec3(static_cast<float>(x), 0.0f, static_cast<float>(z)), static_cast<float>(yaw), std::move(fields));
}

LevelObject BackingOutCar(int model, double x, double z, double yaw, const Vec3& target, const Vec3& driveOff,
                          double delay, double pause) {
  // The 0.0 never reaches the fields because yoyo is false; the pause is written as StopTime just
  // below.
  LevelObject o = TrafficCar(model, x, z, yaw, target, false, delay, 0.0);
  o.Fields["StopTime"] = Round(pause);
  o.Fields["Reverse"] = true;
  o.Fields["DriveOff"] = Point(driveOff);
  return o;
}

// The callback moves points and the turn only changes the yaw, so both must describe the same
// rotation. Call it once for each placement, as a second call moves the object again. Sizes stay
// as they are.
void TurnObject(LevelObject& object, const std::function<void(Vec3&)>& place, float turn) {
  place(object.Position);
  // Adding 720 keeps the result from going negative for turns such as -270: a yaw of 90 gives 540,
  // which wraps to 180.
  object.Rotation.y = std::fmod(object.Rotation.y + turn + 720.0f, 360.0f);
  Json& f = object.Fields;
  for (const char* key : {"Target", "DriveOff"})
    if (f.contains(key)) {
      Vec3 t = ReadPoint(f[key]);
      place(t);
      f[key] = Point(t);
    }
  if (f.contains("Path"))
    for (Json& p : f["Path"]) {
      Vec3 v = ReadPoint(p);
      place(v);
      p = Point(v);
    }
  if (f.contains("StopLine")) {
    Vec3 line = ReadPoint(f["StopLine"]["Position"]);
    place(line);
    f["StopLine"]["Position"] = Point(line);
  }
  // Copied last, so that the fields hold the moved pose, rounded, while the struct keeps it
  // unrounded.
  f["Position"] = Point(object.Position);
  f["Rotation"] = Point(object.Rotation);
}

// Lets other sources, such as the rule objects, build through the file-local Object.
LevelObject TypedObject(const char* type, const Vec3& position, float yaw, Json fields) {
  return Object(type, position, yaw, std::move(fields));
}

Json FilePoint(double x, double y, double z) { return Point(x, y, z); }
