#pragma once
#include <vector>

#include "engine/math.hpp"

namespace render {

/// Vertex of the lit meshes: position and normal.
struct Vertex {
  engine::Vec3 Position;
  engine::Vec3 Normal;
};

/// Triangle geometry on the CPU; unit-sized primitives are scaled by the model matrix.
struct MeshData {
  std::vector<Vertex> Vertices;
  std::vector<unsigned> Indices;
  /// Encloses its volume with outward-wound faces, so its back faces can be culled.
  bool Closed = true;
};

MeshData MakeBox();                      ///< 1×1×1 centred cube
MeshData MakeCylinder(int segments);     ///< diameter 1, height 1 along y, centred
MeshData MakeSphere(int rings, int segments);  ///< diameter 1
MeshData MakeCone(int segments);         ///< base diameter 1 at y=-0.5, apex at y=+0.5
MeshData MakePlane();                    ///< 1×1 in x-z facing +y
/// MakeBox and MakePlane for large flat shapes lit per vertex: the top cut into a grid of nx × nz
/// cells so the light follows it closely enough, the sides cut along their length only.
MeshData MakeGridBox(int nx, int nz);
MeshData MakeGridPlane(int nx, int nz);
MeshData MakeWedge();                    ///< ramp: full height at -z, zero at +z, 1×1×1
MeshData MakeArch(int segments);         ///< upper half of a cylinder along x: 1 long, 1 across, 0.5 tall
MeshData MakeTorus(int segments, int sides);  ///< ring around y: outer diameter 1, tube 0.07 wide, 1 tall
MeshData MakeRim(int spokes);            ///< wheel face around y, facing +y: ring, spokes, hub; diameter 1
/// 1×1×1 centred cube whose edges are cut back by `bevel` (a share of the side) and shaded round.
MeshData MakeRoundedBox(float bevel);

/// Geometry uploaded to the GPU.
class GpuMesh {
public:
  GpuMesh() = default;
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;
  void Upload(const MeshData& data);
  void Draw() const;
  /// Draws `count` instances whose attributes are in `Instances()` (see InstanceData).
  void DrawInstanced(const void* instances, int count);
  /// Whether the uploaded mesh was closed (see MeshData::Closed).
  bool Closed() const { return _closed; }
  /// Triangles of one instance.
  int Triangles() const { return _count / 3; }

private:
  unsigned _vao = 0, _vbo = 0, _ibo = 0, _instanceVbo = 0;
  int _count = 0;
  bool _closed = false;
};

/// Per-instance attributes of the instanced lit and depth shaders.
struct InstanceData {
  float Model[16];
  float Color[4];
  float Emissive;
  /// Top-face inset of a prism (front, back, side shares); zero for every other shape.
  float Taper[3];
  /// engine::ShapeRenderer::Material as a number (read only by the materials' shader variants).
  float Material;
};

}  // namespace render
