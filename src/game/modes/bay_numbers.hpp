#pragma once
#include "game/modes/level_file.hpp"

namespace engine {
class GameObject;
}

/// The number a bay shows: in a city the fare it ends (its Id), elsewhere its place in the
/// sequence (Id + 1).
int BayNumber(const LevelDefinition& level, const LevelBay& bay);

/// Paints each bay's BayNumber on the ground inside the bay, at the end a car
/// drives in by (the end away from its direction spot), readable from there. Works for the bays of
/// any mode built under `root`'s "Bays".
void PaintBayNumbers(engine::GameObject* root, const LevelDefinition& level);
