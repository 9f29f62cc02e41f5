#include "game/vehicle/mesh_loft.hpp"

#include <algorithm>
#include <cstddef>

using engine::MeshGeometry;
using engine::Vec3;

namespace {
// Six times the volume the triangles from `first` on enclose: positive when they face outwards.
float SignedVolume(const MeshGeometry& m, std::size_t first) {
  float v = 0;
  for (std::size_t i = first; i + 2 < m.Indices.size(); i += 3) {
    const Vec3 &a = m.Positions[m.Indices[i]], &b = m.Positions[m.Indices[i + 1]], &c = m.Positions[m.Indices[i + 2]];
    v += glm::dot(a, glm::cross(b, c));
  }
  return v;
}

void AddCap(MeshGeometry& m, const LoftRing& ring) {
  Vec3 centre(0.0f);
  for (const Vec3& p : ring) centre += p;
  centre /= static_cast<float>(ring.size());
  const auto base = static_cast<unsigned>(m.Positions.size());
  m.Positions.push_back(centre);
  m.Positions.insert(m.Positions.end(), ring.begin(), ring.end());
  const auto n = static_cast<unsigned>(ring.size());
  for (unsigned i = 0; i < n; ++i) {
    m.Indices.push_back(base);
    m.Indices.push_back(base + 1 + i);
    m.Indices.push_back(base + 1 + (i + 1) % n);
  }
}
}  // namespace

void AddLoft(MeshGeometry& m, const std::vector<LoftRing>& rings) {
  if (rings.size() < 2 || rings[0].size() < 3) return;
  const std::size_t firstIndex = m.Indices.size(), firstVertex = m.Positions.size();
  const auto n = static_cast<unsigned>(rings[0].size());
  const auto base = static_cast<unsigned>(m.Positions.size());
  for (const LoftRing& ring : rings) m.Positions.insert(m.Positions.end(), ring.begin(), ring.end());
  for (unsigned s = 0; s + 1 < rings.size(); ++s)
    for (unsigned i = 0; i < n; ++i) {
      const unsigned a = base + s * n + i, b = base + s * n + (i + 1) % n, c = a + n, d = b + n;
      for (unsigned k : {a, b, d, a, d, c}) m.Indices.push_back(k);
    }
  // The caps wind as the sides' ends do: the first against the ring's order, the last along it.
  LoftRing first(rings.front().rbegin(), rings.front().rend());
  AddCap(m, first);
  AddCap(m, rings.back());
  // Which way round the rings go decides which side the faces point to: turn them all outwards.
  if (SignedVolume(m, firstIndex) < 0)
    for (std::size_t i = firstIndex; i + 2 < m.Indices.size(); i += 3) std::swap(m.Indices[i + 1], m.Indices[i + 2]);
  // Normals: the sides' smooth (area-weighted over the faces around each point), the caps' flat.
  m.Normals.resize(m.Positions.size(), Vec3(0.0f));
  for (std::size_t i = firstIndex; i + 2 < m.Indices.size(); i += 3) {
    const unsigned a = m.Indices[i], b = m.Indices[i + 1], c = m.Indices[i + 2];
    const Vec3 face = glm::cross(m.Positions[b] - m.Positions[a], m.Positions[c] - m.Positions[a]);
    for (unsigned k : {a, b, c}) m.Normals[k] += face;
  }
  for (std::size_t k = firstVertex; k < m.Normals.size(); ++k) {
    const float length = glm::length(m.Normals[k]);
    m.Normals[k] = length > 1e-12f ? m.Normals[k] / length : Vec3(0, 1, 0);
  }
}

void FitBounds(MeshGeometry& m) {
  if (m.Positions.empty()) return;
  Vec3 lo = m.Positions[0], hi = m.Positions[0];
  for (const Vec3& p : m.Positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  m.Centre = (lo + hi) * 0.5f;
  m.Radius = 0;
  for (const Vec3& p : m.Positions) m.Radius = std::max(m.Radius, glm::length(p - m.Centre));
}
