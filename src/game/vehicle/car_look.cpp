#include "game/vehicle/car_look.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/game_object.hpp"
#include "engine/shape_renderer.hpp"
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

// The lines of a body style, as shares of the car's size or in metres where noted.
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

// Where everything of one car sits: heights (y) and stations along the car (z), metres.
struct Layout {
  StyleLines lines;
  float sill, floor, nose, belt, glassTop, roof;
  float front, rear, frontAxle, rearAxle;
  float screenBase, screenTop, rearBase, rearTop;  // glass prism: foot and top of each screen
  float tailEnd;                                   // front face of the boot, tail panel or tailgate
  float bPillar, cPillar;                          // rear edges of the front and the rear doors
  float glassWidth, topWidth;
  float driverX, eyeY, eyeZ;
  bool threeBox, tallVan, pickup, rearSeats, wagon;

  float Rise() const { return glassTop - belt; }
  // Height of the glass prism's top edge at z (on the screens' slopes or under the roof).
  float GlassTopAt(float z) const {
    if (z > screenTop) return belt + Rise() * std::clamp((screenBase - z) / std::max(0.01f, screenBase - screenTop), 0.0f, 1.0f);
    if (z < rearTop) return belt + Rise() * std::clamp((z - rearBase) / std::max(0.01f, rearTop - rearBase), 0.0f, 1.0f);
    return glassTop;
  }
  // A point on the glass prism's side at height y, side -1 left, +1 right.
  Vec3 GlassSide(int side, float y, float z) const {
    const float share = std::clamp((y - belt) / Rise(), 0.0f, 1.0f);
    return {side * (glassWidth / 2 - (glassWidth - topWidth) / 2 * share), y, z};
  }
  // Height of the body's top at z: the bonnet's slope in front of the windscreen, the belt behind.
  float BodyTopAt(float z) const {
    const float bonnetFront = front - lines.noseRake;
    if (z >= bonnetFront) return nose;
    if (z > screenBase) return nose + (belt - nose) * (bonnetFront - z) / (bonnetFront - screenBase);
    return belt;
  }
};

Layout LayoutOf(const CarLook& c) {
  Layout g;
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
  g.tailEnd = g.threeBox ? g.rearBase : g.rear + (g.pickup ? 0.07f : 0.12f);
  g.glassWidth = W - 0.08f;
  g.topWidth = g.glassWidth - 2 * s.tumble;
  return g;
}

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

// Height on a face leaning back by `rake` between y0 (at z0) and y1: the face's z at height y.
float OnFace(float z0, float dir, float rake, float y0, float y1, float y) {
  return z0 - dir * rake * std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f);
}

