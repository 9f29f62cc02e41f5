/*
 * Builds unit-sized meshes on the CPU and hands them to OpenGL for plain or instanced drawing. The
 * Make functions fill a MeshData through small helpers that append vertices and index them from
 * the list's size at that moment, so shapes can be put together in sequence. Winding carries
 * meaning throughout: triangles run counter-clockwise seen from outside, which closed meshes
 * depend on for culling. GpuMesh::Upload then copies the lists into buffers and records their
 * layout; it must run before a draw, with a GL context current.
 */
#include "render/mesh.hpp"

#include <epoxy/gl.h>

#include <cmath>
#include <cstddef>
#include <vector>

namespace render {
using engine::Vec3;

namespace {
// The corners go counter-clockwise seen from the front, since the normal is taken from that order.
// Each quad gets four vertices of its own, so neighbouring faces share no normals and their edge
// stays sharp. The first three corners must not lie on one line, or there is no normal to
// normalise.
void AddQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
  const unsigned base = static_cast<unsigned>(m.Vertices.size());
  for (const Vec3& p : {a, b, c, d}) m.Vertices.push_back({p, n});
  for (unsigned i : {0u, 1u, 2u, 0u, 2u, 3u}) m.Indices.push_back(base + i);
}
void AddTriangle(MeshData& m, Vec3 a, Vec3 b, Vec3 c) {
  const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
  const unsigned base = static_cast<unsigned>(m.Vertices.size());
  for (const Vec3& p : {a, b, c}) m.Vertices.push_back({p, n});
  for (unsigned i : {0u, 1u, 2u}) m.Indices.push_back(base + i);
}
// A quad with its own vertex normals; wound so that its front faces the normals' side, as the
// lit shader flips the normal of faces seen from behind.
void AddSmoothQuad(MeshData& m, const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
  // Only the sign of the dot product matters, so neither the cross product nor the sum of normals
  // is normalised.
  const Vec3 facing = glm::cross(b.Position - a.Position, c.Position - a.Position);
  const bool flip = glm::dot(facing, a.Normal + b.Normal + c.Normal + d.Normal) < 0;
  const unsigned base = static_cast<unsigned>(m.Vertices.size());
  for (const Vertex& v : {a, b, c, d}) m.Vertices.push_back(v);
  // Swapping the last two indices of each triangle turns both round while keeping the same
  // diagonal, corner 0 to corner 2.
  if (flip)
    for (unsigned i : {0u, 2u, 1u, 0u, 3u, 2u}) m.Indices.push_back(base + i);
  else
    for (unsigned i : {0u, 1u, 2u, 0u, 2u, 3u}) m.Indices.push_back(base + i);
}
// A flat quad facing `out`.
void AddFlatQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 out) {
  const Vec3 n = glm::normalize(out);
  AddSmoothQuad(m, {a, n}, {b, n}, {c, n}, {d, n});
}
// A flat triangle fan around `centre` over the ring of points, facing `out`.
void AddFan(MeshData& m, Vec3 centre, const std::vector<Vec3>& ring, Vec3 out) {
  const Vec3 n = glm::normalize(out);
  // The ring is not closed here: a full disc must repeat its first point at the end, while a half
  // disc simply stops. Adding to i rather than subtracting from the unsigned size keeps an empty
  // ring from wrapping round.
  for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
    const Vec3 a = ring[i], b = ring[i + 1];
    if (glm::dot(glm::cross(a - centre, b - centre), n) >= 0)
      AddTriangle(m, centre, a, b);
    else
      AddTriangle(m, centre, b, a);
  }
}
// The quad (o, o + u, o + u + v, o + v), wound as AddQuad winds it, cut into nu × nv cells.
void AddGridFace(MeshData& m, Vec3 o, Vec3 u, Vec3 v, int nu, int nv) {
  // One normal serves the whole grid, so its cells share vertices. Both nu and nv must be at least
  // 1, as they divide the steps below.
  const Vec3 n = glm::normalize(glm::cross(u, v));
  const unsigned base = static_cast<unsigned>(m.Vertices.size());
  for (int j = 0; j <= nv; ++j)
    for (int i = 0; i <= nu; ++i)
      m.Vertices.push_back({o + u * (static_cast<float>(i) / nu) + v * (static_cast<float>(j) / nv), n});
  // Vertices lie row after row, nu + 1 to a row. With nu = 2 and nv = 1 a row is 3 long, and the
  // first cell has a = 0, b = 1, c = 4, d = 3, giving triangles 0-1-4 and 0-4-3.
  const unsigned row = static_cast<unsigned>(nu + 1);
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < nu; ++i) {
      const unsigned a = base + j * row + i, b = a + 1, c = b + row, d = a + row;
      for (unsigned k : {a, b, c, a, c, d}) m.Indices.push_back(k);
    }
}
// Angle 0 points along +z and grows towards +x, which is counter-clockwise seen from above. With
// radius 1 and y 0 the result is a unit direction and serves as a normal.
Vec3 Around(float angle, float radius, float y) { return {radius * std::sin(angle), y, radius * std::cos(angle)}; }
}  // namespace

