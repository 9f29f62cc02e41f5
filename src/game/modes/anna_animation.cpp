/*
 * Builds the examiner from primitive shapes and plays her cheer. BuildExaminer hangs the body
 * parts under one root object and gives that root an AnnaAnimation, whose Arm handle refers to the
 * right shoulder; Congratulation later turns that shoulder and moves the root, so the whole figure
 * hops.
 */
#include "game/modes/anna_animation.hpp"

#include "engine/shape_renderer.hpp"
#include "engine/tween/tween.hpp"
#include "game/modes/level_builder.hpp"

using engine::Vec3;
using engine::Vec4;
using Kind = engine::ShapeRenderer::Kind;

void AnnaAnimation::Congratulation() {
  if (_cheering) return;
  // Set before the tween starts, so a second call cannot take a mid-hop position as rest.
  _cheering = true;
  if (engine::GameObject* arm = Arm.Get()) arm->transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, 150.0f));
  engine::GameObject* self = &gameObject();
  const Vec3 rest = transform().localPosition;
  // Each hop is one leg up and one back, so 4 hops make 8 legs of 0.25 s, and the even count ends
  // at rest.
  engine::Tween::LocalMove(self, rest + Vec3(0.0f, 0.3f, 0.0f), HopSeconds)
      .SetLoops(Hops * 2, engine::LoopType::Yoyo)
      .SetTarget(self);
}

AnnaAnimation& BuildExaminer(engine::GameObject* parent, const Vec3& position, float yaw) {
  const Vec4 uniform{0.15f, 0.3f, 0.6f, 1.0f}, skin{0.95f, 0.78f, 0.62f, 1.0f}, hair{0.35f, 0.2f, 0.1f, 1.0f};
  const Vec4 trousers{0.12f, 0.12f, 0.16f, 1.0f}, board{0.9f, 0.9f, 0.85f, 1.0f};
  engine::GameObject* o = PlaceLevelObject("Examiner", parent, position, yaw);
  for (int side : {-1, 1})
    engine::AddShape(o, side < 0 ? "LegL" : "LegR", Kind::Capsule, Vec3(side * 0.1f, 0.42f, 0.0f), Vec3(0.14f, 0.84f, 0.14f),
                     trousers);
  engine::AddShape(o, "Body", Kind::Capsule, Vec3(0.0f, 1.12f, 0.0f), Vec3(0.42f, 0.66f, 0.26f), uniform);
  engine::AddShape(o, "Head", Kind::Sphere, Vec3(0.0f, 1.6f, 0.0f), Vec3(0.24f), skin);
  engine::AddShape(o, "Hair", Kind::Sphere, Vec3(0.0f, 1.66f, -0.03f), Vec3(0.26f, 0.16f, 0.26f), hair);
  // The left arm holds the clipboard; the right one is raised to cheer.
  engine::AddShape(o, "ArmL", Kind::Capsule, Vec3(-0.26f, 1.12f, 0.12f), Vec3(0.1f, 0.5f, 0.1f), uniform);
  engine::AddShape(o, "Clipboard", Kind::Box, Vec3(-0.2f, 1.05f, 0.22f), Vec3(0.26f, 0.34f, 0.03f), board);
  // A pivot at the top of the arm: the capsule's centre hangs 0.25 below it, so turning the pivot
  // by 150 degrees swings the arm up instead of spinning it about its middle.
  engine::GameObject* shoulder = PlaceLevelObject("ArmR", o, Vec3(0.26f, 1.38f, 0.0f), 0.0f);
  engine::AddShape(shoulder, "Arm", Kind::Capsule, Vec3(0.0f, -0.25f, 0.0f), Vec3(0.1f, 0.5f, 0.1f), uniform);
  auto* anna = o->AddComponent<AnnaAnimation>();
  anna->Arm = shoulder->GetHandle();
  return *anna;
}
