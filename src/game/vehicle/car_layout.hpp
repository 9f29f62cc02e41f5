#pragma once
#include <algorithm>

#include "engine/math.hpp"
#include "game/vehicle/car_look.hpp"

/// The lines of a body style, as shares of the car's size or in metres where noted.
struct StyleLines {
  float belt;        // window line, share of the height
  float nose;        // bonnet's front edge, share of the height
  float screenBase;  // windscreen foot behind the front axle, share of the wheelbase
  float screenRake;  // windscreen run per metre of rise
  float rearRake;    // rear screen run per metre of rise
  float boot;        // boot or load bed behind the glass, share of the length (0: glass to the tail)
  float tumble;      // side glass drawn in at the roof, metres each side
  float noseRake;    // the front face leaning back, metres
  int doors;         // per side
};

/// Where everything of one car sits: heights (y) and stations along the car (z), metres.
struct CarLayout {
  StyleLines lines;
  float sill, floor, nose, belt, glassTop, roof;
  float front, rear, frontAxle, rearAxle;
  float screenBase, screenTop, rearBase, rearTop;  // glass prism: foot and top of each screen
  float bPillar, cPillar;                          // rear edges of the front and the rear doors
  float glassWidth, topWidth;
  float driverX, eyeY, eyeZ;
  bool threeBox, tallVan, pickup, rearSeats, wagon;
  float tyreWidth, tyreShift;  // the drawn tyre's width and its centre's offset out from the wheel's pivot
  float archY, archR;          // wheel arches: their round top's centre height and radius

  float Rise() const { return glassTop - belt; }
  // Height of the glass prism's top edge at z (on the screens' slopes or under the roof).
  float GlassTopAt(float z) const {
    if (z > screenTop) return belt + Rise() * std::clamp((screenBase - z) / std::max(0.01f, screenBase - screenTop), 0.0f, 1.0f);
    if (z < rearTop) return belt + Rise() * std::clamp((z - rearBase) / std::max(0.01f, rearTop - rearBase), 0.0f, 1.0f);
    return glassTop;
  }
  // A point on the glass prism's side at height y, side -1 left, +1 right.
  engine::Vec3 GlassSide(int side, float y, float z) const {
    const float share = std::clamp((y - belt) / Rise(), 0.0f, 1.0f);
    return {side * (glassWidth / 2 - (glassWidth - topWidth) / 2 * share), y, z};
  }
};

/// Where the parts of a car of that look sit.
CarLayout CarLayoutOf(const CarLook& look);

