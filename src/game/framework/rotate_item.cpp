/*
 * Spins objects with a coroutine that wakes every StepSeconds, lowers one stored Euler angle and
 * writes all three back. The angles are kept in rotation and not re-read each step, so a turn made
 * elsewhere is overwritten at the next one.
 */
#include "game/framework/rotate_item.hpp"

namespace Toval {

engine::Vec3 Wrap360(const engine::Vec3& e) {
  return {engine::Wrap360(e.x), engine::Wrap360(e.y), engine::Wrap360(e.z)};
}

void RotateItem::Start() {
  _isPlay = true;
  trans = &transform();
  rotation = Wrap360(trans->localEulerAngles());
}

void RotateItem::OnEnable() {
  _isPlay = true;
  // Covers activation before Start, since the coroutine started below needs trans.
  if (!trans) {
    trans = &transform();
    rotation = Wrap360(trans->localEulerAngles());
  }
  StartCoroutine("step", StepRoutine());
}

void RotateItem::Play(const engine::Quat& angle) {
  _isPlay = true;
  rotation = Wrap360(engine::ToEulerDegrees(angle));
  transform().localRotation = angle;
}

engine::Routine RotateItem::StepRoutine() {
  while (true) {
    co_await engine::WaitSeconds{StepSeconds};
    // A stopped item keeps its loop waiting, so Play resumes at a coming step without a new
    // coroutine.
    if (!_isPlay) continue;
    rotation[static_cast<int>(axis)] -= speed;
    trans->SetLocalEulerAngles(rotation);
  }
}

void RotateGame::Start() {
  trans = &transform();
  rotation = Wrap360(trans->localEulerAngles());
}

void RotateGame::OnEnable() {
  if (!trans) {
    trans = &transform();
    rotation = Wrap360(trans->localEulerAngles());
  }
  StartCoroutine("step", StepRoutine());
}

engine::Routine RotateGame::StepRoutine() {
  while (true) {
    co_await engine::WaitSeconds{RotateItem::StepSeconds};
    rotation.z -= speed;
    trans->SetLocalEulerAngles(rotation);
  }
}

}  // namespace Toval