MeshData MakeBox() {
  MeshData m;
  const float h = 0.5f;
  AddQuad(m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});      // +z
  AddQuad(m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h});  // -z
  AddQuad(m, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h});      // +x
  AddQuad(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h});  // -x
  AddQuad(m, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h});      // +y
  AddQuad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});  // -y
  return m;
}

// The sides are cut at the same points as the top's border, so their vertices coincide there and
// no cracks open along the upper edges. For nx = 4 and nz = 2 this makes 42 triangles: 24 on the
// sides, 16 on top and 2 below.
MeshData MakeGridBox(int nx, int nz) {
  MeshData m;
  const float h = 0.5f;
  const Vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  AddGridFace(m, {-h, -h, h}, x, y, nx, 1);    // +z
  AddGridFace(m, {h, -h, -h}, -x, y, nx, 1);   // -z
  AddGridFace(m, {h, -h, h}, -z, y, nz, 1);    // +x
  AddGridFace(m, {-h, -h, -h}, z, y, nz, 1);   // -x
  AddGridFace(m, {-h, h, h}, x, -z, nx, nz);   // +y
  AddGridFace(m, {-h, -h, -h}, x, z, 1, 1);    // -y, never seen from above
  return m;
}

MeshData MakeGridPlane(int nx, int nz) {
  MeshData m;
  // A single sheet has no inside: marked closed, it could be culled away when seen from below.
  m.Closed = false;
  AddGridFace(m, {-0.5f, 0, 0.5f}, Vec3(1, 0, 0), Vec3(0, 0, -1), nx, nz);
  return m;
}

// Each segment adds one side quad and a triangle on either cap, four triangles in all, so 8
// segments give 32.
MeshData MakeCylinder(int n) {
  MeshData m;
  const float r = 0.5f, h = 0.5f;
  for (int i = 0; i < n; ++i) {
    const float a0 = 2 * engine::kPi * i / n, a1 = 2 * engine::kPi * (i + 1) / n;
    // The points are kept at height 0 so that normalising them yields purely horizontal normals;
    // the height is added afterwards.
    const Vec3 p0(r * std::sin(a0), 0, r * std::cos(a0)), p1(r * std::sin(a1), 0, r * std::cos(a1));
    const unsigned base = static_cast<unsigned>(m.Vertices.size());
    const Vec3 n0 = glm::normalize(p0), n1 = glm::normalize(p1);
    // Neighbouring segments repeat the vertices on their common edge with the same normal, so the
    // side looks round though nothing is shared. The caps need separate vertices for their
    // vertical normals.
    m.Vertices.push_back({p0 + Vec3(0, -h, 0), n0});
    m.Vertices.push_back({p1 + Vec3(0, -h, 0), n1});
    m.Vertices.push_back({p1 + Vec3(0, h, 0), n1});
    m.Vertices.push_back({p0 + Vec3(0, h, 0), n0});
    for (unsigned k : {0u, 1u, 2u, 0u, 2u, 3u}) m.Indices.push_back(base + k);
    AddTriangle(m, Vec3(0, h, 0), p0 + Vec3(0, h, 0), p1 + Vec3(0, h, 0));
    // The bottom cap takes p1 before p0, the reverse of the top, so that it faces down.
    AddTriangle(m, Vec3(0, -h, 0), p1 + Vec3(0, -h, 0), p0 + Vec3(0, -h, 0));
  }
  return m;
}

