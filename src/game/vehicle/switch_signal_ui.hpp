#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/handle.hpp"
#include "engine/ui/image.hpp"
#include "game/data/car_enum.hpp"
#include "game/data/key_bindings.hpp"
#include "game/framework/component_base.hpp"

class VehicleVisualEffects;

/// A turn-signal button (left or right): switches its signal, blinks while it is on, and resets
/// when anyone switches the signal off or the steering wheel cancels it.
class SwitchSignalUI : public Toval::ComponentBase {
public:
  engine::Handle<engine::ui::Image> SignalButton;
  /// Lit and normal pictures.
  std::string SpriteActive, SpriteCurrent;

  /// The click handler.
  void OnClickTurn();
  /// Resets the button (signal off view).
  void StopSignal();
  bool IsTurnOn() const { return _isTurnOn; }
  /// The side this button signals.
  CarEnum::SignalLightType Side() const { return _side; }
  /// Run after each click that the button took (the engine running).
  std::vector<std::function<void()>> ClickCallback;

  void Start() override;
  void Update() override;

protected:
  explicit SwitchSignalUI(CarEnum::SignalLightType side, DriveAction key) : _side(side), _key(key) {}

private:
  engine::Routine SignalButtonRoutine();
  void TurnOwn(VehicleVisualEffects& fx, bool on) const;
  void TurnOther(VehicleVisualEffects& fx, bool on) const;
  CarEnum::SignalLightType _side;
  DriveAction _key;
  bool _isTurnOn = false;
  bool _subscribed = false;
};

/// The left turn-signal button (key Z).
class SwitchSignalLeftUI : public SwitchSignalUI {
public:
  SwitchSignalLeftUI() : SwitchSignalUI(CarEnum::SignalLightType::Left, DriveAction::SignalLeft) {}
};

/// The right turn-signal button (key C).
class SwitchSignalRightUI : public SwitchSignalUI {
public:
  SwitchSignalRightUI() : SwitchSignalUI(CarEnum::SignalLightType::Right, DriveAction::SignalRight) {}
};
