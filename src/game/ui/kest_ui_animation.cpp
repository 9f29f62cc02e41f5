/*
 * Plays a slide or scale from its start pose, with Start opening the gate for replays on enable.
 */
#include "game/ui/kest_ui_animation.hpp"

#include "engine/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

void KestUIAnimation::Start() {
  _started = true;
  Play();
}

void KestUIAnimation::OnEnable() {
  // The first enable comes before Start, which plays it then.
  if (_started && IsOnEnable) Play();
}

void KestUIAnimation::Play() {
  engine::ui::RectTransform* rect = MainRect.Get();
  if (!rect) return;
  // A replay must end a running tween first, or both would drive the same element.
  _tween.Kill();
  if (Type == CarEnum::KestUIAnimationType::Position) {
    rect->anchoredPosition = engine::Vec2(From.x, From.y);
    // `From` is an anchored position but the tween moves the local position.
    rect->SyncChain();
    _tween = engine::Tween::LocalMove(&rect->gameObject(), To, Time);
  } else {
    rect->transform().localScale = From;
    _tween = engine::Tween::Scale(&gameObject(), To, Time);
  }
  _tween.SetDelay(TimeDelay);
  if (Curve.Empty())
    _tween.SetEase(engine::Ease::OutBack);
  else
    _tween.SetEase(Curve);
}
