#pragma once

namespace engine {
class GameObject;
}

/// Adds the physics of a built level: every LevelShape under `root` that `Collides` gets a static
/// collider of its shape (boxes, cone and ramp hulls, cylinders), every one that `IsTrigger` a
/// static trigger box (the bays and their direction spots). Drivable surfaces (the ground, ramps,
/// decks) go on the ground layer, which the parking sensors ignore.
void AddLevelColliders(engine::GameObject* root);
