/*
 * Changes the current car's speed when its ChipTop marker enters, then requests slow motion if the
 * pad asks for it and a hook is installed.
 */
#include "game/modes/platform_speed.hpp"

#include "game/data/constants.hpp"
#include "game/modes/course_hooks.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/game_run.hpp"

void PlatformSpeed::OnTriggerEnter(const engine::ContactInfo& contact) {
  if (!contact.CompareTag(Tags::ChipTop)) return;
  if (Cars* car = GameRun::CurrentCar()) car->ChangeForce(Force);
  if (IsSlowMotion)
    if (const auto& slow = CourseHooks::Get().SlowMotion) slow(Scale, TimeResume, TimeBegin);
}
