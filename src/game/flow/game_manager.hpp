#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/handle.hpp"
#include "engine/template_store.hpp"
#include "game/flow/car_enum.hpp"
#include "game/flow/game_modes.hpp"
#include "game/framework/singleton_game.hpp"

namespace render {
class CameraController;
}
class ButtonEngineStartStopUI;
class Cars;
class ControllerCamera;
class ControllerGasBrake;
class ControllerSteerWheel;
class Mirror;

/// One entry of the car list: a car model's id and its template.
struct CarTemplate {
  int Id = 0;
  engine::TemplateRef Template;
};

/// The game scene's manager: builds the level of the current game type on its first activation,
/// owns the run's state and ends it with Win or Lose.
class GameManager : public Toval::SingletonGame<GameManager> {
public:
  engine::Handle<ControllerCamera> C_Camera;
  engine::Handle<ControllerGasBrake> C_GasBrake;
  engine::Handle<ControllerSteerWheel> C_Steering;
  engine::Handle<::Mirror> C_Mirror;
  engine::Handle<ButtonEngineStartStopUI> C_ButtonEngine;
  /// The follow camera; its target becomes the spawned car.
  engine::Handle<render::CameraController> CameraController;
  /// One template per car model.
  std::vector<CarTemplate> CarList;
  CarEnum::GameState GameState = CarEnum::GameState::None;
  /// Revives left in this run.
  int NumberRevive = 0;
  /// The License clock has already been extended once.
  bool IsAddedOutOfTime = false;
  /// The spawned player's car.
  engine::Handle<Cars> car;
  /// Whether the first activation builds the level (scenes that place their car themselves clear it).
  bool BuildOnAwake = true;

  /// The loaded city of a Vodid run (its VodidCity component), nullptr otherwise.
  engine::Component* VodidCity() const { return _vodidCity.Get(); }
  void SetVodidCity(engine::Component* city);

  /// The scene's current car, nullptr when the scene has no manager or no car.
  static Cars* CurrentCar();
  /// Name of a level object: "Level_12", "L_Level_3", "City", "Bonus_4"; "" for None.
  static std::string LevelObjectName(CarEnum::GameType type);

  /// Ends the run as won (see the table of game types).
  void Win();
  /// Ends the run as lost.
  void Lose();
  /// Hides the driving interface and the mirrors.
  void EndHideUI();
  /// Starts the run (the intro's play button): interface, level manager, camera, gear box, Play.
  void StartRun();
  /// Spawns a copy of the car model `id` of CarList at a pose and makes it the current car
  /// (the camera follows it); nullptr, with a log line, when the list has no such car.
  Cars* SpawnCar(int id, const CarPose& pose);

  void Awake() override;
  void Start() override;
  bool WantsUpdate() const override { return false; }

private:
  void BuildLevel();
  void Later(double seconds, std::function<void()> fn);
  void TakeCar(Cars* c);
  engine::Handle<engine::Component> _vodidCity;
  bool _startAtOnce = false;
};
