#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/shape_renderer.hpp"
#include "game/vehicle/car_look.hpp"

using namespace engine;

namespace {
// Software rendering pays per shape: each car stays within this many.
constexpr std::size_t kShapeBudget = 60;

struct Case {
  BodyStyle Style;
  float Length, Width, Height, Wheelbase, Track, WheelRadius, RideHeight, FrontOverhang;
};

// One car of each style, the shortest and the tallest of the catalogue among them, and the
// defaults of an unsized look.
const Case kCases[] = {
    {BodyStyle::Hatchback, 3.6f, 1.65f, 1.5f, 2.35f, 1.42f, 0.28f, 0.15f, 0.7f},
    {BodyStyle::Saloon, 5.4f, 1.92f, 1.5f, 3.35f, 1.65f, 0.35f, 0.14f, 1.148f},
    {BodyStyle::Estate, 4.7f, 1.8f, 1.5f, 2.75f, 1.55f, 0.31f, 0.14f, 1.092f},
    {BodyStyle::Suv, 4.7f, 1.9f, 1.85f, 2.85f, 1.6f, 0.38f, 0.23f, 1.036f},
    {BodyStyle::Pickup, 5.4f, 1.95f, 1.85f, 3.3f, 1.68f, 0.38f, 0.22f, 1.176f},
    {BodyStyle::Van, 4.8f, 1.88f, 1.75f, 2.95f, 1.62f, 0.33f, 0.16f, 1.036f},
    {BodyStyle::Van, 5.9f, 2.0f, 2.5f, 3.66f, 1.72f, 0.36f, 0.18f, 1.254f},
    {BodyStyle::Sports, 4.6f, 2.0f, 1.15f, 2.7f, 1.68f, 0.35f, 0.1f, 1.064f},
    {BodyStyle::Saloon, 4.5f, 1.8f, 1.45f, 2.7f, 1.55f, 0.32f, 0, 0},
};

CarLook LookOf(const Case& c) {
  CarLook look;
  look.Style = c.Style;
  look.Length = c.Length;
  look.Width = c.Width;
  look.Height = c.Height;
  look.Wheelbase = c.Wheelbase;
  look.Track = c.Track;
  look.WheelRadius = c.WheelRadius;
  look.RideHeight = c.RideHeight;
  look.FrontOverhang = c.FrontOverhang;
  return look;
}

// z of the front bumper: the overhang ahead of the front axle, or half the length when unset.
float FrontOf(const Case& c) { return c.FrontOverhang > 0 ? c.Wheelbase / 2 + c.FrontOverhang : c.Length / 2; }

std::string Describe(const Case& c) { return "style " + std::to_string(static_cast<int>(c.Style)) + ", " + std::to_string(c.Length) + " m"; }

// Every named child the game drives sits where it belongs, once.
TEST(CarLookTest, EveryStyleBuildsTheAnimatedPartsInPlace) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(Describe(c));
    Engine engine;
    GameObject* car = GameObject::Create("Car");
    const CarLook look = LookOf(c);
    BuildCarLook(look, car);
    const float front = FrontOf(c);

    for (const char* name : {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"}) {
      GameObject* wheel = car->Find(name);
      ASSERT_NE(wheel, nullptr) << name;
      const Vec3 at = wheel->transform().localPosition;
      EXPECT_NEAR(at.x, (name[7] == 'L' ? -0.5f : 0.5f) * c.Track, 1e-4f) << name;
      EXPECT_NEAR(at.y, c.WheelRadius, 1e-4f) << name;
      EXPECT_NEAR(at.z, (name[6] == 'F' ? 0.5f : -0.5f) * c.Wheelbase, 1e-4f) << name;
      // The tyre is round about the wheel's x axis, so spinning it about x keeps it in place.
      auto* tyre = wheel->GetComponentInChildren<ShapeRenderer>();
      ASSERT_NE(tyre, nullptr) << name;
      EXPECT_NEAR(std::fabs(tyre->transform().up().x), 1.0f, 1e-4f) << name;
    }
    for (const char* lamp : {"HeadLamp_L", "HeadLamp_R", "BrakeLamp_L", "BrakeLamp_R", "Indicator_FL", "Indicator_FR",
                             "Indicator_RL", "Indicator_RR"}) {
      GameObject* o = car->Find(std::string("Body/") + lamp);
      ASSERT_NE(o, nullptr) << lamp;
      ASSERT_NE(o->GetComponent<ShapeRenderer>(), nullptr) << lamp;
      // Lamps sit on their own end of the car and on their own side.
      const Vec3 at = o->transform().localPosition;
      const bool frontLamp = lamp[0] == 'H' || std::string(lamp).find("_F") != std::string::npos;
      if (frontLamp)
        EXPECT_GT(at.z, front - 0.3f) << lamp;
      else
        EXPECT_LT(at.z, front - c.Length + 0.3f) << lamp;
      EXPECT_EQ(at.x < 0, lamp[std::string(lamp).size() - 1] == 'L') << lamp;
    }
    for (const char* beam : {"HeadLight_L", "HeadLight_R"}) {
      GameObject* o = car->Find(beam);
      ASSERT_NE(o, nullptr) << beam;
      auto* light = o->GetComponent<Light>();
      ASSERT_NE(light, nullptr) << beam;
      EXPECT_EQ(light->Type, Light::Kind::Spot);
      EXPECT_EQ(light->Intensity, 0.0f);
      EXPECT_GT(o->transform().forward().z, 0.9f) << beam;
    }
    GameObject* wheel = car->Find("Interior/SteeringColumn/SteeringWheel3D");
    ASSERT_NE(wheel, nullptr);
    GameObject* eye = car->Find("DriverEye");
    ASSERT_NE(eye, nullptr);
    // The driver sits on the left, inside the body, behind the wheel and above it, facing forwards.
    const Vec3 e = eye->transform().position(), w = wheel->transform().position();
    EXPECT_LT(e.x, -0.15f * c.Width);
    EXPECT_NEAR(w.x, e.x, 1e-4f);
    EXPECT_GT(w.z, e.z + 0.3f);
    EXPECT_LT(w.y, e.y - 0.2f);
    EXPECT_LT(e.y, c.Height - 0.12f);
    EXPECT_GT(e.y, c.Height * 0.45f);
    EXPECT_GT(eye->transform().forward().z, 0.99f);
    // Turning the wheel about its local y spins the rim in its own plane: the column leans back.
    EXPECT_LT(wheel->transform().up().z, -0.5f);
  }
}

