#pragma once
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace engine {

/// A flat ribbon through world points, lying on the ground a little above them: route lines.
/// Drawn self-lit over paint and asphalt, and casts no shadow.
class LineRenderer : public Component {
public:
  /// The corners the ribbon runs through, world metres; fewer than two draw nothing.
  std::vector<Vec3> Points;
  /// Width across the ribbon, metres.
  float Width = 0.5f;
  /// Height of the ribbon above its points, metres (above painted markings).
  float Lift = 0.04f;
  /// RGBA 0..1.
  Vec4 Color{0.0f, 1.0f, 1.0f, 1.0f};
  /// Self-lit share 0..1, so the ribbon reads the same in shade and at night.
  float Emissive = 0.7f;
  bool WantsUpdate() const override { return false; }
};

}  // namespace engine
