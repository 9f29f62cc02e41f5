#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/mesh_geometry.hpp"
#include "engine/shape_renderer.hpp"
#include "offscreen_scene.hpp"
#include "render/render_quality.hpp"
#include "render/screenshot.hpp"

using namespace engine;

// Closed shapes are drawn with their back faces culled. A shape under a mirroring scale has its
// winding turned inside out, so it must look the same as its unmirrored twin, not show the dark
// insides of its far faces or vanish.
namespace {

// A closed, outward-wound cube 1 m across about `centre`, as a generated mesh: each face's
// corners counter-clockwise seen from outside.
std::shared_ptr<MeshGeometry> MeshCube(Vec3 centre = Vec3(0)) {
  auto m = std::make_shared<MeshGeometry>();
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {-1.0f, 1.0f}) {
      Vec3 n(0), u(0), v(0);
      n[axis] = sign;
      u[(axis + 1) % 3] = 0.5f;
      v[(axis + 2) % 3] = 0.5f * sign;
      const auto base = static_cast<unsigned>(m->Positions.size());
      for (const Vec3& corner : {-u - v, u - v, u + v, -u + v}) {
        m->Positions.push_back(centre + 0.5f * n + corner);
        m->Normals.push_back(n);
      }
      for (unsigned k : {0u, 1u, 2u, 0u, 2u, 3u}) m->Indices.push_back(base + k);
    }
  m->Centre = centre;
  m->Radius = 0.87f;
  return m;
}

struct Coverage {
  int Pixels = 0;      // pixels the shape covers (differ from the sky)
  float Brightness = 0;  // their mean of r+g+b, 0..765
};

class ShapeCullingTest : public ::testing::TestWithParam<ShapeRenderer::Kind>, public OffscreenScene {
protected:
  static constexpr int kW = 160, kH = 120;

  void SetUp() override { ASSERT_TRUE(Open(kW, kH)); }

  // One shape 3 m ahead of the camera, turned a little so several faces show, the sun behind the
  // camera; `mirror` flips it left to right with a negative scale.
  Coverage Draw(ShapeRenderer::Kind kind, bool mirror) {
    engine.DestroyAll();
    RenderSettings::AmbientIntensity = 0.3f;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetLocalEulerAngles({30, 10, 0});
    sun->AddComponent<Light>()->Intensity = 1.2f;
    GameObject* object = GameObject::Create("Shape");
    object->transform().localPosition = {0, 0, 3};
    object->transform().SetLocalEulerAngles({20, 35, 0});
    object->transform().localScale = {mirror ? -1.0f : 1.0f, 1, 1};
    auto* shape = object->AddComponent<ShapeRenderer>();
    shape->Shape = kind;
    if (kind == ShapeRenderer::Kind::Mesh) shape->Geometry = MeshCube();
    shape->Color = {0.8f, 0.5f, 0.3f, 1};
    GameObject::Create("View")->AddComponent<Camera>()->FieldOfView = 50;
    engine.Frame();
    renderer.RenderFrame(engine, kW, kH);
    const std::vector<unsigned char> px = render::ReadFramebuffer(kW, kH);
    const unsigned char* sky = &px[0];  // a corner the shape does not reach
    Coverage c;
    long sum = 0;
    for (std::size_t i = 0; i < px.size(); i += 4) {
      const int r = px[i], g = px[i + 1], b = px[i + 2];
      if (std::abs(r - sky[0]) + std::abs(g - sky[1]) + std::abs(b - sky[2]) < 12) continue;
      ++c.Pixels;
      sum += r + g + b;
    }
    if (c.Pixels) c.Brightness = static_cast<float>(sum) / c.Pixels;
    return c;
  }
};

std::string KindName(ShapeRenderer::Kind k) {
  const char* names[] = {"Box", "Cylinder", "Sphere", "Capsule", "Plane", "Cone", "Wedge", "Prism", "Arch", "Torus", "Rim", "Mesh"};
  return names[static_cast<int>(k)];
}

TEST_P(ShapeCullingTest, AMirroredShapeLooksLikeItsTwin) {
  const Coverage plain = Draw(GetParam(), false), mirrored = Draw(GetParam(), true);
  ASSERT_GT(plain.Pixels, 200) << "the shape is not in view";
  // The mirror image covers as much of the screen (its outline is flipped, not changed) and is lit
  // alike; a shape whose near faces were culled would show only its darker far insides.
  EXPECT_NEAR(mirrored.Pixels, plain.Pixels, plain.Pixels * 0.15f);
  EXPECT_NEAR(mirrored.Brightness, plain.Brightness, 25.0f);
}

