#pragma once

/// Registers the four scenes of the game with the engine.
void RegisterScenes();

