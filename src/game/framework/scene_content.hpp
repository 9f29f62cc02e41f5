#pragma once
#include <functional>
#include <string>

/// Parts of a scene added by other subsystems: each builder runs, in registration order, after
/// the scene's own content and before the scene's objects activate.
void AddSceneContent(const std::string& sceneName, std::function<void()> builder);

/// Services of a scene (pools, sound, ads): built before the scene's own content and woken first.
void AddSceneServices(const std::string& sceneName, std::function<void()> builder);

/// Builds a scene: its services, then `own` content, then the added parts; the roots activate
/// together once every field is set.
void BuildSceneWithParts(const std::string& sceneName, const std::function<void()>& own);
