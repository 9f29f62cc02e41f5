#pragma once
#include <functional>
#include <vector>

#include "engine/handle.hpp"
#include "engine/ui/image.hpp"
#include "game/framework/component_base.hpp"

/// The engine start/stop button (shown only with the start/stop setting on): starts the engine
/// in P, stops it in P below 0.15 m/s.
class ButtonEngineStartStopUI : public Toval::ComponentBase {
public:
  /// The button's picture: "engine_start" while running, "engine_stop" while stopped.
  engine::Handle<engine::ui::Image> EngineImage;
  /// Run when the player stops the engine.
  std::vector<std::function<void()>> EngineStopCallback;
  /// Run after every click with the engine state after it (true: running).
  std::vector<std::function<void(bool)>> ClickCallback;
  /// Highest speed at which the engine may be stopped, m/s.
  static constexpr float StopSpeed = 0.15f;

  /// The button's view of the engine (starts stopped).
  bool IsEngineStart() const { return _isEngineStart; }
  /// For scenes that start with the engine running.
  void SetEngineStart(bool running);
  /// The click handler.
  void OnClickStartStopEngine();

  void Start() override;
  void Update() override;

private:
  bool _isEngineStart = false;
};
