#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/static_shapes.hpp"
#include "offscreen_scene.hpp"
#include "render/screenshot.hpp"

using namespace engine;

// Baking a group's shapes changes how they are kept, not what is drawn: the frame is the same
// pixel for pixel, the objects left empty are gone, and what a mode may still need stays.
namespace {

constexpr int kW = 160, kH = 120;

// A descriptor a level keeps on a drawn-only part, which may go with it.
struct Note : Component {};

struct Staged {
  GameObject* Group = nullptr;
  GameObject* Kept = nullptr;    // holds a light besides its shape
  GameObject* Hidden = nullptr;  // inactive: shown again later, perhaps
  GameObject* Body = nullptr;    // a generated mesh, which baking cannot hold
};

// A closed tetrahedron wound outwards, as a part builds its own mesh.
std::shared_ptr<const MeshGeometry> Tetrahedron() {
  auto g = std::make_shared<MeshGeometry>();
  g->Positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
  g->Normals = {{-1, -1, -1}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
  g->Indices = {0, 1, 2, 0, 3, 1, 0, 2, 3, 1, 3, 2};
  g->Centre = {0.25f, 0.25f, 0.25f};
  g->Radius = 1.0f;
  return g;
}

// A turned, moved group of a few shapes of several kinds and looks under nested objects, in front
// of a camera with the sun behind it.
Staged Stage() {
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetLocalEulerAngles({40, 20, 0});
  sun->AddComponent<Light>()->Intensity = 1.1f;
  GameObject::Create("View")->AddComponent<Camera>()->FieldOfView = 60;
  Staged s;
  s.Group = GameObject::Create("Group");
  s.Group->transform().localPosition = {0.5f, -1.0f, 6.0f};
  s.Group->transform().SetLocalEulerAngles({0, 25, 0});
  GameObject* building = GameObject::Create("Building", s.Group);
  building->transform().localPosition = {-1.0f, 0.0f, 1.0f};
  AddShape(building, "Wall", ShapeRenderer::Kind::Box, {0, 1, 0}, {1.5f, 2, 1}, {0.8f, 0.6f, 0.4f, 1});
  AddShape(building, "Glass", ShapeRenderer::Kind::Box, {0, 1.2f, -0.53f}, {1.2f, 0.5f, 0.06f}, {0.2f, 0.3f, 0.4f, 1})
      ->Surface = ShapeRenderer::Material::Glass;
  AddShape(s.Group, "Ball", ShapeRenderer::Kind::Sphere, {1.5f, 0.5f, 0}, {1, 1, 1}, {0.3f, 0.7f, 0.3f, 1}, 0.3f)
      ->gameObject()
      .AddComponent<Note>();
  ShapeRenderer* pole = AddShape(s.Group, "Pole", ShapeRenderer::Kind::Cylinder, {0.2f, 0.8f, -1}, {0.2f, 1.6f, 0.2f},
                                 {0.2f, 0.2f, 0.2f, 1});
  pole->Center = {0, 0.1f, 0};
  s.Kept = &pole->gameObject();
  s.Kept->AddComponent<Light>()->Type = Light::Kind::Point;
  s.Hidden = &AddShape(s.Group, "Hidden", ShapeRenderer::Kind::Box, {0, 0, 0}, {1, 1, 1}, {1, 0, 0, 1})->gameObject();
  s.Hidden->SetActive(false);
  ShapeRenderer* body = AddShape(s.Group, "Body", ShapeRenderer::Kind::Mesh, {-2.0f, 0.2f, -0.5f}, {1, 1, 1},
                                 {0.7f, 0.1f, 0.1f, 1});
  body->Geometry = Tetrahedron();
  s.Body = &body->gameObject();
  return s;
}

std::vector<unsigned char> Draw(OffscreenScene& scene) {
  scene.engine.Frame();
  scene.renderer.RenderFrame(scene.engine, kW, kH);
  return render::ReadFramebuffer(kW, kH);
}

TEST(StaticShapesTest, ABakedGroupDrawsAsItsShapesDidAndKeepsOnlyWhatHoldsMore) {
  OffscreenScene scene;
  ASSERT_TRUE(scene.Open(kW, kH));
  Stage();
  const std::vector<unsigned char> before = Draw(scene);
  const int drawnBefore = scene.renderer.DrawnShapes();

  scene.engine.DestroyAll();
  const Staged s = Stage();
  EXPECT_EQ(BakeStaticShapes(*s.Group, [](const Component& c) { return dynamic_cast<const Note*>(&c) != nullptr; }), 4);
  const std::vector<unsigned char> after = Draw(scene);  // the frame ends with the emptied objects gone

  EXPECT_EQ(scene.renderer.DrawnShapes(), drawnBefore);
  int differing = 0;
  for (std::size_t i = 0; i < before.size(); ++i)
    if (std::abs(before[i] - after[i]) > 1) ++differing;
  EXPECT_EQ(differing, 0) << "the baked shapes are drawn where and as they were";

  EXPECT_EQ(s.Group->Find("Building"), nullptr) << "an object left empty is removed";
  EXPECT_EQ(s.Group->Find("Ball"), nullptr) << "and so is one holding only what may go with it";
  ASSERT_NE(s.Group->Find("Pole"), nullptr) << "an object with another component stays";
  EXPECT_EQ(s.Group->Find("Pole")->GetComponent<ShapeRenderer>(), nullptr) << "without its shape";
  ASSERT_NE(s.Group->Find("Hidden"), nullptr) << "an inactive object stays whole";
  EXPECT_NE(s.Group->Find("Hidden")->GetComponent<ShapeRenderer>(), nullptr);
  ASSERT_NE(s.Group->Find("Body"), nullptr) << "a generated mesh stays as it was";
  EXPECT_NE(s.Group->Find("Body")->GetComponent<ShapeRenderer>(), nullptr);
  EXPECT_EQ(Draw(scene), after) << "the next frame is the same";
}

}  // namespace
