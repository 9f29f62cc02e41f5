#pragma once
#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

/// The zoom control of the chase views: one button zooms out to the high top-down view, the other
/// (shown while zoomed) takes it back.
class ZoomUI : public Toval::SingletonGame<ZoomUI> {
public:
  /// The zoom control (hidden in the orbit and driver's-seat views).
  engine::Handle<engine::GameObject> Icon;
  /// The zoom button, shown while not zoomed.
  engine::Handle<engine::GameObject> ButtonZoom;
  /// The reset button, shown while zoomed.
  engine::Handle<engine::GameObject> ButtonReset;

  /// Shows the control, not zoomed (a new view starts unzoomed).
  void ShowIcon();
  void HideIcon();
  /// Zooms the current view (C_Camera.Zoom()).
  void OnClickZoom();
  /// Takes the zoom back (C_Camera.ResetZoom()).
  void OnClickReset();
  /// Zoomed now.
  bool IsZoomed() const { return _isZoomed; }
  /// The control is on screen.
  bool IsIconShown() const;

  void Update() override;

private:
  void ShowState(bool zoomed);
  bool _isZoomed = false;
};
