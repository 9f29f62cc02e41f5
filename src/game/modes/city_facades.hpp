#pragma once
#include "engine/game_object.hpp"
#include "game/modes/level_file.hpp"

/// Dresses the street sides of a city's buildings (its "Wall" obstacles): a band of glass on each
/// upper floor and, at the ground floor, a shop window under a coloured sign board. A side is
/// dressed when the street lies in front of it (no other building, inside the ground); the
/// dressing is drawn only and never collides.
/// Adds them under a "Facades" child of `root`; returns the number of shapes added.
int AddCityFacades(engine::GameObject& root, const LevelDefinition& level);
