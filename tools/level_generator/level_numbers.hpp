#pragma once
#include <cmath>

#include "engine/automation.hpp"
#include "engine/math.hpp"

/// Level files keep numbers to 0.001.
inline double Round(double v) { return std::round(v * 1000.0) / 1000.0; }
/// A point as a level file writes it: [x, y, z], each rounded.
inline engine::Json Point(double x, double y, double z) { return engine::Json::array({Round(x), Round(y), Round(z)}); }
inline engine::Json Point(const engine::Vec3& p) { return Point(p.x, p.y, p.z); }
