#pragma once
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/ui/rect.hpp"

namespace engine {
class GameObject;
}

namespace engine::ui {

class EventSystem;
struct DrawItem;
class RectTransform;
class Selectable;

/// Focus navigation for players without a pointer: a gamepad (D-pad or left stick move, A presses,
/// B and Back go back) and the keyboard (arrow keys move, Return and Space press).
///
/// Focus lands only on widgets a pointer could operate right now: active, interactable Selectables
/// with navigation enabled, drawn with a visible CanvasGroup alpha and hit-testable. A screen-covering
/// layer (a popup's dimmer: a visible, raycast-blocking graphic over the whole window) confines
/// focus to what is drawn from it upwards, as it confines pointers. Pressing presses the focused
/// widget through the event system with a pointer of its own, so every press handler runs as for a
/// finger. When its screen changes, focus returns to where it last was on that screen, else goes to
/// the screen's default widget (Navigation::isDefault), else to its first widget in drawing order.
///
/// The event system owns one and runs it after the frame's pointer events.
class UiNavigator {
public:
  enum class Direction { Up, Down, Left, Right };

  /// Set by a game whose play drives with the pad and the arrow keys: while it returns true the
  /// navigator works only under a screen-covering layer (a popup) and leaves every press to the game.
  std::function<bool()> GameplayOwnsInput;

  /// Real seconds a direction is held before it repeats.
  double repeatDelay = 0.4;
  /// Real seconds between repeats of a held direction.
  double repeatInterval = 0.12;
  /// Left-stick deflection (0..1) that counts as a push, and the one below which the push ends.
  float stickPress = 0.5f;
  float stickRelease = 0.3f;

  /// The pointer id the presses of the navigator use.
  static constexpr int PointerId = -1;

  explicit UiNavigator(EventSystem& events) : _events(events) {}

  /// Reads the frame's pad and keys and acts on them (the event system calls it every frame).
  void Process();
  /// Whether navigation works now: always outside gameplay, and during gameplay under a popup.
  bool Engaged();
  /// The focused widget's node, brought up to date with the screen; nullptr when nothing can be focused.
  GameObject* Focused();
  /// Moves focus to the nearest widget in that direction (a horizontal slider takes left and right
  /// as value steps instead until it reaches its end); false when there is none.
  bool Move(Direction direction);
  /// Presses the focused widget (down) or releases the press (up), as a finger would.
  void Submit(bool down);
  /// Presses the cancel widget of the current screen (Navigation::isCancel); false when it has none,
  /// which leaves the frame's cancel unclaimed for the screen's own back action.
  bool Cancel();
  /// Whether a cancel press of this frame found no cancel widget (screens answer it as their back key).
  bool CancelUnclaimed() const { return _cancelUnclaimed; }
  /// Puts focus on a widget, as if the player had moved there.
  void SetFocus(Selectable* widget);
  /// Whether the focus highlight should be drawn: navigation was used since the last pointer event.
  bool HighlightVisible() const { return _highlight; }
  /// A pointer (mouse or finger) acted: the highlight hides, and focus follows a pressed widget.
  void PointerUsed(GameObject* pressed);

  /// Where to draw the focus highlight: the focused widget's corners (bottom-left, top-left,
  /// top-right, bottom-right) in screen pixels, origin bottom-left, and the mask clipping it.
  struct Ring {
    std::array<Vec2, 4> corners;
    bool clipped = false;
    Rect clip;
  };
  /// The highlight to draw this frame, none while hidden or when nothing is focused; `drawn` is the
  /// frame's DrawList::Collect() as the renderer has it (laid out), so the tree is not walked twice.
  std::optional<Ring> HighlightRing(const std::vector<DrawItem>& drawn);

private:
  struct Candidate {
    Selectable* widget = nullptr;
    GameObject* node = nullptr;
    Rect bounds;  // screen pixels
    bool clipped = false;
    Rect clip;
  };
  struct Screen {
    std::vector<Candidate> widgets;  // drawing order
    Handle<GameObject> cover;        // the covering layer's graphic, empty for the bottom one
  };
  struct Visit {
    Handle<GameObject> node;
    Handle<GameObject> cover;
    bool automatic = false;
  };

  // Every public entry reads the tree afresh once; nested calls share that reading.
  struct Fresh {
    explicit Fresh(UiNavigator& n);
    ~Fresh() { --_n._depth; }
    UiNavigator& _n;
  };
  const Screen& Current();
  void Read(const std::vector<DrawItem>& items);
  void Invalidate() { _screenValid = false; }
  /// Brings focus up to date with the screen: follows a pointer press, returns to a screen's last
  /// focus, or picks its default.
  void Refresh();
  /// Keeps the current focus for a return to its screen.
  void Remember();
  const Candidate* Find(const Screen& s, GameObject* node) const;
  void FocusOn(const Candidate& c, bool automatic);
  bool StepSlider(Direction direction);

  EventSystem& _events;
  Screen _screen;
  bool _screenValid = false;
  int _depth = 0;
  Handle<GameObject> _focus;
  Handle<GameObject> _focusCover;
  bool _automatic = false;       // chosen by the navigator, not by the player
  std::vector<Visit> _history;   // earlier focus, most recent last
  Handle<GameObject> _pointerPressed;
  Handle<GameObject> _pressed;   // the widget a held submit pressed
  bool _pressing = false;
  bool _highlight = false;
  bool _cancelUnclaimed = false;
  std::optional<Direction> _held;
  double _nextRepeat = 0;
  std::optional<Direction> _stick;
};

}  // namespace engine::ui
