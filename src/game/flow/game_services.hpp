#pragma once

/// Connects the ad and analytics code to the game's own state, and puts the ad components into
/// every scene: the preference store, GameContext and the splash's app-open ad.
void InstallGameServices();

/// Connects the running engine's hooks to the game's services (sound, the splash's ad waiting
/// time and status, the menu's videos); called for each new engine.
void InstallGameServiceHooks();
