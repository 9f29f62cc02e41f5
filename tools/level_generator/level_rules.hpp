#pragma once
#include <vector>

#include "game/modes/level_file.hpp"
#include "level_generator/level_feasibility.hpp"

/// The rule objects a generated level carries: a traffic light whose stop line crosses the lane
/// between the start and the bays, and a signal check on the lane just before the turn into the
/// first bay, asking for that turn's signal.
struct LevelRules {
  /// A traffic light with its stop line.
  bool Light = false;
  /// A signal check before the first turn.
  bool SignalCheck = false;
  /// Whether the level carries any rule object.
  bool Any() const { return Light || SignalCheck; }
};

/// The rule objects of generated level `level` (none for most levels).
LevelRules RulesOf(int level);

/// Seconds of each phase of the light in `level`, red first.
int LightPhaseSeconds(int level);

/// A z, or a distance, that lies behind everything: no crossing, no deck.
inline constexpr double kNoCrossing = -1e9;

/// The lot round the rule objects, in the generator's frame: the car starts facing +z and drives
/// up the lane before it turns off it.
struct RuleLot {
  /// Inner faces of the side walls, x metres.
  double X0 = 0.0, X1 = 0.0;
  /// Near edge of a deck the lot stands on, z metres (when DeckHeight > 0).
  double DeckZ0 = 0.0;
  /// Height of that deck, metres (0: the lot is on the ground).
  double DeckHeight = 0.0;
  /// Half the aisle between the bay rows' mouths (the lane's room), metres.
  double AisleHalf = 4.0;
  /// Far edge of a crossing or an enemy's band ahead of the start, z metres (kNoCrossing: none).
  double CrossingFar = kNoCrossing;
  /// Every slot a bay or a parked car stands in; obstacles; places kept for traffic.
  std::vector<Rect2> Slots, Obstacles, Reserved;
};

/// The largest rear-axle z the start of `level` (its route composed, the start at the route's
/// first pose) may have so that `rules` fit before the first turn; a crossing ahead of the start
/// may end `crossingFarAhead` metres beyond its rear axle (kNoCrossing: none). The generator
/// lengthens the first straight run to reach it.
double RulesStartLimit(const LevelRules& rules, const LevelDefinition& level, const DesignCar& car, double crossingFarAhead);

/// Adds the rule objects to `level` in the generator's frame and what they cover to
/// `lot.Reserved`; false when they do not fit this layout (the recipe is drawn again).
bool PlaceRuleObjects(const LevelRules& rules, RuleLot& lot, LevelDefinition& level, const DesignCar& car);
