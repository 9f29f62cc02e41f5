/*
 * Builds a pedestrian from simple shapes and poses it by turning its joints. BuildPedestrianFigure
 * creates the root, a Body node and the four limb joints, and stores their handles in the figure.
 * Walk turns the distance covered into a phase and passes the angles to Pose, while Fall sets the
 * joints directly. Joints whose objects are gone are skipped.
 */
#include "game/modes/pedestrian_figure.hpp"

#include <algorithm>
#include <cmath>

#include "engine/shape_renderer.hpp"
#include "game/modes/level_builder.hpp"

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;
using Kind = engine::ShapeRenderer::Kind;

namespace {
constexpr float kPi = 3.14159265f;

struct Outfit {
  Vec4 Top, Bottom, Hair, Skin;
};
const Outfit kOutfits[] = {
    {{0.8f, 0.15f, 0.15f, 1}, {0.15f, 0.2f, 0.4f, 1}, {0.2f, 0.12f, 0.05f, 1}, {0.96f, 0.8f, 0.66f, 1}},
    {{0.2f, 0.5f, 0.85f, 1}, {0.25f, 0.25f, 0.28f, 1}, {0.08f, 0.06f, 0.05f, 1}, {0.62f, 0.45f, 0.32f, 1}},
    {{0.95f, 0.8f, 0.2f, 1}, {0.3f, 0.22f, 0.15f, 1}, {0.75f, 0.6f, 0.3f, 1}, {0.9f, 0.72f, 0.58f, 1}},
    {{0.25f, 0.65f, 0.35f, 1}, {0.12f, 0.12f, 0.14f, 1}, {0.35f, 0.2f, 0.1f, 1}, {0.45f, 0.3f, 0.2f, 1}},
    {{0.7f, 0.3f, 0.7f, 1}, {0.2f, 0.3f, 0.55f, 1}, {0.55f, 0.15f, 0.08f, 1}, {0.98f, 0.85f, 0.74f, 1}},
};
const Vec4 kShoe{0.1f, 0.1f, 0.1f, 1};

GameObject* Joint(GameObject* parent, const char* name, const Vec3& at) { return PlaceLevelObject(name, parent, at, 0.0f); }
}  // namespace

// Opposite signs make the limbs alternate: with hip 10 the left leg turns to -10 and the right to
// +10, and each arm swings against the leg on its own side.
void PedestrianFigure::Pose(float hip, float shoulder, float bob) {
  _hipAngle = hip;
  for (int side = 0; side < 2; ++side) {
    const float sign = side == 0 ? 1.0f : -1.0f;
    if (GameObject* h = Hips[side].Get()) h->transform().SetLocalEulerAngles(Vec3(-sign * hip, 0.0f, 0.0f));
    if (GameObject* s = Shoulders[side].Get()) s->transform().SetLocalEulerAngles(Vec3(sign * shoulder, 0.0f, 0.0f));
  }
  if (GameObject* b = Body.Get()) b->transform().localPosition = Vec3(0.0f, bob, 0.0f);
}

void PedestrianFigure::Walk(float metres, float speed) {
  // Standing straightens the limbs but keeps _phase, so the next walk goes on from the same point
  // of the cycle.
  if (speed <= 1e-3f) {
    Pose(0.0f, 0.0f, 0.0f);
    return;
  }
  // One step per kStepLength: half a cycle.
  _phase = std::fmod(_phase + metres / kStepLength * kPi, 2.0f * kPi);
  // At 0.7 m/s the factor is 0.5 and the swing 14 degrees. The clamp holds it between 8.4 and 36.4
  // degrees.
  const float swing = kHipSwing * std::clamp(speed / 1.4f, 0.3f, 1.3f);
  const float s = std::sin(_phase);
  // The body is highest, by 3 cm, when the legs pass each other (sine 0), and lowest at full
  // swing.
  Pose(swing * s, swing * 0.8f * s, 0.03f * std::fabs(std::cos(_phase)));
}

// Leaves _phase and the body height alone. The next Walk sets all three angles of each joint
// again, which also clears the sideways spread.
void PedestrianFigure::Fall() {
  for (int side = 0; side < 2; ++side) {
    const float sign = side == 0 ? 1.0f : -1.0f;
    if (GameObject* h = Hips[side].Get()) h->transform().SetLocalEulerAngles(Vec3(-20.0f, 0.0f, sign * 25.0f));
    if (GameObject* s = Shoulders[side].Get()) s->transform().SetLocalEulerAngles(Vec3(-160.0f, 0.0f, sign * 30.0f));
  }
  _hipAngle = 0.0f;
}

