#pragma once
#include "engine/handle.hpp"
#include "engine/ui/event_handlers.hpp"
#include "game/framework/component_base.hpp"

namespace Toval {
class ObjectRotate;
class RotateItem;
}  // namespace Toval

/// Turns the menu's car turntable by dragging across the free part of the screen; the slow spin
/// pauses while the finger is down and carries on from the new angle afterwards.
class CarPreviewDrag : public Toval::ComponentBase,
                       public engine::ui::IPointerDownHandler,
                       public engine::ui::IPointerUpHandler,
                       public engine::ui::IBeginDragHandler,
                       public engine::ui::IDragHandler,
                       public engine::ui::IEndDragHandler {
public:
  engine::Handle<Toval::ObjectRotate> Rotate;
  engine::Handle<Toval::RotateItem> Spin;

  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
  void OnPointerUp(engine::ui::PointerEventData& eventData) override;
  void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
  void OnDrag(engine::ui::PointerEventData& eventData) override;
  void OnEndDrag(engine::ui::PointerEventData& eventData) override;
  bool WantsUpdate() const override { return false; }

private:
  void Resume();
};
