#pragma once

/// Connects the ad and analytics code to the game's own state, and puts the ad components into
/// every scene: the preference store, GameContext and the splash's app-open ad.
void InstallGameServices();

/// Puts the game's hooks back for a fresh process (the splash's ad waiting time and status).
void ResetGameServiceHooks();