MeshData MakeSphere(int rings, int segs) {
  MeshData m;
  // Both loops include their end value: the last column repeats the first at the seam, and the
  // first and last rows gather at the poles. With 2 rings and 4 segments there are 3 × 5 = 15
  // vertices.
  for (int y = 0; y <= rings; ++y)
    for (int x = 0; x <= segs; ++x) {
      const float v = static_cast<float>(y) / rings, u = static_cast<float>(x) / segs;
      const float th = v * engine::kPi, ph = u * 2 * engine::kPi;
      const Vec3 n(std::sin(th) * std::sin(ph), std::cos(th), std::sin(th) * std::cos(ph));
      // On a sphere around the origin the unit direction is the normal, and half of it is the
      // position.
      m.Vertices.push_back({n * 0.5f, n});
    }
  for (int y = 0; y < rings; ++y)
    for (int x = 0; x < segs; ++x) {
      const unsigned a = y * (segs + 1) + x, b = a + segs + 1;
      // The vertices a and a + 1 are on the upper row, b and b + 1 below them. In the rows
      // touching a pole one triangle of each cell collapses to practically no area, which draws
      // nothing.
      for (unsigned k : {a, b, a + 1, a + 1, b, b + 1}) m.Indices.push_back(k);
    }
  return m;
}

MeshData MakeCone(int n) {
  MeshData m;
  const Vec3 apex(0, 0.5f, 0);
  for (int i = 0; i < n; ++i) {
    const float a0 = 2 * engine::kPi * i / n, a1 = 2 * engine::kPi * (i + 1) / n;
    const Vec3 p0(0.5f * std::sin(a0), -0.5f, 0.5f * std::cos(a0)), p1(0.5f * std::sin(a1), -0.5f, 0.5f * std::cos(a1));
    // AddTriangle gives each facet one flat normal, so the cone's side shows its facets, unlike
    // the cylinder's.
    AddTriangle(m, p0, p1, apex);
    AddTriangle(m, Vec3(0, -0.5f, 0), p1, p0);
  }
  return m;
}

MeshData MakePlane() {
  MeshData m;
  m.Closed = false;
  AddQuad(m, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f});
  return m;
}

// The height runs out at +z, so there is no front face: the slope meets the bottom in an edge, and
// five faces close the shape with 8 triangles.
MeshData MakeWedge() {
  MeshData m;
  const float h = 0.5f;
  AddQuad(m, {-h, -h, h}, {h, -h, h}, {h, h, -h}, {-h, h, -h});      // slope
  AddQuad(m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h});    // back
  AddQuad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});    // bottom
  AddTriangle(m, {h, -h, -h}, {h, h, -h}, {h, -h, h});               // +x side
  AddTriangle(m, {-h, -h, h}, {-h, h, -h}, {-h, -h, -h});            // -x side
  return m;
}

MeshData MakeArch(int n) {
  MeshData m;
  std::vector<Vec3> left, right;
  // The half circle runs from +z over the top to -z and needs n + 1 points for n strips. Its base
  // lies at y = 0, so the arch is not centred in height.
  for (int i = 0; i <= n; ++i) {
    const float a = engine::kPi * i / n;
    left.push_back({-0.5f, 0.5f * std::sin(a), 0.5f * std::cos(a)});
    right.push_back({0.5f, 0.5f * std::sin(a), 0.5f * std::cos(a)});
  }
  for (int i = 0; i < n; ++i) {
    // The points lie 0.5 from the axis, so doubling y and z gives a unit normal without a square
    // root.
    const Vec3 n0(0, left[i].y * 2, left[i].z * 2), n1(0, left[i + 1].y * 2, left[i + 1].z * 2);
    AddSmoothQuad(m, {left[i], n0}, {right[i], n0}, {right[i + 1], n1}, {left[i + 1], n1});
  }
  // The end walls are half discs: the fan's centre lies on the base line, so the open ring is
  // enough. With the bottom quad they close the shape.
  AddFan(m, {-0.5f, 0, 0}, left, {-1, 0, 0});
  AddFan(m, {0.5f, 0, 0}, right, {1, 0, 0});
  AddFlatQuad(m, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, -1, 0});
  return m;
}

