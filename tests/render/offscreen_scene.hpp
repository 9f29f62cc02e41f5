#pragma once
#include "engine/engine.hpp"
#include "render/gl_window.hpp"
#include "render/scene_renderer.hpp"

/// An offscreen GL window with the scene renderer and an engine to stage shapes in, for tests that
/// draw a scene of their own and read the pixels back.
struct OffscreenScene {
  render::GlWindow window;
  render::SceneRenderer renderer;
  engine::Engine engine;

  /// Opens a `width`×`height` window and builds the renderer; false when either cannot start.
  bool Open(int width, int height) {
    render::WindowOptions o;
    o.Offscreen = true;
    o.Width = width;
    o.Height = height;
    return window.Open(o) && renderer.Init();
  }
};
