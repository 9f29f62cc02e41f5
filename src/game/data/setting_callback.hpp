#pragma once
#include <functional>
#include <vector>

#include "game/framework/singleton_game.hpp"

/// The scene's announcer of changed settings: live components subscribe when they start and
/// re-read their settings when a list fires. Firing does nothing in the menu scene.
class SettingCallback : public Toval::SingletonGame<SettingCallback> {
public:
  using Action = std::function<void()>;

  /// Steering settings changed (wheel style, angle, maximum steer angle, release speed).
  std::vector<Action> SettingSteering_Callback;
  /// Car settings changed (sensor, mirror, engine sound, rotating camera, always-release).
  std::vector<Action> SettingCar_Callback;
  /// HUD layout changed.
  std::vector<Action> SettingControl_Callback;
  /// The tutorial arrow should follow the new layout.
  std::vector<Action> ArrowTutorial_Callback;
  /// System settings changed (suggestion arrow, music).
  std::vector<Action> SettingSystem_Callback;

  /// Fires SettingSteering_Callback.
  void Call_SteeringWheel();
  /// Fires SettingCar_Callback.
  void Call_Car();
  /// Fires SettingControl_Callback.
  void Call_Control();
  /// Fires ArrowTutorial_Callback.
  void Call_ArrowTutorial();
  /// Fires SettingSystem_Callback.
  void Call_System();

  bool WantsUpdate() const override { return false; }

private:
  static void Fire(const std::vector<Action>& list);
};
