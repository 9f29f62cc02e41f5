#pragma once
#include <functional>

#include "engine/handle.hpp"
#include "game/framework/component_base.hpp"

namespace physics {
class VehicleController;
}

/// The car's engine note: a looping hum whose pitch follows the speed while the component is
/// enabled (the engine runs). Muted while the engine-sound setting is off.
class VehicleAudio : public Toval::ComponentBase {
public:
  /// Hum volume while not muted, 0..1.
  float Volume = 0.5f;
  /// Re-reads the engine-sound setting.
  void ApplySetting();
  bool IsEngineSoundMuted() const { return _muted; }
  /// Whether the hum is playing (the engine runs and the output took it).
  bool IsHumming() const { return _channel >= 0; }
  /// The pitch of the note now (1 at rest, rising with speed).
  float Pitch() const { return _pitch; }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

private:
  engine::Handle<physics::VehicleController> _vehicle;
  bool _muted = false;
  int _channel = -1;
  float _pitch = 1.0f;
};
