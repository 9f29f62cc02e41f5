#include "game/vehicle/car_look.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/game_object.hpp"
#include "engine/shape_renderer.hpp"
#include "game/vehicle/car_body_mesh.hpp"
#include "game/vehicle/car_layout.hpp"
#include "game/vehicle/dashboard_instruments.hpp"

using engine::GameObject;
using engine::ShapeRenderer;
using engine::Vec3;
using engine::Vec4;

namespace {
using Kind = ShapeRenderer::Kind;

const Vec4 kGlass{0.3f, 0.38f, 0.46f, 0.38f};
const Vec4 kBlack{0.05f, 0.05f, 0.055f, 1};
const Vec4 kTyre{0.07f, 0.07f, 0.075f, 1};
const Vec4 kSilver{0.72f, 0.74f, 0.77f, 1};
const Vec4 kDash{0.17f, 0.17f, 0.18f, 1};
const Vec4 kHeadLamp{1, 0.97f, 0.86f, 1};
const Vec4 kBrakeLamp{0.72f, 0.04f, 0.04f, 1};
const Vec4 kIndicator{1, 0.55f, 0.05f, 1};

ShapeRenderer* Part(GameObject* parent, const std::string& name, Kind kind, Vec3 pos, Vec3 size, Vec4 color,
                    float emissive = 0) {
  return engine::AddShape(parent, name, kind, pos, size, color, emissive);
}

// A small part that neither casts a shadow worth its cost nor is seen in one.
ShapeRenderer* Detail(GameObject* parent, const std::string& name, Kind kind, Vec3 pos, Vec3 size, Vec4 color,
                      float emissive = 0) {
  ShapeRenderer* s = Part(parent, name, kind, pos, size, color, emissive);
  s->CastShadows = false;
  return s;
}

// A lamp lens facing +z (facing 1) or -z (-1) and the halo it glows with while lit, in front of
// its face (off until its lamp switches it on).
ShapeRenderer* Lamp(GameObject* parent, const std::string& name, Vec3 pos, Vec3 size, Vec4 color, float emissive, float facing) {
  ShapeRenderer* lens = Detail(parent, name, Kind::Box, pos, size, color, emissive);
  // A thin disc facing along the car (a cylinder's axis turned onto z).
  ShapeRenderer* halo = Detail(&lens->gameObject(), "Halo", Kind::Cylinder, {0, 0, facing * size.z / 2},
                               {size.x * 1.7f + 0.08f, 0.01f, size.y * 1.9f + 0.08f},
                               {color.r, color.g, color.b, 0.3f}, 1);
  halo->transform().SetLocalEulerAngles({90, 0, 0});
  halo->SetEnabled(false);
  return lens;
}

// A box spanning two heights and two stations, full width unless told.
ShapeRenderer* Block(GameObject* parent, const std::string& name, Kind kind, float width, float y0, float y1, float z0,
                     float z1, Vec4 color) {
  return Part(parent, name, kind, {0, (y0 + y1) / 2, (z0 + z1) / 2}, {width, y1 - y0, std::abs(z1 - z0)}, color);
}

// A bar of the given section (x across, z along the car) from a to b: pillars and stays.
ShapeRenderer* Strut(GameObject* parent, const std::string& name, Vec3 a, Vec3 b, float thickX, float thickZ, Vec4 color) {
  const Vec3 d = b - a;
  ShapeRenderer* s = Part(parent, name, Kind::Box, (a + b) * 0.5f, {thickX, glm::length(d), thickZ}, color);
  s->transform().localRotation = engine::Quat(Vec3(0, 1, 0), glm::normalize(d));
  return s;
}

Vec4 Shade(Vec4 c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Vec4 Mix(Vec4 a, Vec4 b, float t) { return a * (1 - t) + b * t; }


// A shape drawing one of the model's generated meshes.
ShapeRenderer* Panels(GameObject* parent, const std::string& name, std::shared_ptr<const engine::MeshGeometry> mesh, Vec4 color) {
  ShapeRenderer* s = Part(parent, name, Kind::Mesh, {0, 0, 0}, {1, 1, 1}, color);
  s->Geometry = std::move(mesh);
  return s;
}

void BuildShell(const CarLook& c, const CarLayout& g, GameObject* body) {
  const float W = c.Width;
  const Vec4 paint = c.BodyColor;
  // The painted shell (cut round the wheels, bonnet, flanks, tail and roof) and the bumpers are
  // generated once per model; a dark block between each pair of wheels closes their arches from inside.
  const CarBodyMeshes& meshes = CarBodyMeshesOf(c);
  Panels(body, "Shell", meshes.Shell, paint);
  Panels(body, "Bumpers", meshes.Bumpers, c.AccentColor);
  const float lock = glm::radians(c.MaxSteerAngle);
  const float inner = c.Track / 2 + g.tyreShift - g.tyreWidth / 2 * std::cos(lock) - c.WheelRadius * std::sin(lock) - 0.03f;
  for (const auto& [name, axle] : {std::pair{"ArchLiner_F", g.frontAxle}, std::pair{"ArchLiner_R", g.rearAxle}})
    Detail(body, name, Kind::Box, {0, (g.sill + g.archY + g.archR) / 2, axle},
           {2 * std::max(0.1f, inner), g.archY + g.archR - g.sill - 0.04f, 2 * g.archR}, kBlack);
  if (g.pickup) {
    // The load bed's walls and tailgate stand on the shell's low deck.
    ShapeRenderer* tail = Block(body, "Tailgate", Kind::Prism, W - 0.1f, g.floor, g.belt - 0.02f, g.rear + 0.02f, g.rear + 0.09f, paint);
    tail->Taper = {0, 0, 0.015f};
    for (int side : {-1, 1})
      Part(body, side < 0 ? "BedSide_L" : "BedSide_R", Kind::Box, {side * (W / 2 - 0.07f), (g.floor + g.belt) / 2, (g.rear + g.rearBase) / 2},
           {0.06f, g.belt - g.floor, g.rearBase - g.rear - 0.1f}, paint);
  }

  // Glasshouse: one tinted prism leaning in at both screens and the sides, framed by the roof and pillars.
  const float len = g.screenBase - g.rearBase;
  ShapeRenderer* glass = Block(body, "Glass", Kind::Prism, g.glassWidth, g.belt, g.glassTop, g.rearBase, g.screenBase, kGlass);
  glass->Taper = {(g.screenBase - g.screenTop) / len, (g.rearTop - g.rearBase) / len, (g.glassWidth - g.topWidth) / 2 / g.glassWidth};
  for (int side : {-1, 1}) {
    const std::string s = side < 0 ? "L" : "R";
    Strut(body, "PillarA_" + s, g.GlassSide(side, g.belt, g.screenBase), g.GlassSide(side, g.glassTop, g.screenTop), 0.045f,
          0.05f, paint);  // slim: from the driver's seat it stands close to the eye
    Strut(body, "PillarB_" + s, g.GlassSide(side, g.belt, g.bPillar), g.GlassSide(side, g.GlassTopAt(g.bPillar), g.bPillar),
          0.06f, 0.1f, paint);
    // The last pillar is broad on two-box bodies, where it carries the tailgate.
    // Its top stops short of the roof, so the broad bar's square end stays under it.
    const float broad = g.threeBox ? 0.12f : 0.2f;
    const float topY = g.glassTop - 0.5f * broad * g.lines.rearRake / std::hypot(1.0f, g.lines.rearRake);
    const float topZ = g.rearBase + (g.rearTop - g.rearBase) * (topY - g.belt) / g.Rise();
    Strut(body, "PillarRear_" + s, g.GlassSide(side, g.belt, g.rearBase), g.GlassSide(side, topY, topZ), 0.07f, broad, paint);
    if (g.wagon && !g.tallVan)
      Strut(body, "PillarC_" + s, g.GlassSide(side, g.belt, g.cPillar - 0.05f),
            g.GlassSide(side, g.GlassTopAt(g.cPillar - 0.05f), g.cPillar - 0.05f), 0.06f, 0.12f, paint);
  }
  if (g.tallVan) {
    // The load box behind the cab and the high roof over both, its front leaning back over the screen.
    Block(body, "LoadBox", Kind::Box, W, g.belt, g.glassTop, g.rear + 0.005f, g.rearBase, paint);
    ShapeRenderer* high = Block(body, "HighRoof", Kind::Prism, W, g.glassTop - 0.005f, g.roof, g.rear, g.screenTop + 0.1f, paint);
    high->Taper = {0.25f / (g.screenTop + 0.1f - g.rear), 0.005f, 0.02f};
    Detail(body, "RearDoorLine", Kind::Box, {0, (g.floor + g.roof) / 2, g.rear - 0.003f}, {0.012f, g.roof - g.floor - 0.1f, 0.01f}, kBlack);
  }
  if (g.pickup) {
    const float bedTop = std::max(g.belt - 0.5f, 2 * c.WheelRadius + 0.03f);
    Block(body, "BedFloor", Kind::Box, W - 0.22f, bedTop - 0.05f, bedTop + 0.005f, g.rear + 0.1f, g.rearBase - 0.08f, kBlack);
  }
}

void BuildDetails(const CarLook& c, const CarLayout& g, GameObject* body, GameObject* root) {
  const float W = c.Width;
  const Vec4 paint = c.BodyColor, trim = c.AccentColor;
  const BodyStyle style = c.Style;
  // Front: bumper, grille, lamps at the corners of the leaning nose.
  const bool rugged = style == BodyStyle::Suv || style == BodyStyle::Pickup;
  const float lampH = style == BodyStyle::Sports ? 0.07f : rugged ? 0.15f : 0.11f;
  const float lampY = g.nose - 0.05f - lampH / 2;
  // Each lens stands on the rounded nose or tail where its outer edge meets the body, a little proud.
  // A pickup's tail lamps stand on its tailgate.
  auto onFace = [&](int end, float x, float y, Vec3 size) {
    const float face = end < 0 && g.pickup ? g.rear + 0.02f : CarBodyFaceZ(c, g, end, std::fabs(x) + size.x / 2, y);
    return face + end * (size.z / 2 - 0.015f);
  };
  const float grilleH = rugged ? 0.26f : style == BodyStyle::Sports ? 0.06f : 0.14f;
  const float grilleY = style == BodyStyle::Sports ? g.sill + 0.12f : g.nose - 0.04f - grilleH / 2;
  const Vec3 grilleSize(W * (rugged ? 0.48f : 0.36f), grilleH, 0.03f);
  Detail(body, "Grille", Kind::Box, {0, grilleY, onFace(1, 0, grilleY, grilleSize) + (style == BodyStyle::Sports ? 0.015f : 0.0f)},
         grilleSize, rugged ? Mix(kBlack, kSilver, 0.3f) : kBlack);
  if (style == BodyStyle::Suv)
    Detail(body, "SkidPlate", Kind::Box, {0, g.sill + 0.03f, g.front - 0.05f}, {W * 0.55f, 0.06f, 0.16f}, kSilver);
  // Tail: bumper and lamps; two-box bodies carry tall lamps up the rear corners.
  const bool tallLamps = !g.threeBox;
  const Vec3 brakeSize = tallLamps ? Vec3(0.14f, 0.26f, 0.04f) : style == BodyStyle::Sports ? Vec3(0.4f, 0.07f, 0.04f) : Vec3(0.36f, 0.12f, 0.04f);
  const float tailTop = g.belt;
  const float brakeY = tallLamps ? tailTop - 0.04f - brakeSize.y / 2 + 0.02f : tailTop - 0.05f - brakeSize.y / 2;
  for (int side : {-1, 1}) {
    const std::string s = side < 0 ? "L" : "R";
    const float lampX = side * (W / 2 - 0.26f);
    const Vec3 headSize(0.3f, lampH, 0.05f), frontIndicatorSize(0.08f, std::min(lampH, 0.07f), 0.05f);
    const float headZ = onFace(1, lampX, lampY, headSize);
    Lamp(body, "HeadLamp_" + s, {lampX, lampY, headZ}, headSize, kHeadLamp, 0.3f, 1);
    const float frontIndicatorX = side * (W / 2 - 0.08f);
    Lamp(body, std::string("Indicator_F") + s,
         {frontIndicatorX, lampY, onFace(1, frontIndicatorX, lampY, frontIndicatorSize)}, frontIndicatorSize, kIndicator, 0.1f, 1);
    const float brakeX = side * (W / 2 - (tallLamps ? 0.12f : 0.26f));
    Lamp(body, "BrakeLamp_" + s, {brakeX, brakeY, onFace(-1, brakeX, brakeY, brakeSize)}, brakeSize, kBrakeLamp, 0.15f, -1);
    const Vec3 rearIndicatorSize(tallLamps ? 0.12f : 0.06f, 0.06f, 0.04f);
    const Vec3 indicatorAt = tallLamps ? Vec3(brakeX, brakeY - brakeSize.y / 2 - 0.04f, 0) : Vec3(side * (W / 2 - 0.08f), brakeY, 0);
    Lamp(body, std::string("Indicator_R") + s, {indicatorAt.x, indicatorAt.y, onFace(-1, indicatorAt.x, indicatorAt.y, rearIndicatorSize)},
         rearIndicatorSize, kIndicator, 0.1f, -1);
    // Door mirrors at the foot of the windscreen.
    Part(body, "Mirror_" + s, Kind::Box, {side * (W / 2 + 0.09f), g.belt + 0.07f, g.screenBase - 0.14f}, {0.18f, 0.11f, 0.1f}, paint);
    // Head-lamp beams: spot lights switched on by the lights.
    GameObject* beam = GameObject::Create("HeadLight_" + s, root);
    beam->transform().localPosition = {lampX, lampY, headZ + 0.04f};
    beam->transform().SetLocalEulerAngles({8, 0, 0});
    auto* light = beam->AddComponent<engine::Light>();
    light->Type = engine::Light::Kind::Spot;
    light->Intensity = 0;
    light->Range = 28;
    light->SpotAngle = 55;
  }
  // Door shut lines with a handle ahead of each; the van's rear door slides on a rail.
  const float gapH = g.belt - g.floor - 0.06f;
  for (int side : {-1, 1}) {
    const std::string s = side < 0 ? "_L" : "_R";
    const float x = side * (W / 2 + 0.002f);
    for (int door = 0; door < g.lines.doors; ++door) {
      const float z = door == 0 ? g.bPillar : g.cPillar;
      const std::string which = door == 0 ? "Front" : "Rear";
      Detail(body, "DoorLine" + which + s, Kind::Box, {x, g.floor + 0.03f + gapH / 2, z}, {0.008f, gapH, 0.012f}, kBlack);
      if (door == 0)  // the driver's and the front passenger's
        Detail(body, "Handle" + s, Kind::Box, {x + side * 0.01f, g.belt - 0.09f, z + 0.13f}, {0.02f, 0.03f, 0.13f},
               Shade(paint, 0.6f));
    }
    if (style == BodyStyle::Van)
      Detail(body, "SlideRail" + s, Kind::Box, {x, g.belt - 0.03f, (g.bPillar + g.rear + 0.3f) / 2},
             {0.01f, 0.03f, g.bPillar - g.rear - 0.3f}, kBlack);
  }
  if (rugged)  // unpainted sills
    Detail(body, "Cladding", Kind::Box, {0, g.floor, (g.rearAxle + g.frontAxle) / 2}, {W + 0.012f, 0.12f, c.Wheelbase - 2.3f * c.WheelRadius}, kBlack);
  if (style == BodyStyle::Suv) {
    const float railLen = (g.screenTop - g.rearTop) * 0.85f;
    for (int side : {-1, 1})
      Detail(body, side < 0 ? "RoofRail_L" : "RoofRail_R", Kind::Box,
             {side * (g.topWidth / 2 - 0.06f), g.roof + 0.03f, (g.screenTop + g.rearTop) / 2}, {0.04f, 0.05f, railLen},
             kSilver);
  }
  if (style == BodyStyle::Sports) {
    const float wingY = g.belt + 0.11f, wingZ = g.rear + 0.2f;
    Part(body, "Spoiler", Kind::Box, {0, wingY, wingZ}, {W * 0.82f, 0.03f, 0.24f}, trim);
    for (int side : {-1, 1})
      Detail(body, side < 0 ? "SpoilerStay_L" : "SpoilerStay_R", Kind::Box, {side * W * 0.3f, (g.belt + wingY) / 2, wingZ},
             {0.03f, wingY - g.belt, 0.1f}, trim);
  }
}

void BuildWheels(const CarLook& c, const CarLayout& g, GameObject* root) {
  const float r = c.WheelRadius, tyreW = g.tyreWidth, shift = g.tyreShift;
  for (int axle : {1, -1})
    for (int side : {-1, 1}) {
      const std::string name = std::string("Wheel_") + (axle > 0 ? "F" : "R") + (side < 0 ? "L" : "R");
      const float z = axle > 0 ? g.frontAxle : g.rearAxle;
      GameObject* wheel = GameObject::Create(name, root);
      wheel->transform().localPosition = {side * (c.Track / 2), r, z};
      // Both parts turn their local y outwards; the wheel object turns (steer about y, spin about x).
      ShapeRenderer* tyre = Part(wheel, "Tyre", Kind::Cylinder, {side * shift, 0, 0}, {2 * r, tyreW, 2 * r}, kTyre);
      tyre->transform().SetLocalEulerAngles({0, 0, -90.0f * side});
      ShapeRenderer* rim = Detail(wheel, "Rim", Kind::Rim, {side * (shift + tyreW / 2 + 0.004f), 0, 0}, {1.36f * r, 0.04f, 1.36f * r}, kSilver);
      rim->transform().SetLocalEulerAngles({0, 0, -90.0f * side});
    }
}

void BuildInterior(const CarLook& c, const CarLayout& g, GameObject* root) {
  GameObject* interior = GameObject::Create("Interior", root);
  const Vec4 seat = Mix(c.AccentColor, {0.13f, 0.13f, 0.14f, 1}, 0.6f);
  // Dashboard under the windscreen, its face sloping towards the driver, and the instruments' hood.
  ShapeRenderer* dash = Block(interior, "Dashboard", Kind::Prism, g.glassWidth - 0.02f, g.belt - 0.3f, g.belt - 0.01f,
                              g.screenBase - 0.48f, g.screenBase + 0.05f, kDash);
  dash->Taper = {0, 0.3f, 0};
  dash->CastShadows = false;
  Detail(interior, "Instruments", Kind::Box, {g.driverX, g.belt + 0.02f, g.screenBase - 0.45f}, {0.28f, 0.045f, 0.06f},
         {0.3f, 0.42f, 0.48f, 1}, 0.35f);
  // Seats: reclined backs with their headrests; a bench behind on four-door cars.
  const float backTop = g.eyeY + 0.06f, backBottom = g.floor + 0.18f;
  for (int side : {-1, 1}) {
    ShapeRenderer* back = Detail(interior, side < 0 ? "SeatDriver" : "SeatPassenger", Kind::Box,
                                 {side * std::abs(g.driverX), (backTop + backBottom) / 2, g.eyeZ - 0.24f},
                                 {0.5f, backTop - backBottom, 0.12f}, seat);
    back->transform().SetLocalEulerAngles({-10, 0, 0});
  }
  if (g.rearSeats) {
    const float benchTop = g.belt + 0.5f * (g.GlassTopAt(g.bPillar - 0.75f) - g.belt);
    ShapeRenderer* bench = Detail(interior, "SeatRear", Kind::Box, {0, (benchTop + backBottom) / 2, g.bPillar - 0.75f},
                                  {g.glassWidth - 0.14f, benchTop - backBottom, 0.14f}, seat);
    bench->transform().SetLocalEulerAngles({-12, 0, 0});
  }
  // Steering: the column leans back towards the driver; the wheel turns about the column (its local y).
  GameObject* column = GameObject::Create("SteeringColumn", interior);
  column->transform().localPosition = {g.driverX, g.eyeY - 0.35f, g.eyeZ + 0.42f};
  column->transform().SetLocalEulerAngles({-65, 0, 0});
  GameObject* wheel = GameObject::Create("SteeringWheel3D", column);
  auto* rim = wheel->AddComponent<ShapeRenderer>();
  rim->Shape = Kind::Torus;
  rim->Size = {0.36f, 0.035f, 0.36f};
  rim->Color = {0.06f, 0.06f, 0.06f, 1};
  rim->CastShadows = false;
  Detail(wheel, "Spoke", Kind::Box, {0, 0, -0.02f}, {0.32f, 0.025f, 0.05f}, {0.2f, 0.2f, 0.21f, 1});
  GameObject* eye = GameObject::Create("DriverEye", root);
  eye->transform().localPosition = {g.driverX, g.eyeY, g.eyeZ};
  eye->transform().SetLocalEulerAngles({4, 0, 0});  // a glance down the bonnet
}


// A soft dark patch on the ground under the car, where the body keeps the sky's light off, seen at
// every quality (Low casts no sun shadows): two blended discs, the inner one darker, so the
// patch fades out past the body's outline. It lies just above painted lines.
void BuildContactShadow(const CarLook& c, const CarLayout& g, GameObject* root) {
  const float length = g.front - g.rear, middle = (g.front + g.rear) / 2;
  Detail(root, "ContactShadow", Kind::Cylinder, {0, 0.02f, middle}, {c.Width * 1.2f, 0.002f, length * 1.1f},
         {0, 0, 0, 0.2f});
  Detail(root, "ContactShadowCore", Kind::Cylinder, {0, 0.024f, middle}, {c.Width * 0.9f, 0.002f, length * 0.85f},
         {0, 0, 0, 0.3f});
}

// The parts' materials follow the colours they were given: the body's paint, glass, bright metal.
void AssignMaterials(const CarLook& c, GameObject* root) {
  for (ShapeRenderer* s : root->GetComponentsInChildren<ShapeRenderer>(true)) {
    if (s->Color == c.BodyColor) s->Surface = ShapeRenderer::Material::CarPaint;
    else if (s->Color == kGlass) s->Surface = ShapeRenderer::Material::Glass;
    else if (s->Color == kSilver || s->Color == kHeadLamp) s->Surface = ShapeRenderer::Material::Metal;
  }
}
}  // namespace

void BuildCarLook(const CarLook& c, GameObject* root) {
  const CarLayout g = CarLayoutOf(c);
  GameObject* body = GameObject::Create("Body", root);
  BuildShell(c, g, body);
  BuildDetails(c, g, body, root);
  BuildWheels(c, g, root);
  BuildInterior(c, g, root);
  BuildContactShadow(c, g, root);
  AssignMaterials(c, root);
}

void BuildCockpitInstruments(const CarLook& c, GameObject* root) {
  const CarLayout g = CarLayoutOf(c);
  GameObject* interior = root->Find("Interior");
  if (!interior) return;
  // The cluster stands on the middle of the dash, where the wheel's rim does not hide it.
  BuildDashboardInstruments(interior, {g.driverX * 0.3f, g.belt + 0.1f, g.screenBase - 0.4f}, {g.driverX, g.eyeY, g.eyeZ});
}

void BuildMirrorCameras(const CarLook& c, GameObject* carCamera) {
  const CarLayout g = CarLayoutOf(c);
  struct MirrorCamera {
    const char* name;
    const char* texture;
    engine::Vec3 pos;
    float fov;
  };
  const MirrorCamera cameras[] = {
      {"CameraBack", "mirror_back", {0, g.glassTop - 0.08f, g.rearTop}, 50},
      {"CameraLeft", "mirror_left", {-(c.Width / 2 + 0.1f), g.belt + 0.07f, g.screenBase - 0.2f}, 40},
      {"CameraRight", "mirror_right", {c.Width / 2 + 0.1f, g.belt + 0.07f, g.screenBase - 0.2f}, 40},
  };
  for (const MirrorCamera& s : cameras) {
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
