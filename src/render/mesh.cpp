#include "render/mesh.hpp"

#include <epoxy/gl.h>

#include <cmath>
#include <cstddef>

namespace render {
using engine::Vec3;

namespace {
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

MeshData MakeCylinder(int n) {
  MeshData m;
  const float r = 0.5f, h = 0.5f;
  for (int i = 0; i < n; ++i) {
    const float a0 = 2 * engine::kPi * i / n, a1 = 2 * engine::kPi * (i + 1) / n;
    const Vec3 p0(r * std::sin(a0), 0, r * std::cos(a0)), p1(r * std::sin(a1), 0, r * std::cos(a1));
    const unsigned base = static_cast<unsigned>(m.Vertices.size());
    const Vec3 n0 = glm::normalize(p0), n1 = glm::normalize(p1);
    m.Vertices.push_back({p0 + Vec3(0, -h, 0), n0});
    m.Vertices.push_back({p1 + Vec3(0, -h, 0), n1});
    m.Vertices.push_back({p1 + Vec3(0, h, 0), n1});
    m.Vertices.push_back({p0 + Vec3(0, h, 0), n0});
    for (unsigned k : {0u, 1u, 2u, 0u, 2u, 3u}) m.Indices.push_back(base + k);
    AddTriangle(m, Vec3(0, h, 0), p0 + Vec3(0, h, 0), p1 + Vec3(0, h, 0));
    AddTriangle(m, Vec3(0, -h, 0), p1 + Vec3(0, -h, 0), p0 + Vec3(0, -h, 0));
  }
  return m;
}

MeshData MakeSphere(int rings, int segs) {
  MeshData m;
  for (int y = 0; y <= rings; ++y)
    for (int x = 0; x <= segs; ++x) {
      const float v = static_cast<float>(y) / rings, u = static_cast<float>(x) / segs;
      const float th = v * engine::kPi, ph = u * 2 * engine::kPi;
      const Vec3 n(std::sin(th) * std::sin(ph), std::cos(th), std::sin(th) * std::cos(ph));
      m.Vertices.push_back({n * 0.5f, n});
    }
  for (int y = 0; y < rings; ++y)
    for (int x = 0; x < segs; ++x) {
      const unsigned a = y * (segs + 1) + x, b = a + segs + 1;
      for (unsigned k : {a, a + 1, b, a + 1, b + 1, b}) m.Indices.push_back(k);
    }
  return m;
}

MeshData MakeCone(int n) {
  MeshData m;
  const Vec3 apex(0, 0.5f, 0);
  for (int i = 0; i < n; ++i) {
    const float a0 = 2 * engine::kPi * i / n, a1 = 2 * engine::kPi * (i + 1) / n;
    const Vec3 p0(0.5f * std::sin(a0), -0.5f, 0.5f * std::cos(a0)), p1(0.5f * std::sin(a1), -0.5f, 0.5f * std::cos(a1));
    AddTriangle(m, p0, p1, apex);
    AddTriangle(m, Vec3(0, -0.5f, 0), p1, p0);
  }
  return m;
}

MeshData MakePlane() {
  MeshData m;
  AddQuad(m, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f});
  return m;
}

MeshData MakeWedge() {
  MeshData m;
  const float h = 0.5f;
  AddQuad(m, {-h, h, -h}, {h, h, -h}, {h, -h, h}, {-h, -h, h});      // slope
  AddQuad(m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h});    // back
  AddQuad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});    // bottom
  AddTriangle(m, {h, -h, -h}, {h, -h, h}, {h, h, -h});               // +x side
  AddTriangle(m, {-h, -h, h}, {-h, -h, -h}, {-h, h, -h});            // -x side
  return m;
}

GpuMesh::~GpuMesh() {
  if (_instanceVbo) glDeleteBuffers(1, &_instanceVbo);
  if (_ibo) glDeleteBuffers(1, &_ibo);
  if (_vbo) glDeleteBuffers(1, &_vbo);
  if (_vao) glDeleteVertexArrays(1, &_vao);
}

void GpuMesh::Upload(const MeshData& d) {
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vbo);
  glGenBuffers(1, &_ibo);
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
  glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
  const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
  for (int i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(2 + i);
    glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(InstanceData, Model) + i * 16));
    glVertexAttribDivisor(2 + i, 1);
  }
  for (int i = 0; i < 3; ++i) {
    glEnableVertexAttribArray(6 + i);
    glVertexAttribPointer(6 + i, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(InstanceData, Normal) + i * 12));
    glVertexAttribDivisor(6 + i, 1);
  }
  glEnableVertexAttribArray(9);
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(InstanceData, Color)));
  glVertexAttribDivisor(9, 1);
  glEnableVertexAttribArray(10);
  glVertexAttribPointer(10, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(InstanceData, Emissive)));
  glVertexAttribDivisor(10, 1);
  glBindVertexArray(0);
  _count = static_cast<int>(d.Indices.size());
}

void GpuMesh::DrawInstanced(const void* instances, int count) {
  if (count <= 0) return;
  glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(InstanceData)), instances, GL_STREAM_DRAW);
  glBindVertexArray(_vao);
  glDrawElementsInstanced(GL_TRIANGLES, _count, GL_UNSIGNED_INT, nullptr, count);
}

void GpuMesh::Draw() const {
  glBindVertexArray(_vao);
  glDrawElements(GL_TRIANGLES, _count, GL_UNSIGNED_INT, nullptr);
}

}  // namespace render