PedestrianFigure& BuildPedestrianFigure(GameObject* parent, CarEnum::HumanGender gender, int look) {
  const bool woman = gender == CarEnum::HumanGender::FeMale;
  // Any look number maps to one of the five outfits: 7 picks entry 2, and -3 picks entry 3.
  const Outfit& o = kOutfits[static_cast<std::size_t>(std::abs(look)) % std::size(kOutfits)];
  // A woman is a little shorter and narrower at the shoulders.
  const float k = woman ? 0.94f : 1.0f;
  const float hipY = 0.9f * k, legLength = 0.86f * k;
  const float shoulderX = woman ? 0.19f : 0.23f, shoulderY = 1.42f * k;

  GameObject* root = PlaceLevelObject("Figure", parent, Vec3(0.0f), 0.0f);
  auto* figure = root->AddComponent<PedestrianFigure>();
  // Limbs and torso hang under Body, so the bob moves them all without changing the root's own
  // position.
  GameObject* body = Joint(root, "Body", Vec3(0.0f));
  figure->Body = body->GetHandle();

  for (int side = 0; side < 2; ++side) {
    const float x = (side == 0 ? -1.0f : 1.0f) * 0.1f;
    GameObject* hip = Joint(body, side == 0 ? "HipL" : "HipR", Vec3(x, hipY, 0.0f));
    // The shape's centre sits half a leg below the joint, which puts its top at the hip, so
    // turning the joint swings the leg from there.
    engine::AddShape(hip, "Leg", Kind::Capsule, Vec3(0.0f, -legLength / 2, 0.0f), Vec3(0.14f, legLength, 0.14f),
                     woman ? o.Skin : o.Bottom);
    engine::AddShape(hip, "Shoe", Kind::Box, Vec3(0.0f, -legLength + 0.04f, 0.05f), Vec3(0.11f, 0.08f, 0.24f), kShoe);
    figure->Hips[side] = hip->GetHandle();

    GameObject* shoulder = Joint(body, side == 0 ? "ShoulderL" : "ShoulderR", Vec3((side == 0 ? -1 : 1) * shoulderX, shoulderY, 0.0f));
    engine::AddShape(shoulder, "Arm", Kind::Capsule, Vec3(0.0f, -0.3f * k, 0.0f), Vec3(0.1f, 0.6f * k, 0.1f), o.Top);
    engine::AddShape(shoulder, "Hand", Kind::Sphere, Vec3(0.0f, -0.62f * k, 0.0f), Vec3(0.1f), o.Skin);
    figure->Shoulders[side] = shoulder->GetHandle();
  }
  // The width follows the shoulders: 0.44 for a man, 0.36 for a woman.
  engine::AddShape(body, "Torso", Kind::Capsule, Vec3(0.0f, 1.2f * k, 0.0f), Vec3(shoulderX * 2.0f - 0.02f, 0.62f * k, 0.24f), o.Top);
  if (woman) {
    // A skirt over the hips and a ponytail.
    engine::AddShape(body, "Skirt", Kind::Cone, Vec3(0.0f, 0.72f * k, 0.0f), Vec3(0.5f, 0.42f, 0.4f), o.Bottom);
    engine::AddShape(body, "Ponytail", Kind::Capsule, Vec3(0.0f, 1.52f * k, -0.13f), Vec3(0.08f, 0.26f, 0.08f), o.Hair);
  } else {
    engine::AddShape(body, "Belt", Kind::Box, Vec3(0.0f, hipY + 0.02f, 0.0f), Vec3(0.36f, 0.08f, 0.22f), o.Bottom);
  }
  engine::AddShape(body, "Neck", Kind::Cylinder, Vec3(0.0f, 1.5f * k, 0.0f), Vec3(0.09f, 0.1f, 0.09f), o.Skin);
  engine::AddShape(body, "Head", Kind::Sphere, Vec3(0.0f, 1.64f * k, 0.0f), Vec3(0.22f, 0.25f, 0.23f), o.Skin);
  // Set slightly above and behind the head's centre, which leaves the face clear. A man's hair is
  // a flat cap; a woman's is taller and reaches lower.
  engine::AddShape(body, "Hair", Kind::Sphere, Vec3(0.0f, (1.69f + (woman ? 0.0f : 0.02f)) * k, -0.02f),
                   woman ? Vec3(0.25f, 0.22f, 0.26f) : Vec3(0.23f, 0.14f, 0.24f), o.Hair);
  return *figure;
}
