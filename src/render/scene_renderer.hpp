#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "render/mesh.hpp"
#include "render/shader.hpp"

namespace engine {
class Camera;
class Light;
class Engine;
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
  /// Shapes drawn in the last frame (for tests and the benchmark).
  int DrawnShapes() const { return _drawn; }
  /// Whether target cameras (mirrors) take turns, each drawing every second frame.
  bool MirrorHalfRate = true;

private:
  struct Item {
    int Kind;
    unsigned LayerBit;
    bool CastShadows;
    bool Blended;
    engine::Vec3 Position;
    float Radius;
    InstanceData Data;
  };
  void CollectItems(engine::Engine& engine);
  void DrawItems(bool blendedPass, unsigned mask, const engine::Vec3& eye, bool shadowPass,
                 const engine::Mat4& viewProj);
  void DrawCamera(const engine::Camera& cam, int w, int h);
  void DrawShadowMap(const engine::Vec3& focus);
  RenderTarget& Target(const std::string& name, int w, int h);

  Shader _lit, _depth;
  std::map<int, std::unique_ptr<GpuMesh>> _meshes;
  std::map<std::string, RenderTarget> _targets;
  unsigned _shadowFbo = 0, _shadowTex = 0;
  engine::Mat4 _lightViewProj{1.0f};
  engine::Vec3 _sunDir{0, -1, 0};
  engine::Vec3 _sunColor{0};
  int _drawn = 0;
  unsigned _frame = 0;
  std::vector<Item> _items;
  std::vector<InstanceData> _batch;
  std::vector<const engine::Light*> _lamps;  // lit spot and point lights of the frame
  std::vector<std::pair<float, const InstanceData*>> _order;
};

}  // namespace render
