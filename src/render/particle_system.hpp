#pragma once
#include <unordered_map>
#include <vector>

#include "engine/math.hpp"
#include "render/particle_pool.hpp"
#include "render/shader.hpp"

namespace engine {
class Engine;
namespace ui {
class ParticleGraphic;
}
}  // namespace engine

namespace render {

/// The scene's particles: it takes what the engine's emitters ask for, moves them on each frame
/// and draws them as camera-facing billboards in one instanced draw. Glowing and covering
/// particles share that draw through premultiplied blending.
class ParticleSystem {
public:
  /// Particles alive at once at most; more asked for are dropped.
  static constexpr int kCapacity = 16384;
  ParticleSystem() : _pool(kCapacity) { _sprites.reserve(kCapacity); }
  ~ParticleSystem();
  ParticleSystem(const ParticleSystem&) = delete;
  ParticleSystem& operator=(const ParticleSystem&) = delete;
  /// Builds the program and buffers; false when the GL context cannot serve them.
  bool Init();
  /// Makes what every enabled emitter of `engine` is due and moves everything on by `seconds`,
  /// once per engine frame (a second drawing of the same frame moves nothing). A new engine
  /// starts with no particles.
  void Simulate(engine::Engine& engine, float seconds);
  /// Draws the particles for a camera with `viewProj`, whose screen right and up are given in
  /// world space. Depth is tested, not written.
  void Draw(const engine::Mat4& viewProj, const engine::Vec3& right, const engine::Vec3& up);
  ParticlePool& Pool() { return _pool; }
  /// Particles an interface graphic holds at once at most.
  static constexpr int kCanvasCapacity = 512;
  /// The particles of an interface graphic, in its node's units: the first call of an engine
  /// frame makes what it is due at `origin` and moves them on by `seconds`. A graphic not drawn
  /// for a frame loses its particles.
  const ParticlePool& CanvasParticles(engine::ui::ParticleGraphic& graphic, const engine::Vec3& origin, float seconds);
  /// Billboards in the last draw (for tests and the benchmark).
  int Drawn() const { return _drawn; }

private:
  ParticlePool _pool;
  std::vector<ParticleSprite> _sprites;
  const engine::Engine* _engine = nullptr;
  long long _frame = -1;  // the engine frame last simulated
  struct CanvasPool {
    ParticlePool Pool{kCanvasCapacity};
    long long Frame = -1;  // the engine frame it was last moved on
  };
  std::unordered_map<const engine::ui::ParticleGraphic*, CanvasPool> _canvas;
  Shader _program;
  unsigned _vao = 0, _corners = 0, _instances = 0;
  int _drawn = 0;
};

}  // namespace render
