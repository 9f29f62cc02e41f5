/*
 * Builds the moving platform that carries a car up to a deck, as a two-point vertical path whose
 * duration follows from the rise.
 */
#include "level_generator/level_lift.hpp"

#include <cmath>

#include "level_generator/level_numbers.hpp"

using engine::Json;

bool HasLift(int level) { return level == 123 || level == 128; }

LevelObject LiftPlatform(double x, double z, double width, double length, double height) {
  LevelObject o;
  o.Type = "CarPlatform";
  o.Position = engine::Vec3(static_cast<float>(x), 0.0f, static_cast<float>(z));
  o.Rotation = engine::Vec3(0.0f);
  // The path stops one deck thickness short of the height: a height of 1.1 gives a top of 1.0 and
  // 2.5 s.
  const double top = height - kLiftDeck;
  o.Fields = {{"Type", "CarPlatform"},
              {"Size", Json::array({Round(width), kLiftDeck, Round(length)})},
              {"Path", Json::array({Json::array({Round(x), 0.0, Round(z)}), Json::array({Round(x), Round(top), Round(z)})})},
              {"Duration", Round(top * kLiftSecondsPerMetre)}};
  return o;
}
