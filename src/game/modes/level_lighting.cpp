/*
 * Pushes a level's ambient and sky values into the process-wide render settings when it wakes.
 * TurnNight has to run after that, because Awake would set the ambient intensity back to its
 * daylight value.
 */
#include "game/modes/level_lighting.hpp"

#include "engine/engine.hpp"
#include "engine/shape_renderer.hpp"

void LevelLighting::Awake() {
  engine::RenderSettings::AmbientIntensity = AmbientIntensity;
  engine::RenderSettings::AmbientColor = AmbientColor;
  engine::RenderSettings::SkyColor = SkyColor;
}

void LevelLighting::TurnNight() {
  // The scene's sun and the level's own both go dark.
  for (engine::Light* light : engine::Engine::Get().FindObjectsOfType<engine::Light>(true))
    if (light->Type == engine::Light::Kind::Directional && light->gameObject().name == "Directional Light")
      light->Intensity = 0;
  engine::RenderSettings::AmbientIntensity = 0;
}
