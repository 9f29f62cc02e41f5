#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/modes/level_file.hpp"
#include "level_generator/level_feasibility.hpp"
#include "level_generator/level_rules.hpp"
#include "support/shipped_levels.hpp"

namespace {
std::vector<const LevelObject*> OfType(const LevelDefinition& d, const std::string& type) {
  std::vector<const LevelObject*> out;
  for (const LevelObject& o : d.Objects)
    if (o.Type == type) out.push_back(&o);
  return out;
}

// The trigger of a rule object: `area` {Position, Size} of the entry, turned like the entry.
Rect2 Trigger(const LevelObject& o, const engine::Json& area) {
  const auto& p = area.at("Position");
  const auto& s = area.at("Size");
  return {p[0].get<double>(), p[2].get<double>(), s[0].get<double>() / 2.0, s[2].get<double>() / 2.0, o.Rotation.y};
}

/// When the design car's front entered a trigger along the route: the gear it drove in, the bays
/// parked in before, and the turn of the next move that turns.
struct Entry {
  CarEnum::CurrentGear Gear;
  int BaysBefore;
  double NextTurn;
};

std::vector<Entry> FrontEntries(const LevelDefinition& d, const Rect2& trigger) {
  const DesignCar car;
  const LevelFeasibility f(d, car);
  const auto inside = [&](const CarPose& p) {
    const double yaw = p.Yaw * 3.14159265358979323846 / 180.0, ahead = car.RearAxle + car.Length / 2.0;
    return LevelFeasibility::Overlap({p.X + std::sin(yaw) * ahead, p.Z + std::cos(yaw) * ahead, 0.001, 0.001, 0.0}, trigger);
  };
  std::vector<Entry> out;
  CarPose pose = f.StartPose();
  bool was = inside(pose);
  int bays = 0;
  for (std::size_t i = 0; i < d.Route.size(); ++i) {
    const LevelRouteMove& m = d.Route[i];
    if (m.Gear == CarEnum::CurrentGear::P) {
      ++bays;
      continue;
    }
    for (int k = 1; k <= 400; ++k) {
      const bool is = inside(LevelFeasibility::Advance(pose, m, k / 400.0));
      if (is && !was) {
        double turn = 0.0;
        for (std::size_t j = i; j < d.Route.size() && turn == 0.0; ++j) turn = d.Route[j].Turn;
        out.push_back({m.Gear, bays, turn});
      }
      was = is;
    }
    pose = LevelFeasibility::Advance(pose, m, 1.0);
  }
  return out;
}

// The route's body poses come no nearer than `room` metres to `r`.
bool RouteKeepsClearOf(const LevelDefinition& d, const Rect2& r, double room) {
  const LevelFeasibility f(d);
  CarPose pose = f.StartPose();
  for (const LevelRouteMove& m : d.Route) {
    if (m.Gear == CarEnum::CurrentGear::P) continue;
    for (int k = 0; k <= 400; ++k)
      if (LevelFeasibility::Overlap(f.Body(LevelFeasibility::Advance(pose, m, k / 400.0)), r, room)) return false;
    pose = LevelFeasibility::Advance(pose, m, 1.0);
  }
  return true;
}
}  // namespace

TEST(LevelRules, OnlyTheTabledLevelsAmongTheLastThirtyCarryRuleObjects) {
  int withRules = 0;
  for (int n = 11; n <= 180; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    const LevelRules rules = RulesOf(n);
    if (n < 151) {
      EXPECT_FALSE(rules.Any());
    }
    withRules += rules.Any();
    const LevelDefinition d = ShippedParkingLevel(n);
    EXPECT_EQ(OfType(d, "TrafficLight").size(), rules.Light ? 1u : 0u);
    EXPECT_EQ(OfType(d, "SignalCheck").size(), rules.SignalCheck ? 1u : 0u);
  }
  EXPECT_GT(withRules, 1) << "several of the last levels carry rule objects";
}

TEST(LevelRules, TheLightStandsBeforeTheBaysAndTheCheckBeforeTheFirstTurn) {
  for (int n = 151; n <= 180; ++n) {
    const LevelRules rules = RulesOf(n);
    if (!rules.Any()) continue;
    SCOPED_TRACE("level " + std::to_string(n));
    const LevelDefinition d = ShippedParkingLevel(n);
    for (const LevelObject* light : OfType(d, "TrafficLight")) {
      EXPECT_EQ(light->Fields.at("TimeTraffic").get<int>(), LightPhaseSeconds(n));
      // Crossed once, driving forward on the way to the first bay: never backed into, never met again.
      const std::vector<Entry> entries = FrontEntries(d, Trigger(*light, light->Fields.at("StopLine")));
      ASSERT_EQ(entries.size(), 1u);
      EXPECT_EQ(entries[0].Gear, CarEnum::CurrentGear::D);
      EXPECT_EQ(entries[0].BaysBefore, 0);
      const Rect2 post{light->Position.x, light->Position.z, 0.2, 0.2, 0.0};
      EXPECT_TRUE(RouteKeepsClearOf(d, post, 0.5)) << "the post stands beside the way, not in it";
    }
    for (const LevelObject* check : OfType(d, "SignalCheck")) {
      const std::vector<Entry> entries = FrontEntries(d, Trigger(*check, check->Fields));
      ASSERT_EQ(entries.size(), 1u);
      EXPECT_EQ(entries[0].Gear, CarEnum::CurrentGear::D);
      EXPECT_EQ(entries[0].BaysBefore, 0);
      // It asks for the way the car turns next (a growing yaw turns right).
      ASSERT_NE(entries[0].NextTurn, 0.0);
      EXPECT_EQ(check->Fields.at("LightType").get<std::string>(), entries[0].NextTurn > 0 ? "Right" : "Left");
      if (rules.Light) {
        // The stop line comes first: the check lies further along the way from the start.
        const LevelObject* light = OfType(d, "TrafficLight")[0];
        const double yaw = d.CarRotation.y * 3.14159265358979323846 / 180.0;
        const auto along = [&](const Rect2& r) {
          return (r.X - d.CarPosition.x) * std::sin(yaw) + (r.Z - d.CarPosition.z) * std::cos(yaw);
        };
        EXPECT_GT(along(Trigger(*check, check->Fields)), along(Trigger(*light, light->Fields.at("StopLine"))) + 1.0);
      }
    }
  }
}
