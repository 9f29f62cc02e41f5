#include "game/modes/level_weather.hpp"

#include <cmath>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/shape_renderer.hpp"
#include "engine/static_shapes.hpp"
#include "game/data/setting_pref.hpp"

using engine::Vec3;
using engine::Vec4;

namespace {
constexpr int kRain = 1, kSnow = 2;
constexpr float kRainSpeed = 11.0f;  // m/s
constexpr float kSnowSpeed = 1.3f;   // m/s
constexpr float kSnowDrift = 0.6f;   // m/s sideways at most

// An even spread of drops without a random source: the fractional parts of multiples of
// irrational steps fill the unit cube with no clumps.
float Spread(int i, float step) { return static_cast<float>(std::fmod(i * step, 1.0)); }

Vec3 Mix(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }

float Wrap(float v, float centre, float half) {
  const float side = 2 * half;
  while (v < centre - half) v += side;
  while (v > centre + half) v -= side;
  return v;
}
}  // namespace

void LevelWeather::Start() {
  _weather = SettingPref::WeatherKeyIndex();
  // An index outside the list (an edited store) is fine weather.
  if (_weather != kRain && _weather != kSnow) {
    _weather = 0;
    return;
  }
  using RS = engine::RenderSettings;
  const bool rain = _weather == kRain;
  RS::SkyColor = Mix(RS::SkyColor, rain ? Vec3(0.42f, 0.45f, 0.5f) : Vec3(0.8f, 0.82f, 0.86f), 0.75f);
  RS::AmbientIntensity *= rain ? 0.85f : 1.05f;
  if (auto* sun = gameObject().GetComponentInChildren<engine::Light>())
    if (sun->Type == engine::Light::Kind::Directional) sun->Intensity *= rain ? 0.45f : 0.6f;
  TintLevel();
  Spawn();
}

// Wet surfaces are darker; in snow flat surfaces turn almost white and the rest take a little.
void LevelWeather::TintLevel() {
  const bool rain = _weather == kRain;
  const auto tint = [rain](engine::Vec4& colour, bool flat) {
    Vec3 c(colour);
    if (rain) {
      c *= 0.72f;
    } else {
      c = Mix(c, Vec3(0.93f, 0.95f, 1.0f), flat ? 0.45f : 0.2f);
    }
    colour = Vec4(c, colour.a);
  };
  for (engine::ShapeRenderer* s : gameObject().GetComponentsInChildren<engine::ShapeRenderer>(true))
    tint(s->Color, s->Size.y < 0.2f * std::max(s->Size.x, s->Size.z));
  for (engine::StaticShapes* baked : gameObject().GetComponentsInChildren<engine::StaticShapes>(true))
    for (engine::StaticShapes::Shape& s : baked->Shapes) {
      const Vec3 size(glm::length(Vec3(s.Model[0])), glm::length(Vec3(s.Model[1])), glm::length(Vec3(s.Model[2])));
      tint(s.Color, size.y < 0.2f * std::max(size.x, size.z));
    }
}

void LevelWeather::Spawn() {
  const bool rain = _weather == kRain;
  const Vec3 size = rain ? Vec3(0.04f, 0.7f, 0.04f) : Vec3(0.075f);
  const Vec4 color = rain ? Vec4(0.8f, 0.86f, 0.95f, 1) : Vec4(1);
  engine::GameObject* holder = engine::GameObject::Create("Weather", &gameObject());
  for (int i = 0; i < DropCount; ++i) {
    // The steps of the three-dimensional golden-ratio sequence: the axes stay independent.
    const Vec3 p((Spread(i, 0.8191725) * 2 - 1) * HalfExtent, Spread(i, 0.6710436) * Height,
                 (Spread(i, 0.5497005) * 2 - 1) * HalfExtent);
    engine::ShapeRenderer* drop = engine::AddShape(holder, "Drop", engine::ShapeRenderer::Kind::Box, p, size, color,
                                                   rain ? 0.9f : 0.6f);
    drop->CastShadows = false;
    // Slanted streaks still read as rain from a camera that looks down on the car.
    if (rain) drop->transform().SetLocalEulerAngles(Vec3(28, 0, -34));
    _drops.push_back(drop->gameObject().GetHandle());
  }
}

// The camera the renderer draws the screen from: the last enabled one of the highest depth
// without a target texture. Looked up each frame, as the player switches views.
const engine::Transform* LevelWeather::ScreenCamera() {
  engine::Camera* best = nullptr;
  for (engine::Camera* c : engine::Engine::Get().FindObjectsOfType<engine::Camera>())
    if (c->Enabled() && c->TargetTexture.empty() && (!best || c->Depth >= best->Depth)) best = c;
  return best ? &best->transform() : nullptr;
}

void LevelWeather::Update() {
  if (_drops.empty()) return;
  const float dt = static_cast<float>(engine::Engine::Get().time().DeltaTime());
  _time += dt;
  const engine::Transform* cam = ScreenCamera();
  // The square lies ahead of the camera, where the player looks.
  Vec3 centre(0);
  if (cam) {
    Vec3 ahead = cam->forward();
    ahead.y = 0;
    if (glm::length(ahead) > 0.01f) ahead = glm::normalize(ahead) * (HalfExtent * 0.8f);
    centre = cam->position() + ahead;
  }
  const bool rain = _weather == kRain;
  for (std::size_t i = 0; i < _drops.size(); ++i) {
    engine::GameObject* d = _drops[i].Get();
    if (!d) continue;
    Vec3 p = d->transform().position();
    if (rain) {
      p += Vec3(5.5f, -kRainSpeed, 4.0f) * dt;
    } else {
      const float phase = static_cast<float>(_time) * 0.9f + static_cast<float>(i) * 1.7f;
      p += Vec3(std::sin(phase) * kSnowDrift, -kSnowSpeed, std::cos(phase * 0.7f) * kSnowDrift) * dt;
    }
    if (p.y < 0) p.y += Height;
    p.x = Wrap(p.x, centre.x, HalfExtent);
    p.z = Wrap(p.z, centre.z, HalfExtent);
    d->transform().SetPosition(p);
  }
}
