#include "render/mesh.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

using engine::Vec3;
using render::MeshData;

// The renderer culls the back faces of closed meshes, so a triangle wound the wrong way would
// vanish from the screen. Every triangle must be wound counter-clockwise seen from the side its
// normals face, and on closed meshes that side must be the outside.
namespace {

// A point inside the solid next to a surface point, or nullopt for open meshes.
using Inside = std::function<std::optional<Vec3>(const MeshData&, const Vec3& surface)>;

struct MeshCase {
  std::string Name;
  std::function<MeshData()> Make;
  Inside InsideOf;
};

// Convex solids: the average of their corners is inside.
std::optional<Vec3> CornerAverage(const MeshData& m, const Vec3&) {
  Vec3 sum(0);
  for (const render::Vertex& v : m.Vertices) sum += v.Position;
  return sum / static_cast<float>(m.Vertices.size());
}

// The torus: the nearest point of the circle its tube runs around.
std::optional<Vec3> TubeCentre(const MeshData&, const Vec3& p) {
  const Vec3 radial = glm::normalize(Vec3(p.x, 0, p.z));
  return radial * (0.5f - 0.07f);
}

std::optional<Vec3> Open(const MeshData&, const Vec3&) { return std::nullopt; }

class MeshWindingTest : public ::testing::TestWithParam<MeshCase> {};

TEST_P(MeshWindingTest, FrontFacesLookOutwards) {
  const MeshData m = GetParam().Make();
  ASSERT_EQ(m.Indices.size() % 3, 0u);
  ASSERT_FALSE(m.Indices.empty());
  for (std::size_t i = 0; i < m.Indices.size(); i += 3) {
    const render::Vertex& a = m.Vertices[m.Indices[i]];
    const render::Vertex& b = m.Vertices[m.Indices[i + 1]];
    const render::Vertex& c = m.Vertices[m.Indices[i + 2]];
    const Vec3 wound = glm::cross(b.Position - a.Position, c.Position - a.Position);
    if (glm::length(wound) < 1e-7f) continue;  // a sphere's pole: no area, nothing drawn
    const Vec3 normals = a.Normal + b.Normal + c.Normal;
    EXPECT_GT(glm::dot(wound, normals), 0) << "triangle " << i / 3 << " is wound against its normals";
    const Vec3 middle = (a.Position + b.Position + c.Position) / 3.0f;
    const auto inside = GetParam().InsideOf(m, middle);
    ASSERT_EQ(inside.has_value(), m.Closed) << "only closed meshes have an inside";
    if (inside) {
      EXPECT_GT(glm::dot(wound, middle - *inside), 0) << "triangle " << i / 3 << " faces the inside";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshWindingTest,
    ::testing::Values(MeshCase{"box", render::MakeBox, CornerAverage},
                      MeshCase{"cylinder", [] { return render::MakeCylinder(14); }, CornerAverage},
                      MeshCase{"coarse_cylinder", [] { return render::MakeCylinder(7); }, CornerAverage},
                      MeshCase{"sphere", [] { return render::MakeSphere(8, 14); }, CornerAverage},
                      MeshCase{"coarse_sphere", [] { return render::MakeSphere(4, 7); }, CornerAverage},
                      MeshCase{"cone", [] { return render::MakeCone(14); }, CornerAverage},
                      MeshCase{"wedge", render::MakeWedge, CornerAverage},
                      MeshCase{"rounded_box", [] { return render::MakeRoundedBox(0.08f); }, CornerAverage},
                      MeshCase{"arch", [] { return render::MakeArch(8); }, CornerAverage},
                      MeshCase{"torus", [] { return render::MakeTorus(14, 5); }, TubeCentre},
                      MeshCase{"plane", render::MakePlane, Open}, MeshCase{"rim", [] { return render::MakeRim(5); }, Open}),
    [](const auto& info) { return info.param.Name; });

}  // namespace

// The rounded box is drawn with its back faces culled, so a gap between a face, a strip and a
// corner would show as a hole: every edge must be shared by exactly two triangles running it in
// opposite directions, and the box must still fill the unit cube on every axis.
TEST(RoundedBoxTest, IsClosedWithoutGapsAndSpansTheUnitCube) {
  const MeshData m = render::MakeRoundedBox(0.08f);
  auto key = [](const Vec3& p) {
    return std::tuple<int, int, int>(static_cast<int>(std::lround(p.x * 1000)), static_cast<int>(std::lround(p.y * 1000)),
                                     static_cast<int>(std::lround(p.z * 1000)));
  };
  std::map<std::pair<std::tuple<int, int, int>, std::tuple<int, int, int>>, int> directed;
  Vec3 lo(1), hi(-1);
  for (std::size_t i = 0; i < m.Indices.size(); i += 3)
    for (int k = 0; k < 3; ++k) {
      const Vec3 a = m.Vertices[m.Indices[i + k]].Position, b = m.Vertices[m.Indices[i + (k + 1) % 3]].Position;
      ++directed[{key(a), key(b)}];
      lo = glm::min(lo, a);
      hi = glm::max(hi, a);
    }
  for (const auto& [edge, count] : directed) {
    EXPECT_EQ(count, 1) << "an edge run twice the same way";
    EXPECT_EQ(directed.count({edge.second, edge.first}), 1u) << "an edge with one side open";
  }
  EXPECT_EQ(lo, Vec3(-0.5f));
  EXPECT_EQ(hi, Vec3(0.5f));
}
