#pragma once
#include <functional>
#include <vector>

#include "game/framework/singleton_game.hpp"

/// The tutorial arrow of the first levels: it lists what the player just did with the controls,
/// so the tutorial steps can move on. Only a scene with a tutorial has one. It subscribes to the
/// controls' own action lists when it starts; the controls never call it.
class ArrowTutorial : public Toval::SingletonGame<ArrowTutorial> {
public:
  using Action = std::function<void()>;
  std::vector<Action> Cmd_GearP_Callback;
  std::vector<Action> Cmd_GearN_Callback;
  std::vector<Action> Cmd_GearR_Callback;
  std::vector<Action> Cmd_GearD_Callback;
  std::vector<Action> Cmd_Gas_Callback;
  std::vector<Action> Cmd_Brake_Callback;
  std::vector<Action> Cmd_SignalLeft_Callback;
  std::vector<Action> Cmd_SignalRight_Callback;
  /// Run with the engine state after an engine-button click (true: running).
  std::vector<std::function<void(bool)>> Cmd_ButtonEngine_Callback;

  /// Subscribes to the gear box, the pedals, the signal buttons and the engine button of the scene.
  void Start() override;
  bool WantsUpdate() const override { return false; }

private:
  /// A subscriber that runs one of this arrow's lists while the arrow lives.
  template <typename... Args>
  std::function<void(Args...)> Relay(std::vector<std::function<void(Args...)>> ArrowTutorial::*list);
};
