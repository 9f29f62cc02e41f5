#include "game/vehicle/car_layout.hpp"

#include <cmath>

#include "physics/vehicle_settings.hpp"

namespace {
StyleLines LinesOf(BodyStyle s) {
  switch (s) {
    case BodyStyle::Hatchback: return {0.59f, 0.50f, 0.10f, 1.45f, 0.80f, 0, 0.10f, 0.10f, 2};
    case BodyStyle::Saloon: return {0.63f, 0.55f, 0.08f, 1.75f, 1.50f, 0.21f, 0.11f, 0.10f, 2};
    case BodyStyle::Estate: return {0.62f, 0.54f, 0.08f, 1.70f, 0.22f, 0, 0.09f, 0.10f, 2};
    case BodyStyle::Suv: return {0.59f, 0.58f, 0.07f, 1.30f, 0.28f, 0, 0.08f, 0.06f, 2};
    case BodyStyle::Pickup: return {0.61f, 0.58f, 0.05f, 1.15f, 0.08f, 0.34f, 0.06f, 0.05f, 2};
    case BodyStyle::Van: return {0.52f, 0.44f, 0.00f, 1.10f, 0.05f, 0, 0.05f, 0.12f, 2};
    case BodyStyle::Sports: return {0.65f, 0.40f, 0.36f, 2.30f, 2.00f, 0.13f, 0.14f, 0.16f, 1};
    // A coupe: a saloon's lines with a lower, faster roof and two long doors.
    case BodyStyle::Coupe: return {0.64f, 0.47f, 0.22f, 2.00f, 1.70f, 0.17f, 0.12f, 0.13f, 1};
  }
  return LinesOf(BodyStyle::Saloon);
}
constexpr float kArchClearance = 0.025f;  // metres between the arch and a tyre at full lock and bump

// How far the wheels rise into their arches from rest at full bump, metres (the suspension's travel).
float WheelBumpTravel() { return physics::VehicleSettings{}.SuspensionLength; }

// The arch's round top is centred halfway up the wheel's travel; its radius clears every point of
// the tyre at rest or at full bump, straight or at full lock either way; below its centre the
// arch runs straight down, so there only the tyre's reach along the car counts.
void FitArches(const CarLook& c, CarLayout& g) {
  const float r = c.WheelRadius, bump = WheelBumpTravel();
  g.archY = r + bump / 2;
  float reach = 0;
  const float lock = glm::radians(c.MaxSteerAngle);
  for (float steer : {-lock, 0.0f, lock})
    for (float rise : {0.0f, bump})
      for (float across : {g.tyreShift - g.tyreWidth / 2, g.tyreShift + g.tyreWidth / 2})
        for (int k = 0; k < 32; ++k) {
          const float a = 2 * engine::kPi * k / 32;
          const float y = r + rise + r * std::cos(a), along = r * std::sin(a);
          const float z = along * std::cos(steer) - across * std::sin(steer);
          reach = std::max(reach, y >= g.archY ? std::hypot(z, y - g.archY) : std::fabs(z));
        }
  g.archR = reach + kArchClearance;
}
}  // namespace

CarLayout CarLayoutOf(const CarLook& c) {
  CarLayout g;
  g.lines = LinesOf(c.Style);
  const StyleLines& s = g.lines;
  const float L = c.Length, W = c.Width, H = c.Height, r = c.WheelRadius;
  g.pickup = c.Style == BodyStyle::Pickup;
  g.threeBox = c.Style == BodyStyle::Saloon || c.Style == BodyStyle::Sports;
  g.tallVan = c.Style == BodyStyle::Van && H > 2.1f;
  g.wagon = c.Style == BodyStyle::Estate || c.Style == BodyStyle::Suv || c.Style == BodyStyle::Van;
  g.sill = c.RideHeight > 0 ? c.RideHeight : std::max(0.1f, 0.5f * r);
  g.floor = g.sill + 0.14f;
  g.roof = H;
  // Vans keep a car's window line however tall their box; the rest scale with the height.
  g.belt = std::max(g.floor + 0.3f, c.Style == BodyStyle::Van ? std::min(s.belt * H, 1.05f) : s.belt * H);
  g.nose = c.Style == BodyStyle::Van ? g.belt - 0.14f : std::max(g.floor + 0.15f, s.nose * H);
  g.glassTop = H - 0.05f;
  if (g.tallVan) g.glassTop = std::min(g.glassTop, g.belt + 0.85f);

  g.frontAxle = c.Wheelbase / 2;
  g.rearAxle = -c.Wheelbase / 2;
  const float overhang = c.FrontOverhang > 0 ? c.FrontOverhang : (L - c.Wheelbase) / 2;
  g.front = g.frontAxle + overhang;
  g.rear = g.front - L;

  g.screenBase = g.frontAxle - s.screenBase * c.Wheelbase;
  g.rearBase = g.rear + (s.boot > 0 ? s.boot * L : 0.1f);
  float frontRun = s.screenRake * g.Rise(), rearRun = s.rearRake * g.Rise();
  // Short cars keep at least half a metre of roof: both screens stand up until it fits.
  const float room = g.screenBase - g.rearBase - 0.5f;
  if (frontRun + rearRun > room) {
    const float k = std::max(0.1f, room) / (frontRun + rearRun);
    frontRun *= k;
    rearRun *= k;
  }
  g.screenTop = g.screenBase - frontRun;
  g.rearTop = g.rearBase + rearRun;

  g.driverX = -W * 0.22f;  // left-hand drive
  g.eyeZ = g.screenBase - 1.05f;
  g.eyeY = g.belt + 0.6f * g.Rise();
  g.bPillar = g.eyeZ - (s.doors > 1 ? 0.3f : 0.45f);
  g.cPillar = std::max({g.bPillar - 0.95f, g.rearBase + 0.35f, g.rearAxle - 0.1f});
  if (g.pickup) g.cPillar = std::max(g.bPillar - 0.9f, g.rearBase + 0.05f);
  if (g.tallVan) {
    // A delivery van's cab ends behind the seats; the load box takes the rest.
    g.rearBase = g.rearTop = g.bPillar - 0.1f;
  }
  g.rearSeats = s.doors > 1 && !g.tallVan && g.screenBase - g.rearBase > 2.0f;
  g.glassWidth = W - 0.08f;
  g.topWidth = g.glassWidth - 2 * s.tumble;
  // Tyres reach just past the flanks, so their faces show in the arches.
  g.tyreWidth = std::clamp(2 * (W / 2 + 0.012f - c.Track / 2), 0.18f, 0.34f);
  g.tyreShift = std::max(0.0f, W / 2 + 0.012f - g.tyreWidth / 2 - c.Track / 2);
  FitArches(c, g);
  return g;
}

