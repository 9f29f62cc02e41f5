#pragma once
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine::ui {

/// A value between minValue and maxValue set by pressing or dragging along a track (the gear lever).
/// The fill rectangle spans from the start of its parent to the value; the handle sits at the
/// value inside its parent; that parent (the handle's, else the fill's, else the slider's own
/// rectangle) is the track the pointer is measured against.
class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  /// Rounds the value to whole numbers (lever positions).
  bool wholeNumbers = false;
  /// Run with the new value whenever it changes (by pointer or by SetValue).
  UiEvent<float> onValueChanged;

  /// The value, kept within [minValue, maxValue] (rounded when wholeNumbers is set).
  float value() const { return Clamp(_value); }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  /// The value as a fraction of the range, 0..1.
  float normalizedValue() const;
  void SetNormalizedValue(float n);
  /// Moves the fill and the handle to the value (done on every change; call after editing them).
  void UpdateVisuals();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEnable() override;

private:
  float Clamp(float v) const;
  void Set(float v, bool notify);
  void UpdateFromPointer(Vec2 screen);
  RectTransform* Track();
  int AxisIndex() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
  bool Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

  float _value = 0.0f;
  Vec2 _grabOffset{0.0f};  // pointer offset from the handle centre when the press landed on the handle
};

}  // namespace engine::ui