void BuildShell(const CarLook& c, const Layout& g, GameObject* body) {
  const float W = c.Width;
  const Vec4 paint = c.BodyColor;
  // Floor pan, bonnet (front block and its rising top), flanks and the tail.
  Block(body, "Lower", Kind::Box, W, g.sill, g.floor, g.rear + 0.02f, g.front - 0.02f, paint);
  ShapeRenderer* nose = Block(body, "FrontBlock", Kind::Prism, W, g.floor, g.nose, g.screenBase, g.front, paint);
  nose->Taper = {g.lines.noseRake / (g.front - g.screenBase), 0, 0.015f};
  const float bonnetFront = g.front - g.lines.noseRake;
  Part(body, "Bonnet", Kind::Wedge, {0, (g.nose + g.belt) / 2, (g.screenBase + bonnetFront) / 2},
       {W * 0.97f, g.belt - g.nose, bonnetFront - g.screenBase}, paint);
  const float tailTop = g.pickup ? g.belt - 0.02f : g.belt;
  ShapeRenderer* tail = Block(body, g.threeBox ? "Boot" : g.pickup ? "Tailgate" : "TailPanel", Kind::Prism, W, g.floor,
                              tailTop, g.rear, g.tailEnd, paint);
  tail->Taper = {0, 0.05f / (g.tailEnd - g.rear), 0.015f};
  const float sideFrom = g.pickup ? g.rear + 0.02f : g.tailEnd;
  for (int side : {-1, 1})
    Part(body, side < 0 ? "Side_L" : "Side_R", Kind::Box, {side * (W / 2 - 0.03f), (g.floor + g.belt) / 2, (sideFrom + g.screenBase) / 2},
         {0.06f, g.belt - g.floor, g.screenBase - sideFrom}, paint);

  // Glasshouse: one tinted prism leaning in at both screens and the sides, framed by the roof and pillars.
  const float len = g.screenBase - g.rearBase;
  ShapeRenderer* glass = Block(body, "Glass", Kind::Prism, g.glassWidth, g.belt, g.glassTop, g.rearBase, g.screenBase, kGlass);
  glass->Taper = {(g.screenBase - g.screenTop) / len, (g.rearTop - g.rearBase) / len, (g.glassWidth - g.topWidth) / 2 / g.glassWidth};
  ShapeRenderer* roof = Block(body, "Roof", Kind::Prism, g.topWidth + 0.03f, g.glassTop - 0.005f, g.roof, g.rearTop - 0.02f,
                              g.screenTop + 0.02f, paint);
  const float roofLen = g.screenTop - g.rearTop + 0.04f;
  roof->Taper = {0.05f * g.lines.screenRake / roofLen, 0.05f * g.lines.rearRake / roofLen, 0.01f};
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
    Block(body, "CabBack", Kind::Box, W - 0.04f, g.floor, g.belt, g.rearBase - 0.06f, g.rearBase, paint);
    // The load floor clears the rear wheels, as their tubs would.
    const float bedTop = std::max(g.belt - 0.5f, 2 * c.WheelRadius + 0.03f);
    Block(body, "BedFloor", Kind::Box, W - 0.12f, g.floor, bedTop, g.rear + 0.07f, g.rearBase - 0.06f, kBlack);
  }
}

