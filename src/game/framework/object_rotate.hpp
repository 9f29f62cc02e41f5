#pragma once
#include <functional>
#include <vector>

#include "engine/math.hpp"
#include "game/framework/component_base.hpp"

namespace Toval {

/// Drag-to-turn: a horizontal drag turns `cam` about y, faster the further the pointer is from the press.
class ObjectRotate : public ComponentBase {
public:
  /// The object turned.
  engine::Transform* cam = nullptr;
  /// Euler angles in degrees being built by the drag.
  engine::Vec3 rotationVelocity{0};
  std::vector<std::function<void()>> PointerDownCallback;
  std::vector<std::function<void(const engine::Quat&)>> PointerUpCallback;
  std::vector<std::function<void()>> PointerDragCallback;
  std::vector<std::function<void(const engine::Quat&)>> PointerEndCallback;

  /// Pointer handlers, with screen positions in pixels.
  void OnPointerDown(const engine::Vec2& position);
  void OnDrag(const engine::Vec2& pressPosition, const engine::Vec2& position);
  void OnPointerUp();
  void OnEndDrag();
  bool IsRotating() const { return _isRotate; }
  const engine::Quat& LastAngle() const { return _angle; }

private:
  bool _isRotate = false;
  engine::Quat _angle{1, 0, 0, 0};
};

}  // namespace Toval
