#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/template_store.hpp"
#include "game/vehicle/car_look.hpp"
#include "game/vehicle/car_spec.hpp"

struct CarSpec;

/// Layer of ground surfaces (roads, kerbs, floors): parking sensors do not see it.
inline constexpr int kGroundLayer = 9;
/// What the parking sensors see: everything but the car itself and the ground.
std::uint32_t CarSensorMask();

/// One entry of the car list: a car model's id and its template.
struct CarTemplate {
  int Id = 0;
  engine::TemplateRef Template;
};

/// Store path of a car model's template ("Cars/Car_3").
std::string CarTemplatePath(int id);
/// Builds the whole player's car of a model under `parent`: physics tree, visible body, mirror
/// cameras, and the game's components (Cars, CarEngine, lamps, sensors, driver pivot, audio).
engine::GameObject* BuildPlayerCar(const CarSpec& model, engine::GameObject* parent);
/// Loads the car catalogue (content/cars.json) when needed and registers one template per model.
void RegisterCarTemplates();
/// The registered car templates in id order (GameManager's CarList).
std::vector<CarTemplate> CarTemplateList();

/// What a catalogue car looks like: its style, measurements and colours.
CarLook LookOf(const CarSpec& model);