// Draws a frame of the 64×64 scene: whether the middle of the picture is red.
bool CentreIsRed(OffscreenScene& scene) {
  scene.engine.Frame();
  scene.renderer.RenderFrame(scene.engine, 64, 64);
  const std::vector<unsigned char> px = render::ReadFramebuffer(64, 64);
  const unsigned char* p = &px[(32 * 64 + 32) * 4];
  return p[0] > p[2] + 40;
}

// A camera draws only the layers of its culling mask, opaque and blended shapes alike.
TEST(CameraMaskTest, ACameraLeavesOutTheLayersItsMaskOmits) {
  OffscreenScene scene;
  ASSERT_TRUE(scene.Open(64, 64));
  for (const float alpha : {1.0f, 0.6f}) {
    scene.engine.DestroyAll();
    GameObject* object = GameObject::Create("Shape");
    object->transform().localPosition = {0, 0, 3};
    auto* shape = object->AddComponent<ShapeRenderer>();
    shape->RenderLayer = 2;
    shape->Color = {0.9f, 0.1f, 0.1f, alpha};
    Camera* cam = GameObject::Create("View")->AddComponent<Camera>();
    EXPECT_TRUE(CentreIsRed(scene)) << "alpha " << alpha;
    cam->CullingMask = ~(1u << 2);
    EXPECT_FALSE(CentreIsRed(scene)) << "alpha " << alpha;
  }
}

// Shapes sharing a generated mesh draw from one upload, which goes once no shape holds the mesh;
// a mesh whose points lie away from its object's origin is seen where its points are.
TEST(GeneratedMeshTest, SharedMeshesUploadOnceAndAreCulledWhereTheyAre) {
  OffscreenScene scene;
  ASSERT_TRUE(scene.Open(64, 64));
  auto ahead = MeshCube({0, 0, 4});  // 4 m in front of the camera, its object behind it
  GameObject::Create("View")->AddComponent<Camera>();
  for (float x : {-0.2f, 0.2f}) {
    GameObject* object = GameObject::Create("Shape");
    object->transform().localPosition = {x, 0, -2};
    auto* shape = object->AddComponent<ShapeRenderer>();
    shape->Shape = ShapeRenderer::Kind::Mesh;
    shape->Geometry = ahead;
    shape->Color = {0.9f, 0.1f, 0.1f, 1};
  }
  EXPECT_TRUE(CentreIsRed(scene));
  EXPECT_EQ(scene.renderer.DrawnShapes(), 2);
  EXPECT_EQ(scene.renderer.UploadedGeometries(), 1);
  ahead.reset();
  for (ShapeRenderer* s : scene.engine.FindObjectsOfType<ShapeRenderer>()) GameObject::Destroy(&s->gameObject());
  EXPECT_FALSE(CentreIsRed(scene));
  EXPECT_EQ(scene.renderer.UploadedGeometries(), 0);
}

// A generated body a hundred-odd pixels across draws its coarse mesh at Low and its full one at
// High; a picture of a size of its own (the garage's) draws it in full at either quality.
TEST(GeneratedMeshTest, BodiesDrawCoarseAtLowUnlessInAPictureOfTheirOwn) {
  OffscreenScene scene;
  ASSERT_TRUE(scene.Open(400, 300));
  auto coarse = MeshCube({0, 0, 4});
  auto full = std::make_shared<MeshGeometry>(*coarse);
  full->Indices.insert(full->Indices.end(), coarse->Indices.begin(), coarse->Indices.end());  // twice the triangles
  full->Coarse = coarse;
  auto* shape = GameObject::Create("Shape")->AddComponent<ShapeRenderer>();
  shape->Shape = ShapeRenderer::Kind::Mesh;
  shape->Geometry = full;
  Camera* cam = GameObject::Create("View")->AddComponent<Camera>();
  auto triangles = [&](render::Quality q) {
    scene.engine.Local<render::RenderQuality>().Level = q;
    scene.engine.Frame();
    scene.renderer.RenderFrame(scene.engine, 400, 300);
    return scene.renderer.DrawnTriangles();
  };
  EXPECT_EQ(triangles(render::Quality::Low), 12);
  EXPECT_EQ(triangles(render::Quality::High), 24);
  cam->TargetTexture = "picture";
  cam->TargetWidth = 400;
  cam->TargetHeight = 300;
  EXPECT_EQ(triangles(render::Quality::Low), 24);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShapeCullingTest,
                         ::testing::Values(ShapeRenderer::Kind::Box, ShapeRenderer::Kind::Cylinder, ShapeRenderer::Kind::Sphere,
                                           ShapeRenderer::Kind::Cone, ShapeRenderer::Kind::Wedge, ShapeRenderer::Kind::Prism,
                                           ShapeRenderer::Kind::Arch, ShapeRenderer::Kind::Torus, ShapeRenderer::Kind::Rim,
                                           ShapeRenderer::Kind::Mesh),
                         [](const auto& info) { return KindName(info.param); });

}  // namespace
