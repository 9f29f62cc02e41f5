#pragma once
#include <functional>
#include <vector>

#include "game/framework/singleton_game.hpp"

/// The tutorial arrow of the first levels: it lists what the player just did with the controls,
/// so the tutorial steps can move on. Only a scene with a tutorial has one.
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

  bool WantsUpdate() const override { return false; }

  /// Runs a list of the scene's tutorial arrow, when the scene has one.
  template <typename List, typename... Args>
  static void Fire(List ArrowTutorial::*list, Args... args) {
    if (ArrowTutorial* t = InstanceIfExists()) {
      const auto copy = t->*list;
      for (auto& fn : copy)
        if (fn) fn(args...);
    }
  }
};
