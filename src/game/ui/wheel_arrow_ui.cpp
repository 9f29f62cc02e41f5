#include "game/ui/wheel_arrow_ui.hpp"

#include <cmath>
#include <cstdlib>

#include "engine/tween/tween.hpp"
#include "game/framework/sound_utils.hpp"

namespace {
// Borders sit half a face off each face's middle.
long BorderIndex(float angle) {
  return static_cast<long>(std::floor((angle + WheelArrowUI::FaceDegrees / 2) / WheelArrowUI::FaceDegrees));
}
}  // namespace

void WheelArrowUI::Reset(float angle) {
  _border = BorderIndex(angle);
  _ticks = 0;
}

void WheelArrowUI::Follow(float angle) {
  const long border = BorderIndex(angle);
  if (border == _border) return;
  // A fast frame can pass several borders; each counts, one tick sounds.
  _ticks += static_cast<int>(std::labs(border - _border));
  _border = border;
  SoundUtils::LuckyWheel();
  // A kick against the turn that springs back.
  engine::GameObject* arrow = &gameObject();
  arrow->transform().SetLocalEulerAngles({0, 0, -14});
  engine::Tween::LocalRotate(arrow, engine::Vec3(0), 0.12f).SetEase(engine::Ease::OutBack).SetTarget(arrow);
}
