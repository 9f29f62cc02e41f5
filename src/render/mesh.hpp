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
};

MeshData MakeBox();                      ///< 1×1×1 centred cube
MeshData MakeCylinder(int segments);     ///< diameter 1, height 1 along y, centred
MeshData MakeSphere(int rings, int segments);  ///< diameter 1
MeshData MakeCone(int segments);         ///< base diameter 1 at y=-0.5, apex at y=+0.5
MeshData MakePlane();                    ///< 1×1 in x-z facing +y
MeshData MakeWedge();                    ///< ramp: full height at -z, zero at +z, 1×1×1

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

private:
  unsigned _vao = 0, _vbo = 0, _ibo = 0, _instanceVbo = 0;
  int _count = 0;
};

/// Per-instance attributes of the instanced lit and depth shaders.
struct InstanceData {
  float Model[16];
  float Normal[9];
  float Color[4];
  float Emissive;
};

}  // namespace render
