#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

/// Parts of a scene added by other subsystems: each builder runs, in registration order, after
/// the scene's own content and before the scene's objects activate.
void AddSceneContent(const std::string& sceneName, std::function<void()> builder);

/// Services of a scene (pools, sound, ads): built before the scene's own content and woken first.
void AddSceneServices(const std::string& sceneName, std::function<void()> builder);

/// Every scene's added services and parts.
struct SceneParts {
  std::map<std::string, std::vector<std::function<void()>>> Services, Content;
};
/// Takes every added service and part out (none are left) and returns them, for a caller that
/// builds scenes from parts of its own for a while and then puts these back.
SceneParts TakeSceneParts();
/// Puts back what TakeSceneParts returned, dropping whatever was added since.
void RestoreSceneParts(SceneParts parts);

/// Builds a scene: its services, then `own` content, then the added parts; the roots activate
/// together once every field is set.
void BuildSceneWithParts(const std::string& sceneName, const std::function<void()>& own);
