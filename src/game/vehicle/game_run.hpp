#pragma once
#include "engine/handle.hpp"
#include "game/data/car_enum.hpp"
#include "game/framework/component_base.hpp"

namespace render {
class CameraController;
}
class ButtonEngineStartStopUI;
class Cars;
class ControllerCamera;
class ControllerGasBrake;
class ControllerSteerWheel;
class Mirror;

/// The run of the game scene as the car, its controls, the level managers and the popups see it:
/// the player's car and its controls, the run's state and revives, and the calls that end it.
/// The game scene's manager implements it; the parts below it reach the run only through this.
class GameRun : public Toval::ComponentBase {
public:
  engine::Handle<ControllerCamera> C_Camera;
  engine::Handle<ControllerGasBrake> C_GasBrake;
  engine::Handle<ControllerSteerWheel> C_Steering;
  engine::Handle<::Mirror> C_Mirror;
  engine::Handle<ButtonEngineStartStopUI> C_ButtonEngine;
  /// The follow camera; its target becomes the spawned car.
  engine::Handle<render::CameraController> CameraController;
  CarEnum::GameState GameState = CarEnum::GameState::None;
  /// Revives left in this run.
  int NumberRevive = 0;
  /// The License clock has already been extended once.
  bool IsAddedOutOfTime = false;
  /// The spawned player's car.
  engine::Handle<Cars> car;
  /// Game seconds when the run started (its clock for the stars).
  double StartSeconds = 0;
  /// Obstacles the car touched in this run: shielded bumps and crashes.
  int Contacts = 0;
  /// Stars the run's win earned (0 before a Parking win).
  int Stars = 0;

  /// The scene's run, nullptr when the scene has none.
  static GameRun* Current();
  /// The scene's current car, nullptr when the scene has no run or no car.
  static Cars* CurrentCar();

  /// Ends the run as won.
  virtual void Win() = 0;
  /// Ends the run as lost.
  virtual void Lose() = 0;
  /// Starts the run (the intro's play button).
  virtual void StartRun() = 0;

private:
  static inline engine::Handle<GameRun> _current;
};
