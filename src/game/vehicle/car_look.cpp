#include "game/vehicle/car_look.hpp"

#include <map>

#include "engine/game_object.hpp"
#include "engine/shape_renderer.hpp"

using engine::GameObject;
using engine::ShapeRenderer;
using engine::Vec3;
using engine::Vec4;

namespace {
using Kind = ShapeRenderer::Kind;

ShapeRenderer* Part(GameObject* parent, const std::string& name, Kind kind, Vec3 pos, Vec3 size, Vec4 color,
                    float emissive = 0) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform().localPosition = pos;
  auto* s = go->AddComponent<ShapeRenderer>();
  s->Shape = kind;
  s->Size = size;
  s->Color = color;
  s->Emissive = emissive;
  return s;
}

// Where the cabin sits along the car and how tall the body is, as fractions of the car's size.
struct Profile {
  float cabinRear, cabinFront;  // z as a fraction of length, from the centre
  float bodyHeight;             // share of total height below the window line
  float roofInset;              // cabin narrower than the body by this share of width
  bool bed;                     // an open load bed behind the cabin
};

Profile ProfileOf(BodyStyle s) {
  switch (s) {
    case BodyStyle::Hatchback: return {-0.44f, 0.12f, 0.55f, 0.12f, false};
    case BodyStyle::Saloon: return {-0.30f, 0.14f, 0.55f, 0.12f, false};
    case BodyStyle::Estate: return {-0.46f, 0.14f, 0.55f, 0.12f, false};
    case BodyStyle::Suv: return {-0.44f, 0.16f, 0.60f, 0.10f, false};
    case BodyStyle::Pickup: return {-0.10f, 0.18f, 0.58f, 0.08f, true};
    case BodyStyle::Van: return {-0.48f, 0.30f, 0.50f, 0.04f, false};
    case BodyStyle::Sports: return {-0.22f, 0.08f, 0.58f, 0.16f, false};
    case BodyStyle::Coupe: return {-0.26f, 0.10f, 0.56f, 0.14f, false};
  }
  return {-0.3f, 0.14f, 0.55f, 0.12f, false};
}
}  // namespace

bool ParseBodyStyle(const std::string& text, BodyStyle& out) {
  static const std::map<std::string, BodyStyle> names{
      {"hatchback", BodyStyle::Hatchback}, {"saloon", BodyStyle::Saloon}, {"estate", BodyStyle::Estate},
      {"suv", BodyStyle::Suv},             {"pickup", BodyStyle::Pickup}, {"van", BodyStyle::Van},
      {"sports", BodyStyle::Sports}, {"coupe", BodyStyle::Coupe}};
  auto it = names.find(text);
  if (it == names.end()) return false;
  out = it->second;
  return true;
}

