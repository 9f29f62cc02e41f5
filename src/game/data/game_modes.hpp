#pragma once
#include <functional>
#include <map>
#include <optional>

#include "game/data/car_enum.hpp"
#include "game/data/car_pose.hpp"

namespace engine {
class GameObject;
}
class Cars;

/// What a game type's level manager does when the game scene builds and starts a level.
/// Every member may be empty (that step is skipped).
struct ModeHooks {
  /// Sets the level manager up on the loaded level object (nullptr when no level object loaded).
  std::function<void(engine::GameObject* level)> Init;
  /// The car's start pose (nullopt: at the origin, facing +z).
  std::function<std::optional<CarPose>()> StartPose;
  /// The spawned car is in place (Vodid adds its route components here).
  std::function<void(Cars& car)> CarSpawned;
  /// Opens the level's intro (camera intro, mode HUD); the intro later calls GameManager::StartRun.
  std::function<void()> Intro;
  /// Starts the level manager when the run starts (lots, traffic, lights).
  std::function<void()> StartLevel;
  /// The gear the level prescribes at its start (GearTutorial).
  std::function<CarEnum::CurrentGear()> GearTutorial;
  /// Whether the mode ships that level (unset: every level of the mode).
  std::function<bool(int level)> HasLevel;

  /// The level can be played: unset HasLevel or a level it names.
  bool Ships(int level) const { return !HasLevel || HasLevel(level); }
};

/// The level managers of the game types, registered by each mode at start-up.
class GameModes {
public:
  /// Registers (or replaces) the hooks of a game type.
  static void Register(CarEnum::GameType type, ModeHooks hooks);
  /// The hooks of a type, nullptr when none are registered.
  static const ModeHooks* Find(CarEnum::GameType type);
  static void Unregister(CarEnum::GameType type);
  static void Clear();
  /// Every registration as it stands (for a caller that replaces them for a while).
  static std::map<CarEnum::GameType, ModeHooks> All();
  /// Puts back registrations that All() returned, dropping those made since.
  static void Restore(std::map<CarEnum::GameType, ModeHooks> modes);

private:
  static std::map<CarEnum::GameType, ModeHooks>& Table();
};
