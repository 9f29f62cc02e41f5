#pragma once
#include <functional>

#include "engine/per_engine.hpp"

/// What the course objects (speed pads, platforms, enemy cars) ask of the game scene, which lives
/// above the modes; one set per running game. The game scene fills them as it builds.
struct CourseHooks : engine::PerEngine<CourseHooks> {
  /// Timed slow motion (TimeHandle.SlowMotion): after `timeBegin` s (at once when 0 or less) the
  /// time scale becomes `scale`, and `timeResume` s later it is 1 again. Unset: no slow motion.
  std::function<void(float scale, float timeResume, float timeBegin)> SlowMotion;
};
