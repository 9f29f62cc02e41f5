/*
 * Replays the spark animation on every enable, first putting each child back at the centre at full
 * size, since the last flight left it far out and tiny.
 */
#include "game/modes/firework_burst.hpp"

#include <cmath>

#include "engine/game_object.hpp"
#include "engine/tween/tween.hpp"

void FireworkBurst::OnEnable() {
  const auto& sparks = gameObject().Children();
  const int n = static_cast<int>(sparks.size());
  for (int i = 0; i < n; ++i) {
    engine::GameObject* s = sparks[i].get();
    // Evenly round a tilted ring, alternating high and low, so every burst reads as a sphere.
    const float a = 2.0f * engine::kPi * static_cast<float>(i) / static_cast<float>(std::max(1, n));
    const float up = (i % 2 == 0 ? 0.9f : 0.35f) * Radius;
    s->transform().localPosition = engine::Vec3(0.0f);
    s->transform().localScale = engine::Vec3(1.0f);
    // With 8 sparks and Radius 2.2, spark 2 has a = 90 degrees and flies to (0, 1.98, 2.2).
    engine::Tween::LocalMove(s, engine::Vec3(std::cos(a) * Radius, up, std::sin(a) * Radius), Seconds)
        .SetEase(engine::Ease::OutCubic)
        .SetTarget(s);
    // The shrink outlasts the flight: 1.17 s against 0.9 s with the defaults.
    engine::Tween::Scale(s, 0.05f, Seconds * 1.3f).SetEase(engine::Ease::InQuad).SetTarget(s);
  }
}