MeshData MakeTorus(int n, int sides) {
  MeshData m;
  // Here `tube` is half the section's width: the section's centre runs at radius 0.43, and the
  // ring reaches from 0.36 to 0.5 when `sides` is even.
  const float tube = 0.07f, centre = 0.5f - tube;
  // The tube's section is a thin ellipse drawn as a polygon of `sides` corners, (radial, height).
  auto section = [&](int j) {
    const float b = 2 * engine::kPi * j / sides;
    return glm::vec2(tube * std::cos(b), 0.5f * std::sin(b));
  };
  // A corner's normal halves the angle of its two edges' normals: with so few corners the
  // ellipse's own normal would lean away from the faces actually drawn.
  auto edgeNormal = [&](int j) {
    // The section runs counter-clockwise, so outward is to the right of the edge: (d.y, -d.x).
    // Indices such as -1 or sides + 1 are fine, as sine and cosine repeat.
    const glm::vec2 d = section(j + 1) - section(j);
    return glm::normalize(glm::vec2(d.y, -d.x));
  };
  auto vertex = [&](int i, int j) {
    const float a = 2 * engine::kPi * i / n;
    const Vec3 radial(std::sin(a), 0, std::cos(a));
    // With 4 sides, corner 0 lies between edges leaning equally up and down, so their sum points
    // straight outwards.
    const glm::vec2 p = section(j), normal = glm::normalize(edgeNormal(j - 1) + edgeNormal(j));
    return Vertex{radial * (centre + p.x) + Vec3(0, p.y, 0), glm::normalize(radial * normal.x + Vec3(0, normal.y, 0))};
  };
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < sides; ++j) AddSmoothQuad(m, vertex(i, j), vertex(i + 1, j), vertex(i + 1, j + 1), vertex(i, j + 1));
  return m;
}

MeshData MakeRim(int spokes) {
  MeshData m;
  // The ring, spokes and hub have no faces on their underside, so the mesh is open and must not
  // count as closed.
  m.Closed = false;
  const float top = 0.5f, bottom = -0.5f, outer = 0.5f, inner = 0.4f, hub = 0.13f;
  const int n = 12;
  const Vec3 up(0, 1, 0);
  for (int i = 0; i < n; ++i) {
    const float a0 = 2 * engine::kPi * i / n, a1 = 2 * engine::kPi * (i + 1) / n;
    AddFlatQuad(m, Around(a0, inner, top), Around(a0, outer, top), Around(a1, outer, top), Around(a1, inner, top), up);
    const Vec3 r0 = Around(a0, 1, 0), r1 = Around(a1, 1, 0);
    // The outer wall takes the radial directions as normals; the inner wall below negates them to
    // face the axis, and AddSmoothQuad turns the winding to suit.
    AddSmoothQuad(m, {Around(a0, outer, bottom), r0}, {Around(a1, outer, bottom), r1}, {Around(a1, outer, top), r1},
                  {Around(a0, outer, top), r0});
    AddSmoothQuad(m, {Around(a0, inner, bottom), -r0}, {Around(a1, inner, bottom), -r1}, {Around(a1, inner, top), -r1},
                  {Around(a0, inner, top), -r0});
  }
  // Spokes: flat bars from the hub to the ring, their faces and both flanks.
  const float halfWidth = 0.05f, spokeTop = top - 0.1f;
  // Zero spokes skip this loop and leave just the ring and the hub.
  for (int s = 0; s < spokes; ++s) {
    const float a = 2 * engine::kPi * s / spokes;
    // Swapping x and z and negating one gives a unit vector square to the spoke: for the first,
    // `along` is +z and `across` is +x.
    const Vec3 along = Around(a, 1, 0), across(along.z, 0, -along.x);
    // The bar runs 0.02 past the ring's inner radius, so its open end is buried in the ring and
    // needs no face.
    const Vec3 i0 = along * hub, o0 = along * (inner + 0.02f);
    const Vec3 l = across * halfWidth, y0(0, bottom, 0), y1(0, spokeTop, 0);
    AddFlatQuad(m, i0 - l + y1, o0 - l + y1, o0 + l + y1, i0 + l + y1, up);
    AddFlatQuad(m, i0 + l + y0, o0 + l + y0, o0 + l + y1, i0 + l + y1, across);
    AddFlatQuad(m, i0 - l + y0, o0 - l + y0, o0 - l + y1, i0 - l + y1, -across);
  }
  // Hub: a raised cap over the spokes' roots.
  const int hubSides = 10;
  std::vector<Vec3> cap;
  // The loop includes hubSides so that the first point is repeated: AddFan needs it to complete
  // the disc, and the wall below reads cap[i + 1].
  for (int i = 0; i <= hubSides; ++i) cap.push_back(Around(2 * engine::kPi * i / hubSides, hub, top));
  AddFan(m, {0, top, 0}, cap, up);
  for (int i = 0; i < hubSides; ++i) {
    const Vec3 r0 = Around(2 * engine::kPi * i / hubSides, 1, 0), r1 = Around(2 * engine::kPi * (i + 1) / hubSides, 1, 0);
    // The cap lies at y = 0.5, so taking 1 off the height gives the wall's lower edge at -0.5.
    AddSmoothQuad(m, {cap[i] - Vec3(0, 1, 0), r0}, {cap[i + 1] - Vec3(0, 1, 0), r1}, {cap[i + 1], r1}, {cap[i], r0});
  }
  return m;
}