void BuildCarLook(const CarLook& c, GameObject* root) {
  const Profile p = ProfileOf(c.Style);
  const float L = c.Length, W = c.Width, H = c.Height, r = c.WheelRadius;
  const float sill = r * 0.55f;                 // underside of the body
  const float beltY = sill + (H - sill) * p.bodyHeight;  // window line
  const Vec4 glass{0.16f, 0.22f, 0.3f, 1};
  const Vec4 dark{0.08f, 0.08f, 0.09f, 1};
  const Vec4 chrome{0.7f, 0.72f, 0.75f, 1};
  GameObject* body = GameObject::Create("Body", root);

  Part(body, "Lower", Kind::Box, {0, (sill + beltY) / 2, 0}, {W, beltY - sill, L}, c.BodyColor);
  // Cabin: glass box with a roof slab of body colour, pillars implied by the roof's overhang.
  const float cabinLen = (p.cabinFront - p.cabinRear) * L;
  const float cabinZ = (p.cabinFront + p.cabinRear) * 0.5f * L;
  const float cabinW = W * (1 - p.roofInset);
  const float roofY = H - 0.04f;
  Part(body, "Glass", Kind::Box, {0, (beltY + roofY) / 2, cabinZ}, {cabinW, roofY - beltY, cabinLen}, glass);
  Part(body, "Roof", Kind::Box, {0, roofY, cabinZ}, {cabinW + 0.02f, 0.07f, cabinLen + 0.04f}, c.BodyColor);
  if (c.Style != BodyStyle::Van) {
    // Sloped screens front and back so the silhouette reads as a car, not a box.
    Part(body, "Windscreen", Kind::Wedge, {0, (beltY + roofY) / 2, cabinZ + cabinLen / 2 + 0.2f},
         {cabinW, roofY - beltY, 0.4f}, glass)->gameObject().transform().SetLocalEulerAngles({0, 0, 0});
  }
  if (p.bed) {
    const float bedFront = p.cabinRear * L, bedBack = -L / 2;
    const float bedLen = bedFront - bedBack;
    const float bedZ = (bedFront + bedBack) / 2;
    Part(body, "BedFloor", Kind::Box, {0, beltY - 0.02f, bedZ}, {W * 0.94f, 0.04f, bedLen}, c.AccentColor);
    Part(body, "BedSideL", Kind::Box, {-W / 2 + 0.04f, beltY + 0.2f, bedZ}, {0.08f, 0.4f, bedLen}, c.BodyColor);
    Part(body, "BedSideR", Kind::Box, {W / 2 - 0.04f, beltY + 0.2f, bedZ}, {0.08f, 0.4f, bedLen}, c.BodyColor);
    Part(body, "Tailgate", Kind::Box, {0, beltY + 0.2f, bedBack + 0.04f}, {W, 0.4f, 0.08f}, c.BodyColor);
  }
  // Bumpers, grille and lamps.
  Part(body, "BumperFront", Kind::Box, {0, sill + 0.12f, L / 2 - 0.04f}, {W * 1.01f, 0.22f, 0.12f}, c.AccentColor);
  Part(body, "BumperRear", Kind::Box, {0, sill + 0.12f, -L / 2 + 0.04f}, {W * 1.01f, 0.22f, 0.12f}, c.AccentColor);
  Part(body, "Grille", Kind::Box, {0, beltY - 0.16f, L / 2 + 0.005f}, {W * 0.42f, 0.14f, 0.02f}, dark);
  const float lampY = beltY - 0.12f;
  for (int side : {-1, 1}) {
    const std::string s = side < 0 ? "L" : "R";
    const float x = side * (W / 2 - 0.2f);
    Part(body, "HeadLamp_" + s, Kind::Box, {x, lampY, L / 2 + 0.01f}, {0.32f, 0.12f, 0.04f}, {1, 0.97f, 0.85f, 1}, 0.3f);
    Part(body, "BrakeLamp_" + s, Kind::Box, {x, lampY, -L / 2 - 0.01f}, {0.3f, 0.12f, 0.04f}, {0.75f, 0.05f, 0.05f, 1}, 0.15f);
    Part(body, std::string("Indicator_F") + s, Kind::Box, {side * (W / 2 - 0.04f), lampY, L / 2 - 0.02f},
         {0.08f, 0.08f, 0.06f}, {1, 0.55f, 0.05f, 1}, 0.1f);
    Part(body, std::string("Indicator_R") + s, Kind::Box, {side * (W / 2 - 0.04f), lampY, -L / 2 + 0.02f},
         {0.08f, 0.08f, 0.06f}, {1, 0.55f, 0.05f, 1}, 0.1f);
    Part(body, "Mirror_" + s, Kind::Box, {side * (W / 2 + 0.08f), beltY + 0.08f, cabinZ + cabinLen / 2 - 0.15f},
         {0.14f, 0.1f, 0.1f}, c.BodyColor);
    // Head-lamp beams: spot lights switched on by the lights.
    GameObject* beam = GameObject::Create("HeadLight_" + s, root);
    beam->transform().localPosition = {x, lampY, L / 2 + 0.05f};
    beam->transform().SetLocalEulerAngles({8, 0, 0});
    auto* light = beam->AddComponent<engine::Light>();
    light->Type = engine::Light::Kind::Spot;
    light->Intensity = 0;
    light->Range = 28;
    light->SpotAngle = 55;
  }
  // Wheels: a tyre and a hub each; the wheel object turns (steer about y, spin about x).
  const float wheelW = 0.22f + W * 0.02f;
  for (int axle : {1, -1})
    for (int side : {-1, 1}) {
      const std::string name = std::string("Wheel_") + (axle > 0 ? "F" : "R") + (side < 0 ? "L" : "R");
      GameObject* wheel = GameObject::Create(name, root);
      wheel->transform().localPosition = {side * (c.Track / 2), r, axle * c.Wheelbase / 2};
      GameObject* tyre = GameObject::Create("Tyre", wheel);
      tyre->transform().SetLocalEulerAngles({0, 0, 90});
      auto* t = tyre->AddComponent<ShapeRenderer>();
      t->Shape = Kind::Cylinder;
      t->Size = {2 * r, wheelW, 2 * r};
      t->Color = dark;
      GameObject* hub = GameObject::Create("Hub", wheel);
      hub->transform().SetLocalEulerAngles({0, 0, 90});
      hub->transform().localPosition = {side * (wheelW / 2 + 0.005f), 0, 0};
      auto* h = hub->AddComponent<ShapeRenderer>();
      h->Shape = Kind::Cylinder;
      h->Size = {1.2f * r, 0.02f, 1.2f * r};
      h->Color = chrome;
      // A spoke so the spin is visible.
      Part(hub, "Spoke", Kind::Box, {0, 0.012f, 0}, {0.1f, 0.01f, 1.1f}, dark)->CastShadows = false;
    }
  // Interior: seats, dashboard and the steering wheel the driver holds (left-hand drive).
  GameObject* interior = GameObject::Create("Interior", root);
  const float seatZ = cabinZ - cabinLen * 0.05f;
  for (int side : {-1, 1}) {
    Part(interior, side < 0 ? "SeatDriver" : "SeatPassenger", Kind::Box, {side * W * 0.22f, beltY - 0.25f, seatZ},
         {0.5f, 0.12f, 0.5f}, c.AccentColor)->CastShadows = false;
    Part(interior, side < 0 ? "BackDriver" : "BackPassenger", Kind::Box,
         {side * W * 0.22f, beltY + 0.05f, seatZ - 0.28f}, {0.5f, 0.6f, 0.1f}, c.AccentColor)->CastShadows = false;
  }
  const float dashZ = cabinZ + cabinLen / 2 - 0.05f;
  Part(interior, "Dashboard", Kind::Box, {0, beltY - 0.02f, dashZ}, {cabinW * 0.98f, 0.2f, 0.35f}, dark)->CastShadows = false;
  GameObject* column = GameObject::Create("SteeringColumn", interior);
  column->transform().localPosition = {-W * 0.22f, beltY + 0.02f, dashZ - 0.3f};
  column->transform().SetLocalEulerAngles({-65, 0, 0});
  GameObject* wheel = GameObject::Create("SteeringWheel3D", column);
  auto* rim = wheel->AddComponent<ShapeRenderer>();
  rim->Shape = Kind::Cylinder;
  rim->Size = {0.38f, 0.03f, 0.38f};
  rim->Color = {0.12f, 0.12f, 0.12f, 1};
  rim->CastShadows = false;
  Part(wheel, "Spoke", Kind::Box, {0, 0.02f, 0}, {0.36f, 0.02f, 0.05f}, chrome)->CastShadows = false;
  GameObject* eye = GameObject::Create("DriverEye", root);
  eye->transform().localPosition = {-W * 0.22f, beltY + 0.42f, seatZ - 0.05f};
}

