#pragma once
#include "game/framework/component_base.hpp"

/// Starts the social-login service once a run: the first one to wake starts it (or, when it is already
/// started, reports the app's opening to it) and stays across scene loads to deliver its answers;
/// any later one does nothing.
class KestExecute : public Toval::ComponentBase {
public:
  /// The start has run in this run.
  static bool IsInit();

  void Awake() override;
  void Update() override;

private:
  /// This is the instance that started the service.
  bool _starter = false;
};