// A zero name means that Upload never ran, so an unused mesh makes no GL calls here. Otherwise the
// context must still be current.
GpuMesh::~GpuMesh() {
  if (_instanceVbo) glDeleteBuffers(1, &_instanceVbo);
  if (_ibo) glDeleteBuffers(1, &_ibo);
  if (_vbo) glDeleteBuffers(1, &_vbo);
  if (_vao) glDeleteVertexArrays(1, &_vao);
}

// Expects an object that holds no buffers yet, since the new names replace the members. The data
// is copied, so the MeshData may be dropped afterwards.
void GpuMesh::Upload(const MeshData& d) {
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vbo);
  glGenBuffers(1, &_ibo);
  // The vertex array must be bound first: it records the index buffer and the attribute settings
  // made below, which is why drawing needs to bind nothing else for them.
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  glBufferData(GL_ARRAY_BUFFER, d.Vertices.size() * sizeof(Vertex), d.Vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, d.Indices.size() * sizeof(unsigned), d.Indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(sizeof(Vec3)));
  glGenBuffers(1, &_instanceVbo);
  // Each attribute pointer remembers the buffer bound when it is set, so this switch makes
  // everything from here on read per-instance data. The buffer has no contents until DrawInstanced
  // fills it.
  glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
  const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
  // A matrix input takes four locations, one per column of 16 bytes: column 2 goes to location 4
  // at byte 32 of Model. The divisor of 1 moves on once per instance instead of once per vertex.
  for (int i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(2 + i);
    glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(InstanceData, Model) + i * 16));
    glVertexAttribDivisor(2 + i, 1);
  }
  glEnableVertexAttribArray(9);
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(InstanceData, Color)));
  glVertexAttribDivisor(9, 1);
  glEnableVertexAttribArray(10);
  glVertexAttribPointer(10, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(InstanceData, Emissive)));
  glVertexAttribDivisor(10, 1);
  glEnableVertexAttribArray(11);
  glVertexAttribPointer(11, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(InstanceData, Taper)));
  glVertexAttribDivisor(11, 1);
  glEnableVertexAttribArray(12);
  glVertexAttribPointer(12, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(InstanceData, Material)));
  glVertexAttribDivisor(12, 1);
  // Unbinding keeps a later index buffer binding from being recorded in this mesh.
  glBindVertexArray(0);
  _count = static_cast<int>(d.Indices.size());
  _closed = d.Closed;
}

