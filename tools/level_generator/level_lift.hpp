#pragma once
#include "game/modes/level_file.hpp"

/// Levels whose lot on a deck is served by a lift at its near edge instead of a ramp: the player
/// drives onto the lift, shifts to N, rides up and drives off onto the deck.
bool HasLift(int level);
/// Seconds a lift takes per metre it rises.
inline constexpr double kLiftSecondsPerMetre = 2.5;
/// Thickness of a lift's deck, metres.
inline constexpr double kLiftDeck = 0.1;
/// A lift `width` by `length` metres centred on (x, z), lined up with the lane along +z, that
/// rises until the top of its deck is `height` up.
LevelObject LiftPlatform(double x, double z, double width, double length, double height);
