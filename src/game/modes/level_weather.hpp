#pragma once
#include <vector>

#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "game/framework/component_base.hpp"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

/// The weather the player chose, as the level looks: rain or snow falling around the camera, a
/// greyer sky and a weaker sun, wet (darker) or white-tinged ground. Only looks: the drops have
/// no colliders, and the car drives on the same ground as in fine weather.
class LevelWeather : public Toval::ComponentBase {
public:
  /// Drops of rain or flakes of snow.
  int DropCount = 450;
  /// Half the side of the square around the camera where drops fall, metres.
  float HalfExtent = 14.0f;
  /// Height above the ground where drops start, metres.
  float Height = 12.0f;

  /// Reads the weather setting and dresses the level for it.
  void Start() override;
  /// Lets the drops fall and keeps them around the camera.
  void Update() override;
  /// The weather shown: 0 fine, 1 rain, 2 snow (the setting's index).
  int Weather() const { return _weather; }
  /// Drops falling now (0 in fine weather).
  int Drops() const { return static_cast<int>(_drops.size()); }

private:
  void TintLevel();
  void Spawn();
  const engine::Transform* ScreenCamera();
  int _weather = 0;
  std::vector<engine::Handle<engine::GameObject>> _drops;
  double _time = 0;
};
