#include "game/modes/level_lighting.hpp"

#include "engine/shape_renderer.hpp"

void LevelLighting::Awake() {
  engine::RenderSettings::AmbientIntensity = AmbientIntensity;
  engine::RenderSettings::AmbientColor = AmbientColor;
  engine::RenderSettings::SkyColor = SkyColor;
}
