#pragma once

namespace app {

class GameApp;

/// Registers the steps and state paths of the game flow (boot, scenes, time, keys, dump, expect).
void RegisterCoreAutomation();
/// The app the `boot` step restarts.
void SetAutomationApp(GameApp* app);

}  // namespace app
