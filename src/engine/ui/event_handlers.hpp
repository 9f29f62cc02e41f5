#pragma once
#include <string>

#include "engine/ui/pointer_event_data.hpp"

namespace engine {
class Input;
}

namespace engine::ui {

// Components implement these to receive pointer events. The event system delivers each event to
// the nearest object, from the hit object up through its ancestors, that has an active and
// enabled component implementing the interface, and then to every such component on that object.

/// Pointer pressed over the object.
struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
/// The pointer that pressed the object was released (wherever it is now).
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
/// Pressed and released over the same object without a drag taking over.
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
/// The pointer started to hover the object (touch: on press).
struct IPointerEnterHandler {
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
/// The pointer stopped hovering the object (touch: on release).
struct IPointerExitHandler {
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
/// A press found this drag handler; it may clear useDragThreshold to drag at once.
struct IInitializePotentialDragHandler {
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
/// The pointer moved past the drag threshold while pressed.
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
/// The pointer moved while dragging.
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
/// The dragging pointer was released.
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
/// The object became the event system's selected object (keyboard focus).
struct ISelectHandler {
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};
/// The object stopped being the selected object.
struct IDeselectHandler {
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};
/// Called every frame on the selected object with the frame's keys and typed text.
struct IUpdateSelectedHandler {
  virtual ~IUpdateSelectedHandler() = default;
  virtual void OnUpdateSelected(Input& input, const std::string& typedText) = 0;
};

}  // namespace engine::ui
