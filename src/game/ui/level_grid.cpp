/*
 * Tweens a level screen into place and, after a short wait, scrolls its list to a target tile.
 */
#include "game/ui/level_grid.hpp"

#include "engine/tween/tween.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "game/framework/ui_extensions.hpp"

void LevelGrid::SlideIn(engine::GameObject* panel, float fromY, float toY, const engine::AnimationCurve& curve) {
  if (!panel) return;
  // A panel shown again in mid-slide must lose its old move before the new one starts.
  engine::TweenManager::Get().Kill(panel);
  panel->transform().localPosition = engine::Vec3(0, fromY, 0);
  engine::Tween t = engine::Tween::LocalMove(panel, engine::Vec3(0, toY, 0), 0.5f);
  if (!curve.Empty()) t.SetEase(curve);
}

engine::Routine LevelGrid::CenterAfterShow(engine::Handle<engine::ui::ScrollRect> scroll,
                                           engine::Handle<engine::GameObject> target, int axis) {
  co_await engine::WaitSeconds{0.1};
  // Resolved only after the wait, because either object may have been destroyed meanwhile.
  engine::ui::ScrollRect* s = scroll.Get();
  engine::GameObject* t = target.Get();
  if (!s || !t) co_return;
  s->StopMovement();
  UIExtensions::ScrollToCenter(*s, engine::ui::RequireRect(*t), axis);
}
