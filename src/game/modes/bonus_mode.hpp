#pragma once
#include "game/modes/level_file.hpp"

namespace engine {
class GameObject;
}

/// Number of Bonus layouts the schedule picks from ("Bonus_0" … "Bonus_15").
constexpr int kBonusLayouts = 16;

/// The Bonus course's manager on a built level's root, with the level's start pose, gear and hint.
void AddBonusComponents(engine::GameObject* root, const LevelDefinition& level);
/// The Bonus HUD (boxes, gold and shields collected so far) and the intro on the game scene's
/// canvas and managers; fills the seams the course objects and the win popup use.
void BuildBonusSceneContent(engine::GameObject* canvas, engine::GameObject* managers);
/// Registers the Bonus level manager's steps with the game modes.
void RegisterBonusModeHooks();
/// Registers the Bonus layouts, the course objects, the mode's steps and its scene content (once).
void RegisterBonusMode();
