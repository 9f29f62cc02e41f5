#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "engine/shape_renderer.hpp"
#include "render/mesh.hpp"
#include "render/particle_system.hpp"
#include "render/render_quality.hpp"
#include "render/shader.hpp"

namespace engine {
struct MeshGeometry;
class Camera;
class Light;
class Engine;
class LineRenderer;
}  // namespace engine

namespace render {

/// A colour texture a camera draws into (mirrors); the UI shows it by name.
struct RenderTarget {
  unsigned Fbo = 0, Color = 0, Depth = 0;
  int Width = 0, Height = 0;
};

/// Draws the scene's shapes from its cameras: sun with shadow map, ambient, spot lamps, fog.
class SceneRenderer {
public:
  SceneRenderer() = default;
  ~SceneRenderer();
  /// Builds shaders and meshes; false when the GL context cannot serve them.
  bool Init();
  /// Draws every camera: those with a target texture first, then the screen camera.
  void RenderFrame(engine::Engine& engine, int screenWidth, int screenHeight);
  /// The texture of a named target (0 when none has been drawn).
  unsigned TargetTexture(const std::string& name) const;
  /// The texture of the running game's picture `key` (engine::ImageStore), uploaded on first use
  /// and again when the picture changes; 0 when there is none.
  unsigned ImageTexture(const std::string& key) const;
  /// Shapes drawn in the last frame (for tests and the benchmark).
  int DrawnShapes() const { return _drawn; }
  /// Triangles of the shapes drawn in the last frame, shadow map and mirrors included.
  int DrawnTriangles() const { return _triangles; }
  /// Texels across the sun's shadow map as last drawn (follows the graphics quality; 0 without
  /// sun shadows).
  int ShadowMapSize() const { return _shadowSize; }
  /// The scene's particles, simulated once a frame and drawn by every camera.
  ParticleSystem& Particles() { return _particles; }

  /// Generated meshes (engine::MeshGeometry) uploaded and still in use (for tests).
  int UploadedGeometries() const { return static_cast<int>(_geometries.size()); }

private:
  // A generated mesh as uploaded, full and coarse; forgotten once its geometry is gone.
  struct UploadedGeometry {
    std::weak_ptr<const engine::MeshGeometry> Source;
    std::unique_ptr<GpuMesh> Full, Coarse;
  };
  struct Item {
    int Kind;
    UploadedGeometry* Geometry = nullptr;  // shapes of kind Mesh
    unsigned LayerBit;
    bool CastShadows;
    bool Blended;
    bool Mirrored;  // a negative scale: the mesh's winding is turned inside out
    engine::Vec3 Position;
    engine::Vec3 Scale;  // the unit shape's size in the world along its own axes
    float Radius;
    InstanceData Data;
  };
  // One pass over the shapes: what it sees and how finely.
  struct View {
    View(const engine::Mat4& viewProj, const engine::Vec3& eye);
    engine::Mat4 ViewProj;
    engine::Vec3 Eye;
    engine::Vec4 Planes[6];   // the frustum's, facing inwards
    unsigned Mask = 0xffffffffu;
    bool Shadow = false;      // the sun's depth pass: casters only, no sorting
    float PixelsPerMetre = 0; // at one metre (perspective) or anywhere (orthographic)
    // Shapes narrower than this are left out: a speck or nothing, for which a software rasteriser
    // would still transform every vertex.
    float MinPixels = 1;
    bool Orthographic = false;
    // Generated meshes narrower than this many pixels draw coarse.
    float FineMeshPixels = 48;
    // Camera passes: the programs of the shapes up to kLargeShape and of the larger ones (the
    // shadow pass binds its own and leaves these unset).
    const Shader* Small = nullptr;
    const Shader* Large = nullptr;
    // Large boxes and planes draw cut into a grid with the small shapes' program (lit per vertex).
    bool GridLarge = false;
  };
  void CollectItems(engine::Engine& engine);
  /// The upload of `geometry`, made on first use.
  UploadedGeometry& Upload(const std::shared_ptr<const engine::MeshGeometry>& geometry);
  /// The mesh an item draws with at `detail`.
  GpuMesh& MeshOf(const Item& it, int detail) const;
  /// Adds one shape to the frame's items (its unit shape's world matrix and its look) and returns it.
  Item& AddShapeItem(int kind, const engine::Mat4& model, const engine::Vec4& color, float emissive,
                    const engine::Vec3& taper, bool castShadows, int layer, engine::ShapeRenderer::Material surface);
  void AddLineItems(const engine::LineRenderer& line);
  /// How many pixels across the shape covers at `distance` from the eye; 0 when the eye is inside it.
  static float PixelsAcross(const Item& it, const View& v, float distance);
  static bool InFrustum(const Item& it, const View& v);
  void DrawOpaque(const View& v);
  void DrawBlended(const View& v);
  void DrawCamera(const engine::Camera& cam, int w, int h);
  /// Draws a camera into its target texture, at the size it asks for or the quality's mirror size.
  void DrawTarget(const engine::Camera& cam, const QualityProfile& quality);
  void DrawShadowMap(const engine::Vec3& focus);
  RenderTarget& Target(const std::string& name, int w, int h);
  /// Where the lit program works out its light.
  enum class Lighting {
    PerPixel,     // all of it per pixel (the ground, where the lamps' pools show)
    VertexLamps,  // the lamps per vertex, the sun, shadow, materials and fog per pixel
    PerVertex,    // all of it per vertex: small shapes with neither sun shadows nor materials
  };
  /// The lit program with or without sun shadows and with `spots` lamps (0..kMaxLamps), lit as
  /// `lighting` says, with or without the materials, built the first time it is asked for.
  Shader* Lit(bool shadows, int spots, Lighting lighting, bool materials = false);
  /// (Re)allocates the sun's shadow map at `size` texels across.
  bool AllocateShadowMap(int size);
  /// The mesh a shape of `kind` draws with at `detail` (prisms round at high quality).
  GpuMesh& MeshOf(int kind, int detail) const;
  engine::Vec3 Sky() const;
  void SetLighting(const Shader& program, const engine::Vec3& eye, const engine::Mat4& viewProj,
                   const std::vector<const engine::Light*>& spots) const;