void BuildMirrorCameras(const CarLook& c, GameObject* carCamera) {
  const Profile p = ProfileOf(c.Style);
  const float sill = c.WheelRadius * 0.55f;
  const float beltY = sill + (c.Height - sill) * p.bodyHeight;
  const float cabinFrontZ = p.cabinFront * c.Length;
  struct Spec {
    const char* name;
    const char* texture;
    engine::Vec3 pos;
    float fov;
  };
  const Spec specs[] = {
      {"CameraBack", "mirror_back", {0, c.Height - 0.1f, p.cabinRear * c.Length}, 50},
      {"CameraLeft", "mirror_left", {-(c.Width / 2 + 0.1f), beltY + 0.08f, cabinFrontZ - 0.15f}, 40},
      {"CameraRight", "mirror_right", {c.Width / 2 + 0.1f, beltY + 0.08f, cabinFrontZ - 0.15f}, 40},
  };
  for (const Spec& s : specs) {
    GameObject* go = GameObject::Create(s.name, carCamera);
    go->transform().localPosition = s.pos;
    go->transform().SetLocalEulerAngles({8, 180, 0});  // looking back, tilted a little down
    auto* cam = go->AddComponent<engine::Camera>();
    cam->TargetTexture = s.texture;
    cam->FieldOfView = s.fov;
    cam->Mirrored = true;
    cam->Near = 0.1f;
    cam->Far = 150;
    cam->SetEnabled(false);
  }
}
