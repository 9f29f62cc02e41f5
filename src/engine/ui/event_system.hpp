#pragma once
#include <map>
#include <vector>

#include "engine/engine.hpp"
#include "engine/ui/event_handlers.hpp"
#include "engine/ui/pointer_event_data.hpp"
#include "engine/ui/ui_navigator.hpp"

namespace engine::ui {

/// Turns the engine's pointer events into UI events. It hooks into the frame at FramePhase::Input,
/// drains Input::PendingPointers(), hit-tests each event against the UI tree and delivers it to the
/// handler interfaces of event_handlers.hpp; events the UI does not take go to
/// Input::UnclaimedPointers(). Then its navigator reads the pad and the keys (ui_navigator.hpp). Each pointer id is tracked on its own, so several fingers press,
/// drag and release independently. It also runs the layout pass after LateUpdate and hands the
/// frame's keys and typed text to the selected object.
/// One event system serves the running engine; create it after the engine and destroy it before.
class EventSystem {
public:
  EventSystem();
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  /// The newest live event system, nullptr when none.
  static EventSystem* Current();

  /// Distance a pressed pointer must move before a drag begins, screen pixels.
  float dragThreshold = 10.0f;
  /// Longest gap between two clicks that counts them as a double click, real seconds.
  double multiClickSeconds = 0.3;

  /// Handles every pending pointer event now (the frame hook calls it).
  void Process();
  /// The topmost raycast target at a screen point (pixels, origin bottom-left), nullptr over no UI.
  GameObject* Raycast(Vec2 screen);
  /// Whether the pointer's last position is over a raycast target (for game code ignoring UI touches).
  bool IsPointerOverUI(int pointerId);
  /// What the system knows of a pointer, nullptr for one never seen (or a finger lifted).
  const PointerEventData* Pointer(int pointerId) const;
  /// The object with keyboard focus (an input field being edited), nullptr when none.
  GameObject* currentSelectedGameObject() const { return _selected.Get(); }
  /// Moves keyboard focus, telling the old object it lost it and the new one it got it.
  void SetSelectedGameObject(GameObject* object);
  /// Gamepad and keyboard focus navigation over the tree.
  UiNavigator& navigator() { return _navigator; }
  /// Presses pointer `pointerId` on `target` at its centre as a finger landing there would, without
  /// hit-testing (the navigator's press of the focused widget).
  void PressAt(int pointerId, GameObject* target);
  /// Releases that pointer over `target` (a click when it is the pressed object); nullptr lets go
  /// without a click. The pointer is then forgotten.
  void ReleaseAt(int pointerId, GameObject* target);

private:
  struct PointerState {
    PointerEventData data;
    Handle<GameObject> lastClicked;
  };
  void HandleEvent(const PointerEvent& e);
  void UpdateHover(PointerEventData& p, GameObject* hit);
  void Press(PointerState& s, GameObject* hit);
  void Drag(PointerEventData& p);
  void Release(PointerState& s, GameObject* hit);

  Engine* _engine;
  Engine::HookId _inputHook = 0;
  Engine::HookId _layoutHook = 0;
  std::map<int, PointerState> _pointers;
  Handle<GameObject> _selected;
  EventSystem* _previous = nullptr;
  UiNavigator _navigator{*this};
};

}  // namespace engine::ui
