#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.hpp"
#include "engine/mesh_geometry.hpp"
#include "engine/shape_renderer.hpp"
#include "game/vehicle/car_body_mesh.hpp"
#include "game/vehicle/car_look.hpp"
#include "game/vehicle/car_spec.hpp"
#include "game/vehicle/car_templates.hpp"
#include "physics/vehicle_settings.hpp"
#include "support/shipped_content.hpp"

using namespace engine;

namespace {
std::vector<CarSpec> Catalogue() {
  EXPECT_TRUE(CarSpecs::Load(ShippedCarCatalogueFile()));
  return CarSpecs::All();
}

// Whether `p` lies inside the closed mesh: a ray from it crosses the surface an odd number of times.
bool Inside(const MeshGeometry& m, const Vec3& p) {
  const Vec3 dir = glm::normalize(Vec3(0.1234f, 0.9871f, 0.0797f));  // off every axis and edge
  int crossings = 0;
  for (std::size_t i = 0; i + 2 < m.Indices.size(); i += 3) {
    const Vec3 &a = m.Positions[m.Indices[i]], &b = m.Positions[m.Indices[i + 1]], &c = m.Positions[m.Indices[i + 2]];
    if (a.y < p.y && b.y < p.y && c.y < p.y) continue;  // the ray rises: wholly below, it misses
    const Vec3 e1 = b - a, e2 = c - a, q = glm::cross(dir, e2);
    const float det = glm::dot(e1, q);
    if (std::fabs(det) < 1e-12f) continue;
    const Vec3 s = p - a;
    const float u = glm::dot(s, q) / det;
    if (u < 0 || u > 1) continue;
    const Vec3 r = glm::cross(s, e1);
    const float v = glm::dot(dir, r) / det;
    if (v < 0 || u + v > 1) continue;
    if (glm::dot(e2, r) / det > 0) ++crossings;
  }
  return crossings % 2 == 1;
}

// Each mesh of the model, fine and coarse, with its name.
std::vector<std::pair<std::string, const MeshGeometry*>> MeshesOf(const CarBodyMeshes& meshes) {
  std::vector<std::pair<std::string, const MeshGeometry*>> out;
  for (const auto& [name, mesh] : {std::pair{"shell", meshes.Shell.get()}, std::pair{"bumpers", meshes.Bumpers.get()}}) {
    out.emplace_back(name, mesh);
    out.emplace_back(std::string(name) + " (coarse)", mesh->Coarse.get());
  }
  return out;
}

// Every mesh of every catalogue model encloses its volume: each edge is walked once each way by
// the two triangles it joins (nothing open, nothing inside out), and every triangle faces out,
// with the solid just behind it and nothing just in front.
TEST(CarBodyMeshTest, EveryModelsMeshesAreClosedAndWoundOutwards) {
  for (const CarSpec& model : Catalogue()) {
    for (const auto& [name, mesh] : MeshesOf(CarBodyMeshesOf(LookOf(model)))) {
      SCOPED_TRACE(model.Name + " " + name);
      ASSERT_NE(mesh, nullptr);
      ASSERT_GT(mesh->Indices.size(), 36u);
      ASSERT_EQ(mesh->Normals.size(), mesh->Positions.size());
      // Vertices at the same place are one point of the surface.
      std::map<std::tuple<float, float, float>, int> points;
      std::vector<int> pointOf;
      for (const Vec3& p : mesh->Positions) pointOf.push_back(points.emplace(std::tuple{p.x, p.y, p.z}, points.size()).first->second);
      std::map<std::pair<int, int>, int> edges;
      for (std::size_t i = 0; i < mesh->Indices.size(); i += 3)
        for (int k = 0; k < 3; ++k) ++edges[{pointOf[mesh->Indices[i + k]], pointOf[mesh->Indices[i + (k + 1) % 3]]}];
      int bad = 0;
      for (const auto& [edge, count] : edges) bad += count != 1 || edges.count({edge.second, edge.first}) != 1 ? 1 : 0;
      EXPECT_EQ(bad, 0) << "edges not joining two triangles the opposite ways";
      int inward = 0;
      for (std::size_t i = 0; i < mesh->Indices.size(); i += 3 * 7) {
        const Vec3 &a = mesh->Positions[mesh->Indices[i]], &b = mesh->Positions[mesh->Indices[i + 1]],
                   &c = mesh->Positions[mesh->Indices[i + 2]];
        const Vec3 face = glm::cross(b - a, c - a);
        if (glm::length(face) < 1e-6f) continue;
        const Vec3 centre = (a + b + c) / 3.0f, out = glm::normalize(face) * 0.002f;
        inward += Inside(*mesh, centre + out) || !Inside(*mesh, centre - out) ? 1 : 0;
      }
      EXPECT_EQ(inward, 0) << "triangles facing into the body";
    }
  }
}

// At full lock either way and anywhere in the suspension's travel, no point of a tyre is inside
// the body (fine or coarse) or a bumper: each wheel turns and rises inside its own arch.
TEST(CarBodyMeshTest, ArchesClearTheWheelsAtFullSteerAndTravel) {
  const float bump = physics::VehicleSettings{}.SuspensionLength;
  for (const CarSpec& model : Catalogue()) {
    SCOPED_TRACE(model.Name);
    Engine engine;
    GameObject* car = GameObject::Create("Car");
    const CarLook look = LookOf(model);
    BuildCarLook(look, car);
    const CarBodyMeshes& meshes = CarBodyMeshesOf(look);
    // The check itself finds the inside: the floor under the cabin is in the shell.
    ASSERT_TRUE(Inside(*meshes.Shell, {0, model.RideHeight + 0.08f, 0}));
    int hits = 0;
    for (const char* name : {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"}) {
      GameObject* wheel = car->Find(name);
      ASSERT_NE(wheel, nullptr);
      auto* tyre = wheel->Find("Tyre")->GetComponent<ShapeRenderer>();
      const float r = tyre->Size.x / 2, width = tyre->Size.y;
      const Vec3 rest = wheel->transform().localPosition;
      const bool steers = name[6] == 'F';
      for (float steer : {-model.MaxSteerAngle, 0.0f, model.MaxSteerAngle}) {
        if (!steers && steer != 0) continue;
        for (float rise : {-bump, 0.0f, bump}) {
          wheel->transform().localPosition = rest + Vec3(0, rise, 0);
          wheel->transform().SetLocalEulerAngles({0, steer, 0});
          // The tyre's two side walls round its rim, and its tread across the middle.
          const Mat4 m = tyre->transform().LocalToWorld();
          for (float across : {-0.5f, 0.0f, 0.5f})
            for (int k = 0; k < 24; ++k) {
              const float a = 2 * kPi * k / 24;
              const Vec3 p = Vec3(m * Vec4(r * std::sin(a), across * width, r * std::cos(a), 1));
              for (const MeshGeometry* mesh : {meshes.Shell.get(), meshes.Shell->Coarse.get(), meshes.Bumpers.get()})
                hits += Inside(*mesh, p) ? 1 : 0;
            }
        }
      }
      wheel->transform().localPosition = rest;
    }
    EXPECT_EQ(hits, 0) << "tyre points inside the body";
  }
}

// A model's meshes are built once, whatever its colours and however many cars are drawn with
// it; another model gets meshes of its own.
TEST(CarBodyMeshTest, EachModelsMeshesAreBuiltOnceAndShared) {
  Engine engine;
  CarLook look;
  look.Length = 4.37f;  // a model no other test builds
  const int before = CarBodyMeshBuilds();
  GameObject* red = GameObject::Create("Red");
  BuildCarLook(look, red);
  look.BodyColor = {0.1f, 0.2f, 0.9f, 1};
  GameObject* blue = GameObject::Create("Blue");
  BuildCarLook(look, blue);
  EXPECT_EQ(CarBodyMeshBuilds(), before + 1);
  auto shell = [](GameObject* car) { return car->Find("Body/Shell")->GetComponent<ShapeRenderer>()->Geometry; };
  EXPECT_EQ(shell(red), shell(blue));
  EXPECT_EQ(shell(red), CarBodyMeshesOf(look).Shell);
  look.Style = BodyStyle::Suv;
  EXPECT_NE(CarBodyMeshesOf(look).Shell, shell(red));
  EXPECT_EQ(CarBodyMeshBuilds(), before + 2);
}
}  // namespace