  static constexpr std::size_t kMaxLamps = 8;  // lamps a camera lights its shapes with, the nearest
  // [((materials × 3 + lighting) × (kMaxLamps + 1) + lamps) × 2 + shadows]
  static constexpr std::size_t kLitVariants = 2 * 3 * (kMaxLamps + 1) * 2;
  Shader _lit[kLitVariants], _depth;
  bool _litTried[kLitVariants] = {};
  const QualityProfile* _quality = &ProfileOf(Quality::Low);  // what this frame's quality draws
  int _shadowSize = 0;
  bool _shadowMapReady = false;  // the map's framebuffer was made complete at its size
  std::unique_ptr<GpuMesh> _roundedPrism;
  unsigned _grainTex = 0;        // the materials' noise picture (MakeSurfaceGrain)
  bool _shadows = true;  // the sun shines this frame, so its shadow map is drawn and read
  static constexpr int kKinds = 11;  // ShapeRenderer::Kind's primitives (all but Mesh)
  std::array<std::unique_ptr<GpuMesh>, 2> _meshes[kKinds];  // full and coarse (or none) per kind
  // Opaque shapes of one pass, (distance, instance) per [large][kind][coarse][culled] (see BucketOf).
  std::vector<std::pair<float, const InstanceData*>> _buckets[2 * kKinds * 2 * 2];
  struct Bucket {
    bool Large;
    int Kind, Detail;
    bool Cull;
  };
  static int BucketOf(const Bucket& k) {
    return ((static_cast<int>(k.Large) * kKinds + k.Kind) * 2 + k.Detail) * 2 + static_cast<int>(k.Cull);
  }
  static Bucket BucketAt(int index) {
    return {index >= kKinds * 4, (index >> 2) % kKinds, (index >> 1) & 1, (index & 1) != 0};
  }
  // Opaque shapes of one pass drawn with a mesh of their own (generated meshes, grids): one
  // instanced call per mesh and culling; the first `Used` are this pass's.
  struct MeshBucket {
    GpuMesh* Mesh;
    bool Cull;
    std::vector<std::pair<float, const InstanceData*>> Shapes;
  };
  struct MeshBuckets {
    std::vector<MeshBucket> List;
    std::size_t Used = 0;
    void Clear();
    /// The bucket of `mesh` drawn with or without culling, added when new.
    MeshBucket& Of(GpuMesh& mesh, bool cull);
  };
  MeshBuckets _meshBuckets;  // generated meshes
  MeshBuckets _gridBuckets;  // large boxes and planes cut into grids
  /// The unit box or plane of `kind` cut into a grid fine enough for a shape of `size` metres.
  GpuMesh& GridOf(int kind, const engine::Vec3& size);
  std::map<std::array<int, 3>, std::unique_ptr<GpuMesh>> _grids;
  std::map<const engine::MeshGeometry*, UploadedGeometry> _geometries;
  std::map<std::string, RenderTarget> _targets;
  struct Uploaded {
    unsigned Texture = 0;
    const void* Image = nullptr;  // the picture uploaded, to notice a replaced one
  };
  mutable std::map<std::string, Uploaded> _images;
  unsigned _shadowFbo = 0, _shadowTex = 0;
  engine::Mat4 _lightViewProj{1.0f};
  engine::Vec3 _sunDir{0, -1, 0};
  engine::Vec3 _sunColor{0};
  int _drawn = 0, _triangles = 0;
  unsigned _frame = 0;
  ParticleSystem _particles;
  std::vector<Item> _items;
  std::vector<InstanceData> _batch;
  std::vector<std::pair<float, const Item*>> _blended;  // (distance, shape) of the blended pass
  std::vector<const engine::Light*> _lamps;  // lit spot and point lights of the frame
};

}  // namespace render
