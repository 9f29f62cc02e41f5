#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/handle.hpp"
#include "game/data/car_enum.hpp"
#include "game/data/game_modes.hpp"
#include "game/vehicle/car_templates.hpp"
#include "game/vehicle/game_run.hpp"

/// The game scene's manager: builds the level of the current game type on its first activation,
/// owns the run's state and ends it with Win or Lose.
class GameManager : public GameRun {
public:
  /// The scene's manager, made on an empty object when the scene has none.
  static GameManager* Instance();
  /// The scene's manager, nullptr when it has none.
  static GameManager* InstanceIfExists();

  /// One template per car model.
  std::vector<CarTemplate> CarList;
  /// Whether the first activation builds the level (scenes that place their car themselves clear it).
  bool BuildOnAwake = true;

  /// The loaded city of a Vodid run (its VodidCity component), nullptr otherwise.
  engine::Component* VodidCity() const { return _vodidCity.Get(); }
  void SetVodidCity(engine::Component* city);

  /// Name of a level object: "Level_12", "L_Level_3", "City", "Bonus_4"; "" for None.
  static std::string LevelObjectName(CarEnum::GameType type);

  /// Ends the run as won (see the table of game types).
  void Win() override;
  /// Ends the run as lost.
  void Lose() override;
  /// Hides the driving interface and the mirrors.
  void EndHideUI();
  /// Starts the run (the intro's play button): interface, level manager, camera, gear box, Play.
  void StartRun() override;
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
  static inline engine::Handle<GameManager> _instance;
};
