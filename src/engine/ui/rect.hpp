#pragma once
#include <algorithm>

#include "engine/math.hpp"

namespace engine::ui {

/// An axis-aligned rectangle: lower-left corner and size, in the units of the space it lives in.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// Whether the point lies inside or on the border.
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  /// The overlap of two rectangles (zero size when they do not overlap).
  Rect Intersect(const Rect& o) const {
    const Vec2 lo = glm::max(min(), o.min());
    const Vec2 hi = glm::max(lo, glm::min(max(), o.max()));
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  /// The smallest rectangle holding the given points.
  template <typename It>
  static Rect Bounding(It first, It last) {
    Vec2 lo(first->x, first->y), hi = lo;
    for (It i = first; i != last; ++i) {
      lo = glm::min(lo, Vec2(i->x, i->y));
      hi = glm::max(hi, Vec2(i->x, i->y));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
};

}  // namespace engine::ui
