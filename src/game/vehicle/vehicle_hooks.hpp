#pragma once
#include <functional>

#include "game/framework/sound_utils.hpp"

namespace engine {
class GameObject;
}

/// Sound events of the car and its controls. Each plays through SoundUtils; tests swap one to
/// count how often the game asks for it.
struct CarSounds {
  static inline std::function<void()> GearBox = &SoundUtils::GearBox;
  static inline std::function<void()> PressBrake = &SoundUtils::PressBrake;
  static inline std::function<void()> StartEngine = &SoundUtils::StartEngine;
  static inline std::function<void()> StopEngine = &SoundUtils::StopEngine;
  static inline std::function<void()> Collide = &SoundUtils::Collide;
  static inline std::function<void()> CarCrash = &SoundUtils::CarCrash;
  static inline std::function<void()> OhNo = &SoundUtils::OhNo;
  static inline std::function<void()> SignalLight = &SoundUtils::SignalLight;
  static inline std::function<void()> TurnSignal = &SoundUtils::TurnSignal;
  static inline std::function<void()> Sensor = &SoundUtils::Sensor;
  /// Returns every playing "signal_light" tick of the one-shot pool at once (the sound manager installs it).
  static inline std::function<void()> StopSignalSounds = [] {};

  /// Puts every event back to its SoundUtils call.
  static void Reset();
};

/// What the car and its controls ask of the game modes, the popups and the traffic, which live
/// in other subsystems. Each starts as the smallest stand-in and is replaced by its owner.
struct VehicleHooks {
  /// The revive popup's stand-in: stops the car and sets the state to Revive (not after the end).
  static void StandInRevivePopup();

  /// The revive offer (PopupRevive.Show): it stops the car and sets the run's state to Revive;
  /// nothing once the run has ended. The stand-in does exactly that and offers nothing.
  static inline std::function<void()> ShowRevivePopup = [] { StandInRevivePopup(); };
  /// The licence score loses that many points (HUDLicenseManager.UpdateScore).
  static inline std::function<void(int points)> UpdateLicenseScore = [](int) {};
  /// The licence score goes back to 80 and its clock runs again (HUDLicenseManager.ReviveScore).
  static inline std::function<void()> ReviveLicenseScore = [] {};
  /// Every traffic car of the scene continues after a revive (CarNPC.Revive).
  static inline std::function<void()> ReviveTraffic = [] {};
  /// Whether the object carries a traffic car (CarNPC): a crash into it sounds like one.
  static inline std::function<bool(engine::GameObject*)> IsTrafficCar = [](engine::GameObject*) { return false; };
  /// Pauses the path of the deadly car on that object, if it has one (CarEnemy).
  static inline std::function<void(engine::GameObject*)> PauseEnemyPath = [](engine::GameObject*) {};
  /// Pauses the path of every scripted traffic car of the scene (CarAI).
  static inline std::function<void()> PauseAllCarAI = [] {};
  /// Changes the player's shield stock shown by the parking HUD (HUDParkingManager.UpdateShieldAmount).
  static inline std::function<void(int amount)> UpdateShieldAmount;

  /// Puts every hook back to its stand-in.
  static void Reset();
};
