/*
 * Picks the level with a speed pad jump and builds its pad and water as level objects, each placed
 * by its centre with a size rounded for the file.
 */
#include "level_generator/level_pad.hpp"

#include <cmath>

#include "level_generator/level_numbers.hpp"

using engine::Json;

bool HasSpeedPadJump(int level) { return level == 144; }

LevelObject SpeedPad(double x, double nearZ, double width) {
  LevelObject o;
  o.Type = "PlatformSpeed";
  // The caller gives the near end, the object needs the centre: nearZ 10 puts it at 11.5.
  const double z = nearZ + PadJumpLayout::kPadLength / 2.0;
  o.Position = engine::Vec3(static_cast<float>(x), 0.0f, static_cast<float>(z));
  o.Rotation = engine::Vec3(0.0f);
  // A short slow motion over the water, so a player sees the jump.
  o.Fields = {{"Type", "PlatformSpeed"},
              {"Size", Json::array({Round(width), 0.2, PadJumpLayout::kPadLength})},
              {"Force", PadJumpLayout::kForce},
              {"IsSlowMotion", true},
              {"Scale", 0.5},
              {"TimeBegin", 0.3},
              {"TimeResume", 0.8}};
  return o;
}

LevelObject WaterZone(double x, double z, double width, double length) {
  LevelObject o;
  o.Type = "DeathPoint";
  o.Position = engine::Vec3(static_cast<float>(x), 0.0f, static_cast<float>(z));
  o.Rotation = engine::Vec3(0.0f);
  // Position is not among the fields; TurnObject writes it there from the struct.
  o.Fields = {{"Type", "DeathPoint"}, {"Size", Json::array({Round(width), 0.4, Round(length)})}};
  return o;
}
