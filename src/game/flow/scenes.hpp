#pragma once
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

/// Registers the four scenes of the game with the engine.
void RegisterScenes();

/// Parts of a scene added by other subsystems: each builder runs, in registration order, after
/// the scene's own content and before the scene's objects activate.
void AddSceneContent(const std::string& sceneName, std::function<void()> builder);

/// Services of a scene (pools, sound, ads): built before the scene's own content and woken first.
void AddSceneServices(const std::string& sceneName, std::function<void()> builder);
