/*
 * Follows the look of a game object through its mesh bundle: MeshTree captures an object tree as
 * nodes, MeshBundleFormat turns these into bytes and back, and MeshTree builds objects from them
 * again. The tests check this round trip, the refusal of damaged bytes, the fallback to built-in
 * looks and the shipped car bodies. Several tests use the small tree from BuildLamp, and the
 * damage cases depend on its exact order, because they patch bytes at computed positions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <filesystem>
#include <fstream>

#include "../../support/shipped_content.hpp"
#include "../../support/temp_data_dir.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/settings_file.hpp"
#include "engine/shape_renderer.hpp"
#include "game/online/import_bundle.hpp"
#include "game/online/kest_load_asset_bundle.hpp"
#include "game/online/mesh_tree.hpp"
#include "game/vehicle/car_spec.hpp"
#include "mesh_bundler/car_body_bundle.hpp"

namespace {
using engine::GameObject;
using engine::ShapeRenderer;

// A closed tetrahedron of 4 vertices and 12 corners, as a part builds its own mesh, without a
// coarse version.
std::shared_ptr<const engine::MeshGeometry> Tetrahedron() {
  auto g = std::make_shared<engine::MeshGeometry>();
  g->Positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
  // One normal for each position, in the same order.
  g->Normals = {{-0.58f, -0.58f, -0.58f}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
  // Four triangles of three corners. Each edge is used by two triangles in opposite directions,
  // which is what makes the surface closed.
  g->Indices = {0, 1, 2, 0, 3, 1, 0, 2, 3, 1, 3, 2};
  g->Centre = {0.25f, 0.25f, 0.25f};
  // The farthest vertices lie about 0.83 from the centre, so a sphere of 0.9 encloses them all.
  g->Radius = 0.9f;
  return g;
}

// A small look: a body with a lamp under it that is switched off and carries a light that is off,
// and last a generated shell whose mesh has a coarse version.
GameObject* BuildLamp(engine::Engine& engine) {
  GameObject* root = engine.CreateObject("Root", nullptr);
  ShapeRenderer* body = engine::AddShape(root, "Body", ShapeRenderer::Kind::Prism, {0, 0.5f, 0}, {2, 1, 4}, {0.7f, 0.1f, 0.1f, 1});
  body->Taper = {0.2f, 0.1f, 0.05f};
  body->Surface = ShapeRenderer::Material::CarPaint;
  // Attached to the body and not to the root, so the tree is two levels deep and the path to it is
  // "Body/Lamp".
  ShapeRenderer* lamp = engine::AddShape(&body->gameObject(), "Lamp", ShapeRenderer::Kind::Sphere, {0.6f, 0, 2}, engine::Vec3(0.2f),
                                         {1, 1, 0.8f, 1}, 0.4f);
  lamp->transform().SetLocalEulerAngles({0, 30, 0});
  lamp->CastShadows = false;
  auto* light = lamp->gameObject().AddComponent<engine::Light>();
  light->Type = engine::Light::Kind::Spot;
  // The light's own switch and the object's active state are separate. Both are off here, so the
  // bundle has to carry each of them.
  light->SetEnabled(false);
  lamp->gameObject().SetActive(false);
  // Must stay the last part added. It is node 2, after the body and the lamp, and its coarse mesh
  // ends the written file, where the damage cases count back from the end.
  ShapeRenderer* shell = engine::AddShape(root, "Shell", ShapeRenderer::Kind::Mesh, {0, 0, 0}, engine::Vec3(1), {0.2f, 0.3f, 0.9f, 1});
  // A copy, because the shared tetrahedron is const and the coarse version has to be attached. The
  // coarse one has none itself, which ends the chain.
  auto geometry = std::make_shared<engine::MeshGeometry>(*Tetrahedron());
  geometry->Coarse = Tetrahedron();
  shell->Geometry = geometry;
  return root;
}

// The root gives no node of its own: the lamp tree yields body, lamp and shell as nodes 0 to 2. A
// failed capture is reported with its reason, and the test goes on with an empty mesh instead of
// reading an empty optional.
BundleMesh Captured(const std::string& name, const GameObject& root) {
  std::string why;
  auto mesh = MeshTree::Capture(name, root, why);
  EXPECT_TRUE(mesh) << why;
  return mesh ? *mesh : BundleMesh{};
}

// Overwrites four bytes, lowest first, so 3 becomes 03 00 00 00. The length does not change, and
// at + 4 must not go past the end.
void Patch32(std::string& bytes, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
}

// The same nodes, parts and states, with numbers equal to well within what a player could see.
void ExpectSameMesh(const BundleMesh& a, const BundleMesh& b) {
  SCOPED_TRACE(b.Name);
  ASSERT_EQ(a.Name, b.Name);
  // Stops here on different counts, since the loop below indexes both lists by the size of the
  // first.
  ASSERT_EQ(a.Nodes.size(), b.Nodes.size());
  // Compares n floats starting at an address. Callers pass the first member of a vector or colour,
  // so its components must lie one after another in memory.
  auto near = [](const float* x, const float* y, int n) {
    for (int i = 0; i < n; ++i)
      if (std::abs(x[i] - y[i]) > 1e-4f) return false;
    return true;
  };
  for (std::size_t i = 0; i < a.Nodes.size(); ++i) {
    const BundleNode &x = a.Nodes[i], &y = b.Nodes[i];
    EXPECT_EQ(std::tie(x.Parent, x.Name, x.Active, x.Layer), std::tie(y.Parent, y.Name, y.Active, y.Layer)) << i;
    // A rotation and its negated quaternion turn an object the same way, so the absolute value of
    // the dot product is compared with 1.
    EXPECT_TRUE(near(&x.Position.x, &y.Position.x, 3) && near(&x.Scale.x, &y.Scale.x, 3) &&
                std::abs(std::abs(glm::dot(x.Rotation, y.Rotation)) - 1) < 1e-4f) << y.Name;
    ASSERT_EQ(x.ShapePart.has_value(), y.ShapePart.has_value()) << y.Name;
    if (x.ShapePart) {
      const auto &s = *x.ShapePart, &t = *y.ShapePart;
      EXPECT_EQ(std::tie(s.Enabled, s.Kind, s.CastShadows, s.RenderLayer, s.Surface),
                std::tie(t.Enabled, t.Kind, t.CastShadows, t.RenderLayer, t.Surface)) << y.Name;
      EXPECT_TRUE(near(&s.Size.x, &t.Size.x, 3) && near(&s.Taper.x, &t.Taper.x, 3) && near(&s.Center.x, &t.Center.x, 3) &&
                  near(&s.Color.x, &t.Color.x, 4) && near(&s.Emissive, &t.Emissive, 1)) << y.Name;
      ASSERT_EQ(s.Geometry != nullptr, t.Geometry != nullptr) << y.Name;
      // Walks both chains of coarse versions in step and stops when either ends. A difference in
      // length is still reported, by the check on Coarse at the end of each round.
      for (const engine::MeshGeometry *g = s.Geometry.get(), *h = t.Geometry.get(); g && h;
           g = g->Coarse.get(), h = h->Coarse.get()) {
        ASSERT_EQ(g->Positions.size(), h->Positions.size()) << y.Name;
        // Normals are read with the index of the positions, so each mesh needs as many normals as
        // positions.
        for (std::size_t v = 0; v < g->Positions.size(); ++v)
          EXPECT_TRUE(near(&g->Positions[v].x, &h->Positions[v].x, 3) && near(&g->Normals[v].x, &h->Normals[v].x, 3))
              << y.Name << " vertex " << v;
        EXPECT_EQ(std::tie(g->Indices, g->Closed), std::tie(h->Indices, h->Closed)) << y.Name;
        EXPECT_EQ(g->Coarse != nullptr, h->Coarse != nullptr) << y.Name;
      }
    }
    ASSERT_EQ(x.LightPart.has_value(), y.LightPart.has_value()) << y.Name;
    if (x.LightPart) {
      const auto &l = *x.LightPart, &k = *y.LightPart;
      EXPECT_EQ(std::tie(l.Enabled, l.Type), std::tie(k.Enabled, k.Type)) << y.Name;
      EXPECT_TRUE(near(&l.Color.x, &k.Color.x, 3) && near(&l.Intensity, &k.Intensity, 1) && near(&l.Range, &k.Range, 1) &&
                  near(&l.SpotAngle, &k.SpotAngle, 1)) << y.Name;
    }
  }
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // Binary mode keeps bytes that look like line ends unchanged. The temporary stream closes with
  // this statement, so the file is complete when the function returns.
  std::ofstream(path, std::ios::binary) << bytes;
}
}  // namespace

// A look written to a bundle, read back and built again is the same look: its bytes match and the
// built objects keep their names, placements, states and parts.
TEST(MeshBundle, ALookRoundTripsThroughTheBundle) {
  engine::Engine engine;
  const BundleMesh mesh = Captured("lamp", *BuildLamp(engine));
  // The second mesh has no nodes at all and must still come back as an entry of its own.
  const std::string bytes = MeshBundleFormat::Write({mesh, BundleMesh{"empty", {}}});
  const MeshBundleFormat::ReadResult read = MeshBundleFormat::Read(bytes);
  ASSERT_TRUE(read.Ok()) << read.Error;
  ASSERT_EQ(read.Meshes.size(), 2u);
  // Writing what was read must give the same bytes, which covers all stored values without naming
  // them one by one.
  EXPECT_EQ(MeshBundleFormat::Write(read.Meshes), bytes);

  GameObject* copy = engine.CreateObject("Copy", nullptr);
  MeshTree::Build(read.Meshes[0], *copy);
  // The name is passed to the capture and not taken from the object, so a tree under "Copy" can
  // match the one under "Root" byte for byte.
  EXPECT_EQ(MeshBundleFormat::Write({Captured("lamp", *copy)}), MeshBundleFormat::Write({mesh}));
  GameObject* lamp = copy->Find("Body/Lamp");
  ASSERT_NE(lamp, nullptr);
  EXPECT_FALSE(lamp->activeSelf());
  EXPECT_FALSE(lamp->GetComponent<engine::Light>()->Enabled());
  EXPECT_EQ(lamp->GetComponent<ShapeRenderer>()->Shape, ShapeRenderer::Kind::Sphere);
  // The angle has been through a stored rotation and back, hence the tolerance.
  EXPECT_NEAR(lamp->transform().localEulerAngles().y, 30, 1e-3);
  EXPECT_EQ(copy->Find("Body")->GetComponent<ShapeRenderer>()->Surface, ShapeRenderer::Material::CarPaint);
  const ShapeRenderer* shell = copy->Find("Shell")->GetComponent<ShapeRenderer>();
  ASSERT_TRUE(shell->Geometry && shell->Geometry->Coarse) << "the generated mesh comes back with its coarse version";
  EXPECT_EQ(shell->Geometry->Indices.size(), 12u);
  ExpectSameMesh(mesh, read.Meshes[0]);
}

// Every damaged bundle is refused with a reason naming what is wrong, never read in part.
TEST(MeshBundle, ADamagedBundleIsRefusedWithItsReason) {
  engine::Engine engine;
  const std::string good = MeshBundleFormat::Write({Captured("lamp", *BuildLamp(engine))});
  // The name takes 2 bytes and then its 4 letters, and the node count another 4. The count
  // therefore sits at firstNode - 4, and a node begins with its parent index.
  const std::size_t firstNode = MeshBundleFormat::HeaderBytes + 2 + 4 + 4;  // name "lamp", node count
  // The file ends with the shell's coarse mesh: its corner count, then 12 corners of 4 bytes.
  const std::size_t lastCorner = good.size() - 4, cornerCount = good.size() - 4 * 12 - 4;
  // Each case changes its own copy of the good bundle. Patching keeps the length, so the size
  // announced in the header still fits and the reader gets as far as the damaged field.
  auto edit = [&](auto change) {
    std::string b = good;
    change(b);
    return b;
  };
  // Offset 4 holds the version and offset 8 the mesh count. Limits are exceeded by the smallest
  // step, for example 1025 meshes against 1024; the corner count grows by 3, a whole triangle.
  // Corner 4 is wrong because four vertices allow only 0 to 3. The oversized case is all zero
  // bytes and is still refused for its size, so the size is checked before the format tag.
  const struct {
    const char* what;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"empty", "", "shorter than its header"},
      {"truncated", good.substr(0, good.size() - 5), "the header announces"},
      {"trailing bytes", good + "xx", "the header announces"},
      {"other format", edit([](std::string& b) { b[0] = 'X'; }), "no PKMB format tag"},
      {"newer version", edit([](std::string& b) { Patch32(b, 4, 3); }), "version 3; this game reads version 2"},
      {"too many meshes", edit([](std::string& b) { Patch32(b, 8, MeshBundleFormat::MaxMeshes + 1); }),
       "1025 meshes, more than the 1024 allowed"},
      {"more meshes than bytes", edit([](std::string& b) { Patch32(b, 8, 2); }), "mesh 1: it ends early"},
      {"too many nodes", edit([&](std::string& b) { Patch32(b, firstNode - 4, MeshBundleFormat::MaxNodes + 1); }),
       "8193 nodes, more than the 8192 allowed"},
      {"parent after child", edit([&](std::string& b) { Patch32(b, firstNode, 0); }), "node 0: parent 0 is not an earlier node"},
      {"oversized", std::string(MeshBundleFormat::MaxBytes + 1, '\0'), "more than the 33554432 a bundle may have"},
      {"corner past the vertices", edit([&](std::string& b) { Patch32(b, lastCorner, 4); }),
       "node 2: a triangle corner 4 past the 4 vertices"},
      {"part of a triangle", edit([&](std::string& b) { Patch32(b, cornerCount, 11); }),
       "node 2: 11 triangle corners, not whole triangles"},
      {"too many corners", edit([&](std::string& b) { Patch32(b, cornerCount, MeshBundleFormat::MaxIndices + 3); }),
       "triangle corners, more than the"},
  };
  for (const auto& c : cases) {
    const MeshBundleFormat::ReadResult read = MeshBundleFormat::Read(c.bytes);
    EXPECT_NE(read.Error.find(c.reason), std::string::npos) << c.what << ": " << read.Error;
    // Holds even where the header claims two meshes and the first one is intact: a bundle counts
    // as a whole or not at all.
    EXPECT_TRUE(read.Meshes.empty()) << c.what;
  }
}

// Without a usable bundle the object gets its built-in look and the log says once why; with one the
// look comes from the bundle, the later bundle's mesh winning a shared name.
TEST(MeshBundle, ObjectsFallBackToTheirBuiltInLookWithoutAUsableBundle) {
  TempDataDir content;
  // The content directory and the quiet setting outlast the engines created here, so both are put
  // back at the end.
  const std::string previous = engine::Paths::ContentDir();
  engine::Paths::SetContentDir(content.Path());
  // Quiet mode still collects the lines, which the counts below rely on.
  engine::Log::SetQuiet(true);
  {
    // This engine only serves to write the files. It is gone before the cases begin, and each of
    // those creates its own engine and with it a new run.
    engine::Engine engine;
    BundleMesh lamp = Captured("lamp", *BuildLamp(engine));
    BundleMesh other = lamp;
    // Keeps only the body under the same name "lamp". The number of objects built then tells which
    // bundle was used: 3 from the first, 1 from the second.
    other.Nodes.resize(1);
    WriteFile(KestLoadAssetBundle::CreatePath("first"), MeshBundleFormat::Write({lamp}));
    WriteFile(KestLoadAssetBundle::CreatePath("second"), MeshBundleFormat::Write({other}));
    std::string damaged = MeshBundleFormat::Write({lamp});
    // Puts 9 into the version field and leaves the rest intact, so the version is the only reason
    // for refusal.
    Patch32(damaged, 4, 9);
    WriteFile(KestLoadAssetBundle::CreatePath("damaged"), damaged);
  }

  const struct {
    std::vector<std::string> bundles;
    bool fromBundle;
    std::size_t nodes;  // objects under the importer
    const char* logged;
  } cases[] = {
      {{"missing"}, false, 1, "mesh bundle missing: cannot be opened; the built-in meshes are used"},
      {{"damaged"}, false, 1, "mesh bundle damaged: version 9; this game reads version 2; the built-in meshes are used"},
      {{"first"}, true, 3, nullptr},
      {{"first", "second"}, true, 1, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bundles.back());
    engine::Engine engine;
    auto* loader = engine.CreateObject("Bundles", nullptr)->AddComponent<KestLoadAssetBundle>();
    engine::Log::ClearLines();
    ASSERT_EQ(KestLoadAssetBundle::Instance(), loader);
    // Replaces the list of bundles and forgets those already loaded; the direct call to Awake then
    // loads the new list. It has to run before Import, which looks for the mesh among the loaded
    // bundles.
    loader->_assetPaths = c.bundles;
    loader->_bundles.clear();
    loader->Awake();
    auto* importer = engine.CreateObject("Car", nullptr)->AddComponent<ImportBundle>();
    importer->BundleName = "lamp";
    // Makes exactly one child, so a fallback look counts as one object below.
    importer->BuiltIn = [](GameObject& o) { GameObject::Create("BuiltIn", &o); };
    EXPECT_EQ(importer->Import(), c.fromBundle);
    // The second call must give the same answer, and the count below shows that it added no
    // objects.
    EXPECT_EQ(importer->Import(), c.fromBundle) << "a second import builds nothing more";
    std::size_t made = 0;
    // Counts the children and their children, which is deep enough for this tree: body, lamp and
    // shell make 3.
    for (const auto& child : importer->gameObject().Children()) made += 1 + child->Children().size();
    EXPECT_EQ(made, c.nodes);
    const auto& lines = engine::Log::Lines();
    if (c.logged) {
      EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(c.logged) != std::string::npos; }), 1);
      // Loads the damaged or missing bundle again within the same run. There must still be one
      // line, so the verdict is remembered outside _bundles, which has just been cleared.
      loader->_bundles.clear();
      loader->Awake();
      EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find("mesh bundle") != std::string::npos; }), 1)
          << "a bundle is judged once a run";
    }
  }
  engine::Paths::SetContentDir(previous);
  engine::Log::SetQuiet(false);
}

// The shipped bundle holds every catalogue car's body exactly as the game draws it.
TEST(MeshBundle, TheShippedBundleHoldsTheCarBodiesTheGameDraws) {
  engine::Engine engine;
  // Comes first, because the expected bodies are made from the catalogue.
  ASSERT_TRUE(CarSpecs::Load(ShippedCarCatalogueFile()));
  std::vector<std::string> skipped;
  const std::vector<BundleMesh> expected = CarBodyMeshes(skipped);
  std::string why;
  // Opened directly, without the loader component, so a refusal ends the test with its reason
  // instead of falling back to built-in meshes.
  const auto shipped = KestLoadAssetBundle::Open((ShippedContentDir() / "resources/meshdata").string(), why);
  ASSERT_NE(shipped, nullptr) << why;
  // Compared with a tolerance: another compiler's build may have written the file.
  ASSERT_EQ(shipped->Meshes.size(), expected.size());
  // Meshes are paired by position and their names must match, so the order in the file has to be
  // the order in which CarBodyMeshes returns them.
  for (std::size_t m = 0; m < expected.size(); ++m) ExpectSameMesh(shipped->Meshes[m], expected[m]);
  // Every car must be accounted for, either with a body in the bundle or in the skipped list, so a
  // car cannot drop out unnoticed.
  EXPECT_EQ(expected.size() + skipped.size(), CarSpecs::All().size());
}
