#pragma once
#include <cstdint>
#include <vector>

#include "engine/image_store.hpp"

/// A shape drawn over a flag's stripes. Positions are shares of the flag: x of its width from the
/// hoist (left), y of its height from the top.
struct FlagShape {
  enum class Kind {
    Rect,         ///< the box X..X1 by Y..Y1 (cantons, hoist bands)
    Disc,         ///< a disc around (X, Y), radius Size of the height
    Star,         ///< a five-pointed star around (X, Y), outer radius Size of the height
    Cross,        ///< a plus through (X, Y), arms Size of the height wide
    Saltire,      ///< both diagonals, Size of the height wide
    Triangle,     ///< a triangle on the hoist reaching X across the middle
    Lozenge,      ///< a diamond touching the edges inset by Size
  };
  Kind Shape = Kind::Rect;
  std::uint32_t Rgb = 0xffffff;
  float X = 0.5f, Y = 0.5f, Size = 0.3f;
  float X1 = 1, Y1 = 1;
};

/// How a flag is drawn: equal-weighted (or weighted) stripes across or down, then shapes in order.
struct FlagDesign {
  struct Stripe {
    std::uint32_t Rgb;
    int Weight = 1;
  };
  /// true: stripes run top to bottom and follow one another from the hoist.
  bool Vertical = false;
  std::vector<Stripe> Stripes;
  std::vector<FlagShape> Shapes;
};

namespace FlagPainter {
/// Width and height of a painted flag, pixels (3 : 2).
constexpr int Width = 96, Height = 64;

/// Paints `design` with smoothed edges and a thin dark border, so pale flags stand off pale rows.
engine::RuntimeImage Paint(const FlagDesign& design);
}  // namespace FlagPainter
