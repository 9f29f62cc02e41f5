#pragma once
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "game/vehicle/engine_config.hpp"
#include "physics/vehicle_settings.hpp"

/// The body shapes a car model is drawn with.
enum class BodyStyle { Hatchback, Saloon, Estate, Suv, Pickup, Van, Sports, Coupe };

/// One car model of the catalogue: dimensions, mass, running gear, drive profiles and looks.
struct CarSpec {
  int Id = 0;
  std::string Name;
  int Price = 0;                      ///< gold; 0: not for sale with gold
  int LevelRequireAds = 0;            ///< ParkingMaxLevel from which a rewarded video may unlock it; 0: never
  BodyStyle Style = BodyStyle::Hatchback;
  float Length = 4.2f;                ///< m, bumper to bumper
  float Width = 1.78f;                ///< m, body without mirrors
  float Height = 1.48f;               ///< m, ground to roof
  float Mass = 1250.0f;               ///< kg
  float Wheelbase = 2.6f;             ///< m
  float Track = 1.52f;                ///< m, between wheel centres
  float WheelRadius = 0.31f;          ///< m
  float RideHeight = 0.14f;           ///< m, ground clearance of the body
  float FrontOverhang = 0.88f;        ///< m, front bumper to front axle
  float MaxSteerAngle = 39.0f;        ///< degrees at full lock
  float MirrorPitch = 16.0f;          ///< default tilt of both side mirrors about their x axis, degrees
  physics::DrivenAxle Driven = physics::DrivenAxle::Front;
  /// Entry 0: gas released (creep); entry 1: gas held.
  std::vector<EngineConfig> EngineConfigList{EngineConfig{}, EngineConfig{40.0f, 15.0f, 3700.0f, 6000.0f}};
  engine::Vec3 BodyColor{0.8f, 0.8f, 0.8f};    ///< linear RGB 0..1
  engine::Vec3 AccentColor{0.1f, 0.1f, 0.1f};  ///< trim, bumpers and windows frame

  /// z of the point halfway between the axles, in the car's frame (origin under the body's centre).
  float AxleCenterZ() const { return 0.5f * Length - FrontOverhang - 0.5f * Wheelbase; }
};

/// The catalogue of car models, read from content/cars.json. Ids run 0, 1, 2, … without a gap: a
/// car's id is also its slot in the menus and its index in the save's lists. Every load also hands
/// the sale terms to CarModels, so the garage sells exactly the cars that can be built.
class CarSpecs {
public:
  /// Reads the catalogue; false (one log line naming the file and the fault) when the file cannot
  /// be used, keeping what was loaded before. A bad entry is logged and left out; the rest load,
  /// except the cars after a missing id (one more log line).
  static bool Load(const std::string& path);
  /// The model with that id, or nullptr.
  static const CarSpec* Get(int id);
  /// Every model, in id order.
  static const std::vector<CarSpec>& All();
  /// Forgets every model (and CarModels' sale terms).
  static void Clear();
};

/// Name of a body style as written in the catalogue file ("hatchback", "suv", ...).
const char* BodyStyleName(BodyStyle style);
/// Parses a body style's catalogue name ("hatchback", "suv", "coupe", ...); false when unknown.
bool ParseBodyStyle(const std::string& text, BodyStyle& out);
