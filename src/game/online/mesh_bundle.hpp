#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <memory>

#include "engine/math.hpp"
#include "engine/mesh_geometry.hpp"

/// One node of a bundled mesh: a named object placed under its parent, drawing a shape and/or
/// carrying a light.
struct BundleNode {
  /// Index of the parent node in the mesh, -1 for a child of the object that imports the mesh.
  /// Parents come before their children.
  std::int32_t Parent = -1;
  std::string Name;
  bool Active = true;
  std::int32_t Layer = 0;
  engine::Vec3 Position{0.0f};
  engine::Quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Vec3 Scale{1.0f};

  struct Shape {
    bool Enabled = true;
    std::uint8_t Kind = 0;
    engine::Vec3 Size{1.0f}, Taper{0.0f}, Center{0.0f};
    engine::Vec4 Color{1.0f};
    float Emissive = 0;
    bool CastShadows = true;
    std::int32_t RenderLayer = 0;
    std::uint8_t Surface = 0;
    /// The triangles of a generated mesh (kind Mesh), with its coarse version when it has one.
    std::shared_ptr<const engine::MeshGeometry> Geometry;
  };
  struct Light {
    bool Enabled = true;
    std::uint8_t Type = 0;
    engine::Vec3 Color{1.0f};
    float Intensity = 1, Range = 25, SpotAngle = 60;
  };
  std::optional<Shape> ShapePart;
  std::optional<Light> LightPart;
};

/// A named mesh of the bundle: the tree of nodes an object takes as its look.
struct BundleMesh {
  std::string Name;
  std::vector<BundleNode> Nodes;
};

/// The "meshdata" file: a header (format tag, version, mesh count, size of what follows), then the
/// meshes. Little-endian throughout. Every count and size is checked against the limits and the
/// bytes present before anything is read, so a damaged file is refused with its reason.
namespace MeshBundleFormat {
/// The first four bytes of a bundle.
constexpr char Tag[4] = {'P', 'K', 'M', 'B'};
/// The version this game writes and reads.
constexpr std::uint32_t Version = 2;
/// Bytes of the header.
constexpr std::size_t HeaderBytes = 16;
/// The largest bundle accepted, bytes.
constexpr std::size_t MaxBytes = 32u << 20;
/// Most meshes in one bundle, and most nodes in one mesh.
constexpr std::uint32_t MaxMeshes = 1024, MaxNodes = 8192;
/// Longest mesh or node name, bytes.
constexpr std::size_t MaxName = 128;
/// Most vertices and most triangle corners of one generated mesh.
constexpr std::uint32_t MaxVertices = 1u << 18, MaxIndices = 3u << 19;

/// Why a bundle of `bytes` bytes is refused for its size alone ("" when it is not too big).
std::string TooBig(std::uint64_t bytes);

/// The bundle's bytes for `meshes`.
std::string Write(const std::vector<BundleMesh>& meshes);

/// What Read made of a bundle's bytes: the meshes, or why the bundle is refused.
struct ReadResult {
  std::vector<BundleMesh> Meshes;
  /// Empty when the bundle was read; else one line naming what is wrong.
  std::string Error;
  bool Ok() const { return Error.empty(); }
};
/// Reads a bundle; anything short, long, of another format or version, or out of bounds is refused.
ReadResult Read(std::string_view bytes);
}  // namespace MeshBundleFormat
