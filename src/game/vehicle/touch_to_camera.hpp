#pragma once
#include "engine/ui/event_handlers.hpp"
#include "game/framework/component_base.hpp"

/// The drag surface of the orbit view: its pointer status (0 released, 1 pressed, 2 dragging) and
/// drag movement drive the follow camera's orbit.
class TouchToCamera : public Toval::ComponentBase,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IPointerUpHandler,
                      public engine::ui::IBeginDragHandler,
                      public engine::ui::IDragHandler,
                      public engine::ui::IEndDragHandler {
public:
  /// 0 released, 1 pressed, 2 dragging.
  static inline int Status = 0;

  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
  void OnPointerUp(engine::ui::PointerEventData& eventData) override;
  void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
  void OnDrag(engine::ui::PointerEventData& eventData) override;
  void OnEndDrag(engine::ui::PointerEventData& eventData) override;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

private:
  void Feed(engine::Vec2 screenDelta);
  int _pointer = -1;
};
