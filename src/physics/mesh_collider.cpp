/*
 * Builds a triangle-mesh shape from vertex and index lists, skipping unusable triangles and
 * falling back to a small box when none remain.
 */
#include "physics/mesh_collider.hpp"

#include "engine/log.hpp"
#include "physics/bullet_math.hpp"
#include "physics/shape_util.hpp"

#include <btBulletCollisionCommon.h>

namespace physics {

BuiltShape MeshCollider::CreateShape(const engine::Vec3& scale) const {
  BuiltShape out;
  auto mesh = std::make_unique<btTriangleMesh>();
  std::size_t bad = 0;
  // Stops before an incomplete last triple: of 8 indices, triples start at 0 and 3 and two are
  // left over.
  for (std::size_t i = 0; i + 2 < Indices.size(); i += 3) {
    const auto a = Indices[i], b = Indices[i + 1], c = Indices[i + 2];
    if (a >= Vertices.size() || b >= Vertices.size() || c >= Vertices.size()) {
      ++bad;
      continue;
    }
    mesh->addTriangle(ToBt(Vertices[a] * scale), ToBt(Vertices[b] * scale), ToBt(Vertices[c] * scale), false);
  }
  if (bad > 0 || Indices.size() % 3 != 0)
    engine::Log::Error("MeshCollider on \"" + Name() + "\": " + std::to_string(bad) +
                       " triangles with vertex indices out of range and " + std::to_string(Indices.size() % 3) +
                       " trailing indices were left out");
  if (mesh->getNumTriangles() == 0) {
    engine::Log::Error("MeshCollider on \"" + Name() + "\" has no valid triangle; using a 0.1 m box");
    out.Shape = MakeBox(engine::Vec3(0.05f));
    return out;
  }
  // The shape only points at the triangle data, so the mesh is handed out along with it and must
  // live as long as the shape.
  out.Shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
  out.Mesh = std::move(mesh);
  return out;
}

}  // namespace physics
