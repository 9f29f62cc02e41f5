#pragma once
#include <functional>

#include "engine/per_engine.hpp"
#include "game/data/setting_pref.hpp"
#include "game/framework/sound_utils.hpp"

namespace engine {
class GameObject;
}

/// Sound events of the car and its controls, one set per running game. Each plays through
/// SoundUtils; tests swap one to count how often the game asks for it.
struct CarSounds : engine::PerEngine<CarSounds> {
  std::function<void()> GearBox = &SoundUtils::GearBox;
  std::function<void()> PressBrake = &SoundUtils::PressBrake;
  /// The engine's start and stop clips play only with the engine-sound setting on.
  std::function<void()> StartEngine = [] {
    if (SettingPref::IsEngineSoundOn()) SoundUtils::StartEngine();
  };
  std::function<void()> StopEngine = [] {
    if (SettingPref::IsEngineSoundOn()) SoundUtils::StopEngine();
  };
  std::function<void()> Collide = &SoundUtils::Collide;
  std::function<void()> CarCrash = &SoundUtils::CarCrash;
  std::function<void()> OhNo = &SoundUtils::OhNo;
  std::function<void()> SignalLight = &SoundUtils::SignalLight;
  std::function<void()> TurnSignal = &SoundUtils::TurnSignal;
  std::function<void()> Sensor = &SoundUtils::Sensor;
  /// Returns every playing "signal_light" tick of the one-shot pool at once (the sound manager installs it).
  std::function<void()> StopSignalSounds = [] {};

  /// How the engine hum reaches the speakers; the audio layer installs these. Start returns a
  /// channel (-1: none), Update sets its pitch (1 = idle) and volume (0..1), Stop ends it.
  struct HumOutput {
    std::function<int()> Start;
    std::function<void(int channel, float pitch, float volume)> Update;
    std::function<void(int channel)> Stop;
  };
  HumOutput Hum;
};

/// What the car and its controls ask of the game modes, the popups and the traffic, which live
/// in other subsystems; one set per running game. Each starts as the smallest stand-in and is
/// replaced by its owner.
struct VehicleHooks : engine::PerEngine<VehicleHooks> {
  /// The revive popup's stand-in: stops the car and sets the state to Revive (not after the end).
  static void StandInRevivePopup();

  /// The revive offer (PopupRevive.Show): it stops the car and sets the run's state to Revive;
  /// nothing once the run has ended. The stand-in does exactly that and offers nothing.
  std::function<void()> ShowRevivePopup = &StandInRevivePopup;
  /// Opens the pause popup (PopupPause.Show); unset while no popup is installed.
  std::function<void()> ShowPausePopup;
  /// The licence score loses that many points (HUDLicenseManager.UpdateScore).
  std::function<void(int points)> UpdateLicenseScore = [](int) {};
  /// The licence score goes back to 80 and its clock runs again (HUDLicenseManager.ReviveScore).
  std::function<void()> ReviveLicenseScore = [] {};
  /// Every traffic car of the scene continues after a revive (CarNPC.Revive).
  std::function<void()> ReviveTraffic = [] {};
  /// Whether the object carries a traffic car (CarNPC): a crash into it sounds like one.
  std::function<bool(engine::GameObject*)> IsTrafficCar = [](engine::GameObject*) { return false; };
  /// Pauses the path of the deadly car on that object, if it has one (CarEnemy).
  std::function<void(engine::GameObject*)> PauseEnemyPath = [](engine::GameObject*) {};
  /// Pauses the path of every scripted traffic car of the scene (CarAI).
  std::function<void()> PauseAllCarAI = [] {};
  /// Changes the player's shield stock shown by the parking HUD (HUDParkingManager.UpdateShieldAmount).
  std::function<void(int amount)> UpdateShieldAmount;
};