// Every shape stays within the car's size (mirrors, rails and bumpers a hand's breadth out at
// most; the dark patch on the ground under the car reaches past it on purpose) and the count
// stays within the budget.
TEST(CarLookTest, ShapesStayWithinTheCarAndTheBudget) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(Describe(c));
    Engine engine;
    GameObject* car = GameObject::Create("Car");
    BuildCarLook(LookOf(c), car);
    const auto shapes = car->GetComponentsInChildren<ShapeRenderer>();
    EXPECT_LE(shapes.size(), kShapeBudget);
    const float front = FrontOf(c);
    Vec3 lo(1e9f), hi(-1e9f);
    for (ShapeRenderer* s : shapes) {
      if (s->gameObject().name.rfind("ContactShadow", 0) == 0) continue;
      const Mat4 m = s->transform().LocalToWorld();
      if (s->Shape == ShapeRenderer::Kind::Mesh) {  // generated panels: their own points
        ASSERT_NE(s->Geometry, nullptr);
        for (const Vec3& p : s->Geometry->Positions) {
          lo = glm::min(lo, Vec3(m * Vec4(s->Center + p * s->Size, 1)));
          hi = glm::max(hi, Vec3(m * Vec4(s->Center + p * s->Size, 1)));
        }
        continue;
      }
      for (int k = 0; k < 8; ++k) {
        // Arches fill only the upper half of their box.
        const float bottom = s->Shape == ShapeRenderer::Kind::Arch ? 0.0f : -0.5f;
        const Vec3 corner(k & 1 ? 0.5f : -0.5f, k & 2 ? 0.5f : bottom, k & 4 ? 0.5f : -0.5f);
        const Vec3 p = Vec3(m * Vec4(s->Center + corner * s->Size, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
    }
    EXPECT_GT(lo.y, -0.01f);
    EXPECT_LT(hi.y, c.Height + 0.1f);
    EXPECT_LT(hi.x, c.Width / 2 + 0.2f);
    EXPECT_GT(lo.x, -c.Width / 2 - 0.2f);
    EXPECT_LT(hi.z, front + 0.05f);
    EXPECT_GT(lo.z, front - c.Length - 0.05f);
    // And it fills that size: no part of the body has gone missing.
    EXPECT_GT(hi.z - lo.z, c.Length - 0.05f);
    EXPECT_GT(hi.y, c.Height - 0.01f);
    EXPECT_GT(hi.x - lo.x, c.Width);
  }
}

TEST(CarLookTest, MirrorCamerasLookBackFromTheCar) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(Describe(c));
    Engine engine;
    GameObject* carCamera = GameObject::Create("CarCamera");
    BuildMirrorCameras(LookOf(c), carCamera);
    const struct {
      const char* name;
      const char* texture;
    } mirrors[] = {{"CameraBack", "mirror_back"}, {"CameraLeft", "mirror_left"}, {"CameraRight", "mirror_right"}};
    for (const auto& m : mirrors) {
      GameObject* o = carCamera->Find(m.name);
      ASSERT_NE(o, nullptr) << m.name;
      auto* cam = o->GetComponent<Camera>();
      ASSERT_NE(cam, nullptr) << m.name;
      EXPECT_EQ(cam->TargetTexture, m.texture);
      EXPECT_TRUE(cam->Mirrored);
      EXPECT_FALSE(cam->Enabled());
      EXPECT_LT(o->transform().forward().z, -0.9f) << m.name;
    }
    EXPECT_LT(carCamera->Find("CameraLeft")->transform().localPosition.x, -c.Width / 2);
    EXPECT_GT(carCamera->Find("CameraRight")->transform().localPosition.x, c.Width / 2);
  }
}

TEST(CarLookTest, ParsesTheCatalogueStyleNames) {
  const std::pair<const char*, BodyStyle> names[] = {
      {"hatchback", BodyStyle::Hatchback}, {"saloon", BodyStyle::Saloon}, {"estate", BodyStyle::Estate},
      {"suv", BodyStyle::Suv},             {"pickup", BodyStyle::Pickup}, {"van", BodyStyle::Van},
      {"sports", BodyStyle::Sports},       {"coupe", BodyStyle::Coupe}};
  for (const auto& [text, style] : names) {
    BodyStyle out = BodyStyle::Van;
    EXPECT_TRUE(ParseBodyStyle(text, out)) << text;
    EXPECT_EQ(out, style) << text;
  }
  BodyStyle out = BodyStyle::Van;
  for (const char* bad : {"", "SUV", "tank", "saloon "}) EXPECT_FALSE(ParseBodyStyle(bad, out)) << bad;
  EXPECT_EQ(out, BodyStyle::Van);
}
}  // namespace
