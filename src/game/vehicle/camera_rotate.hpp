#pragma once
#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/ui/event_handlers.hpp"
#include "game/framework/component_base.hpp"

/// The menu's drag surface that turns the showroom camera around the car: a drag spins it about
/// the world's vertical axis and the spin dies away after the finger lets go.
class CameraRotate : public Toval::ComponentBase,
                     public engine::ui::IBeginDragHandler,
                     public engine::ui::IDragHandler,
                     public engine::ui::IEndDragHandler,
                     public engine::ui::IPointerUpHandler {
public:
  /// The camera turned.
  engine::Handle<engine::GameObject> cam;
  /// Spin: x degrees per frame about the vertical axis; y is damped with it, z stays 0.
  engine::Vec3 rotationVelocity{0};
  /// The point the camera looks at.
  engine::Vec3 pivot{0, 1, 0};

  void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
  void OnDrag(engine::ui::PointerEventData& eventData) override;
  void OnEndDrag(engine::ui::PointerEventData& eventData) override;
  void OnPointerUp(engine::ui::PointerEventData& eventData) override;
  /// A drag is in progress.
  bool IsRotating() const { return _isRotate; }

  void Update() override;

private:
  bool _isRotate = false;
  engine::Vec2 _frameDelta{0};  // pointer movement since the last frame, screen pixels
};
