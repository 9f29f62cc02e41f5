#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "render/gl_window.hpp"
#include "render/scene_renderer.hpp"
#include "render/ui_renderer.hpp"

namespace engine {
class Engine;
}

namespace render {

/// The renderer of a running game: draws each frame of the engine into the window.
/// Lives as long as the window; each new engine installs its frame hook again.
class RenderSystem {
public:
  explicit RenderSystem(GlWindow& window) : _window(window) {}
  /// Builds the GL resources; false when the context cannot serve them.
  bool Init();
  /// Hooks drawing into the engine's render phase.
  void Install(engine::Engine& engine);
  /// Draws the current scene now.
  void Draw(engine::Engine& engine);
  GlWindow& Window() { return _window; }
  SceneRenderer& Scene() { return _scene; }
  static RenderSystem* Current();
  /// Something drawn over the interface each frame (ad cards, dialogs of outside services).
  using Overlay = std::function<void(ImDrawList*, ImFont*, int width, int height)>;
  void AddOverlay(Overlay overlay) { _overlays.push_back(std::move(overlay)); }

private:
  GlWindow& _window;
  SceneRenderer _scene;
  UiRenderer _ui;
  std::vector<Overlay> _overlays;
};

/// Registers the `screenshot` scenario step (writes the last drawn frame as PNG) and the `render.quality` path.
void RegisterRenderAutomation();

}  // namespace render
