#include "game/vehicle/car_catalogue_look.hpp"

#include <array>

using engine::Vec4;

namespace {
struct Entry {
  BodyStyle Style;
  Vec4 Body;
  Vec4 Accent;
};

constexpr Vec4 kCharcoal{0.14f, 0.14f, 0.15f, 1};
constexpr Vec4 kChrome{0.62f, 0.64f, 0.68f, 1};

// Cheap cars first, as the catalogue's prices rise with the id.
const std::array<Entry, 20> kCars{{
    {BodyStyle::Hatchback, {0.82f, 0.12f, 0.12f, 1}, kCharcoal},  // 0: the starter car
    {BodyStyle::Hatchback, {0.12f, 0.42f, 0.85f, 1}, kCharcoal},
    {BodyStyle::Saloon, {0.72f, 0.74f, 0.78f, 1}, kCharcoal},
    {BodyStyle::Saloon, {0.1f, 0.18f, 0.42f, 1}, kChrome},
    {BodyStyle::Estate, {0.16f, 0.5f, 0.3f, 1}, kCharcoal},
    {BodyStyle::SUV, {0.08f, 0.08f, 0.09f, 1}, kChrome},
    {BodyStyle::Hatchback, {0.98f, 0.78f, 0.1f, 1}, kCharcoal},
    {BodyStyle::Pickup, {0.95f, 0.45f, 0.08f, 1}, kCharcoal},
    {BodyStyle::Saloon, {0.93f, 0.93f, 0.94f, 1}, kCharcoal},
    {BodyStyle::SUV, {0.7f, 0.08f, 0.1f, 1}, kCharcoal},
    {BodyStyle::Van, {0.95f, 0.95f, 0.96f, 1}, {0.2f, 0.45f, 0.85f, 1}},
    {BodyStyle::Estate, {0.45f, 0.08f, 0.14f, 1}, kChrome},
    {BodyStyle::Sports, {1.0f, 0.84f, 0.0f, 1}, kCharcoal},
    {BodyStyle::SUV, {0.05f, 0.5f, 0.55f, 1}, kCharcoal},
    {BodyStyle::Pickup, {0.3f, 0.32f, 0.34f, 1}, {0.9f, 0.5f, 0.1f, 1}},
    {BodyStyle::Sports, {0.85f, 0.05f, 0.05f, 1}, kCharcoal},
    {BodyStyle::Saloon, {0.05f, 0.05f, 0.06f, 1}, {0.85f, 0.68f, 0.25f, 1}},
    {BodyStyle::Van, {0.1f, 0.3f, 0.65f, 1}, kCharcoal},
    {BodyStyle::Sports, {0.1f, 0.35f, 0.95f, 1}, {0.95f, 0.95f, 0.95f, 1}},
    {BodyStyle::Sports, {1.0f, 0.42f, 0.0f, 1}, kCharcoal},  // 19: the dearest car
}};

// Sizes of typical cars of each style: length, width, height, wheelbase, track, wheel radius.
void SizeFor(BodyStyle s, CarLook& c) {
  auto set = [&c](float l, float w, float h, float wb, float tr, float r) {
    c.Length = l, c.Width = w, c.Height = h, c.Wheelbase = wb, c.Track = tr, c.WheelRadius = r;
  };
  switch (s) {
    case BodyStyle::Hatchback: set(4.05f, 1.76f, 1.48f, 2.55f, 1.52f, 0.31f); break;
    case BodyStyle::Saloon: set(4.75f, 1.82f, 1.45f, 2.82f, 1.58f, 0.33f); break;
    case BodyStyle::Estate: set(4.8f, 1.84f, 1.5f, 2.84f, 1.58f, 0.33f); break;
    case BodyStyle::SUV: set(4.65f, 1.9f, 1.72f, 2.76f, 1.64f, 0.37f); break;
    case BodyStyle::Pickup: set(5.35f, 1.92f, 1.82f, 3.22f, 1.66f, 0.39f); break;
    case BodyStyle::Van: set(5.05f, 1.96f, 2.0f, 3.1f, 1.7f, 0.35f); break;
    case BodyStyle::Sports: set(4.45f, 1.92f, 1.26f, 2.62f, 1.62f, 0.34f); break;
  }
}
}  // namespace

CarLook CarLookForId(int id) {
  const Entry& e = kCars[id >= 0 && id < static_cast<int>(kCars.size()) ? static_cast<std::size_t>(id) : 0];
  CarLook look;
  look.Style = e.Style;
  look.BodyColor = e.Body;
  look.AccentColor = e.Accent;
  SizeFor(e.Style, look);
  return look;
}

std::string CarStyleName(BodyStyle style) {
  switch (style) {
    case BodyStyle::Hatchback: return "HATCHBACK";
    case BodyStyle::Saloon: return "SALOON";
    case BodyStyle::Estate: return "ESTATE";
    case BodyStyle::SUV: return "SUV";
    case BodyStyle::Pickup: return "PICKUP";
    case BodyStyle::Van: return "VAN";
    case BodyStyle::Sports: return "SPORTS";
  }
  return "CAR";
}