// `instances` must point to `count` InstanceData laid end to end. An empty batch returns before
// any GL call.
void GpuMesh::DrawInstanced(const void* instances, int count) {
  if (count <= 0) return;
  glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
  // The whole store is replaced on each call, which lets the driver avoid waiting for earlier
  // draws. The buffer keeps its name, so the pointers set in Upload stay valid, and the caller's
  // array is free again on return.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(InstanceData)), instances, GL_STREAM_DRAW);
  glBindVertexArray(_vao);
  glDrawElementsInstanced(GL_TRIANGLES, _count, GL_UNSIGNED_INT, nullptr, count);
}

void GpuMesh::Draw() const {
  glBindVertexArray(_vao);
  // With an index buffer bound, the null pointer means an offset of zero into it.
  glDrawElements(GL_TRIANGLES, _count, GL_UNSIGNED_INT, nullptr);
}

}  // namespace render

namespace render {
// Each face is drawn in by the bevel and keeps its own normal; the strips between two faces and
// the corner triangles take their normals from the faces they join, so the light rolls round the
// edges as it would on a rounded panel, for 44 triangles.
MeshData MakeRoundedBox(float bevel) {
  MeshData m;
  // The bevel should lie between 0 and 0.5: at 0 the strips have no width, at 0.5 the faces shrink
  // to points.
  const float h = 0.5f, in = 0.5f - bevel;
  // The vertex of face (axis, sign) nearest the corner (sx, sy, sz).
  auto vertex = [&](int axis, int sign, const Vec3& corner) {
    // All three coordinates are drawn in, then the face's own is set back to the surface. With
    // bevel 0.1, face +x and corner (1, 1, 1) give (0.5, 0.4, 0.4) with normal +x.
    Vec3 p = corner * in;
    p[axis] = sign * h;
    Vec3 n(0);
    n[axis] = static_cast<float>(sign);
    return Vertex{p, n};
  };
  // Triangles wound to face away from the centre (the box is convex around it).
  auto triangle = [&](const Vertex& a, const Vertex& b, const Vertex& c) {
    const unsigned base = static_cast<unsigned>(m.Vertices.size());
    // The sum of the corners points from the centre towards the triangle, so a negative product
    // means that b and c must change places.
    const bool outward = glm::dot(glm::cross(b.Position - a.Position, c.Position - a.Position), a.Position + b.Position + c.Position) > 0;
    m.Vertices.insert(m.Vertices.end(), {a, outward ? b : c, outward ? c : b});
    for (unsigned k : {0u, 1u, 2u}) m.Indices.push_back(base + k);
  };
  auto quad = [&](const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    triangle(a, b, c);
    triangle(a, c, d);
  };
  for (int axis = 0; axis < 3; ++axis) {
    // The axes follow in a cycle, so going only from `axis` to u meets the pairs 0-1, 1-2 and 2-0
    // once each. Two signs and two values of su make that 12 edges; adding strips towards v would
    // double them.
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    auto corner = [&](int sign, float su, float sv) {
      Vec3 c(0);
      c[axis] = static_cast<float>(sign);
      c[u] = su;
      c[v] = sv;
      return c;
    };
    for (int sign : {-1, 1}) {
      // The face.
      quad(vertex(axis, sign, corner(sign, -1, -1)), vertex(axis, sign, corner(sign, 1, -1)),
           vertex(axis, sign, corner(sign, 1, 1)), vertex(axis, sign, corner(sign, -1, 1)));
      // The strips to the faces across u and across v (each edge once: from the lower axis).
      for (int su : {-1, 1}) {
        // Two vertices come from this face and two from the neighbour, listed round the strip
        // because quad splits it from a to c. Their normals are at right angles, and blending
        // between them makes the rounding.
        quad(vertex(axis, sign, corner(sign, su, -1)), vertex(axis, sign, corner(sign, su, 1)),
             vertex(u, su, corner(sign, su, 1)), vertex(u, su, corner(sign, su, -1)));
      }
    }
  }
  for (int sx : {-1, 1})
    for (int sy : {-1, 1})
      for (int sz : {-1, 1}) {
        const Vec3 c(static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(sz));
        // Each of the three faces meeting at the corner gives its nearest vertex with its own
        // normal, which fills the gap left between the strips.
        triangle(vertex(0, sx, c), vertex(1, sy, c), vertex(2, sz, c));
      }
  return m;
}
}  // namespace render