void BuildDetails(const CarLook& c, const Layout& g, GameObject* body, GameObject* root) {
  const float W = c.Width;
  const Vec4 paint = c.BodyColor, trim = c.AccentColor;
  const BodyStyle style = c.Style;
  const float rake = g.lines.noseRake;
  // Front: bumper, grille, lamps at the corners of the leaning nose.
  Block(body, "BumperFront", Kind::Box, W + 0.02f, g.sill + 0.01f, g.sill + 0.25f, g.front - 0.14f, g.front + 0.03f, trim);
  const bool rugged = style == BodyStyle::Suv || style == BodyStyle::Pickup;
  const float lampH = style == BodyStyle::Sports ? 0.07f : rugged ? 0.15f : 0.11f;
  const float lampY = g.nose - 0.03f - lampH / 2;
  const float faceZ = OnFace(g.front, 1, rake, g.floor, g.nose, lampY) + 0.01f;
  const float grilleH = rugged ? 0.26f : style == BodyStyle::Sports ? 0.06f : 0.14f;
  const float grilleY = style == BodyStyle::Sports ? g.sill + 0.12f : g.nose - 0.04f - grilleH / 2;
  Detail(body, "Grille", Kind::Box, {0, grilleY, OnFace(g.front, 1, rake, g.floor, g.nose, grilleY) + (style == BodyStyle::Sports ? 0.025f : 0.01f)},
         {W * (rugged ? 0.48f : 0.36f), grilleH, 0.03f}, rugged ? Mix(kBlack, kSilver, 0.3f) : kBlack);
  if (style == BodyStyle::Suv)
    Detail(body, "SkidPlate", Kind::Box, {0, g.sill + 0.03f, g.front - 0.05f}, {W * 0.55f, 0.06f, 0.16f}, kSilver);
  // Tail: bumper and lamps; two-box bodies carry tall lamps up the rear corners.
  Block(body, "BumperRear", Kind::Box, W + 0.02f, g.sill + 0.01f, g.sill + 0.23f, g.rear - 0.03f, g.rear + 0.14f, trim);
  const bool tallLamps = !g.threeBox;
  const Vec3 brakeSize = tallLamps ? Vec3(0.14f, 0.26f, 0.04f) : style == BodyStyle::Sports ? Vec3(0.4f, 0.07f, 0.04f) : Vec3(0.36f, 0.12f, 0.04f);
  const float tailTop = g.belt;
  const float brakeY = tallLamps ? tailTop - 0.04f - brakeSize.y / 2 + 0.02f : tailTop - 0.05f - brakeSize.y / 2;
  const float tailZ = OnFace(g.rear, -1, 0.05f, g.floor, tailTop, brakeY) - 0.01f;
  for (int side : {-1, 1}) {
    const std::string s = side < 0 ? "L" : "R";
    const float lampX = side * (W / 2 - 0.24f);
    Detail(body, "HeadLamp_" + s, Kind::Box, {lampX, lampY, faceZ}, {0.3f, lampH, 0.05f}, kHeadLamp, 0.3f);
    Detail(body, std::string("Indicator_F") + s, Kind::Box, {side * (W / 2 - 0.05f), lampY, faceZ - 0.01f},
           {0.08f, std::min(lampH, 0.07f), 0.05f}, kIndicator, 0.1f);
    const float brakeX = side * (W / 2 - (tallLamps ? 0.09f : 0.24f));
    Detail(body, "BrakeLamp_" + s, Kind::Box, {brakeX, brakeY, tailZ}, brakeSize, kBrakeLamp, 0.15f);
    const Vec3 indicatorPos = tallLamps ? Vec3(brakeX, brakeY - brakeSize.y / 2 - 0.04f, tailZ)
                                        : Vec3(side * (W / 2 - 0.03f), brakeY, tailZ + 0.005f);
    Detail(body, std::string("Indicator_R") + s, Kind::Box, indicatorPos, {tallLamps ? 0.12f : 0.06f, 0.06f, 0.04f}, kIndicator, 0.1f);
    // Door mirrors at the foot of the windscreen.
    Part(body, "Mirror_" + s, Kind::Box, {side * (W / 2 + 0.09f), g.belt + 0.07f, g.screenBase - 0.14f}, {0.18f, 0.11f, 0.1f}, paint);
    // Head-lamp beams: spot lights switched on by the lights.
    GameObject* beam = GameObject::Create("HeadLight_" + s, root);
    beam->transform().localPosition = {lampX, lampY, faceZ + 0.04f};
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

void BuildWheels(const CarLook& c, const Layout& g, GameObject* body, GameObject* root) {
  const float W = c.Width, r = c.WheelRadius;
  // Tyres reach just past the flanks, so their faces show over the dark wheel arches.
  const float tyreW = std::clamp(2 * (W / 2 + 0.012f - c.Track / 2), 0.18f, 0.34f);
  const float shift = std::max(0.0f, W / 2 + 0.012f - tyreW / 2 - c.Track / 2);
  const float archR = r + 0.06f;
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
      // Thin, so it shows on the flank but not inside a load bed.
      Detail(body, "Arch" + name.substr(5), Kind::Arch, {side * (W / 2 - 0.015f), r, z}, {0.04f, 2 * archR, 2 * archR}, kBlack);
      // Where the bonnet or the tail sits lower than the arch, a flared wing covers it.
      if (g.BodyTopAt(z) < r + archR + 0.05f)
        Part(body, "Wing" + name.substr(5), Kind::Arch, {side * (W / 2 - 0.09f), r, z}, {0.18f, 2 * archR + 0.07f, 2 * archR + 0.24f}, c.BodyColor);
    }
}

void BuildInterior(const CarLook& c, const Layout& g, GameObject* root) {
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
  const Layout g = LayoutOf(c);
  GameObject* body = GameObject::Create("Body", root);
  BuildShell(c, g, body);
  BuildDetails(c, g, body, root);
  BuildWheels(c, g, body, root);
  BuildInterior(c, g, root);
  AssignMaterials(c, root);
}

void BuildCockpitInstruments(const CarLook& c, GameObject* root) {
  const Layout g = LayoutOf(c);
  GameObject* interior = root->Find("Interior");
  if (!interior) return;
  // The cluster stands on the middle of the dash, where the wheel's rim does not hide it.
  BuildDashboardInstruments(interior, {g.driverX * 0.3f, g.belt + 0.1f, g.screenBase - 0.4f}, {g.driverX, g.eyeY, g.eyeZ});
}

void BuildMirrorCameras(const CarLook& c, GameObject* carCamera) {
  const Layout g = LayoutOf(c);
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
