/*
 * Puts a whole frame together: the scene first, then the interface and the overlays through one
 * draw list on top of it. An engine's render phase calls this through a hook. The renderer last
 * initialised is kept in a global, so that automation steps, which are handed no renderer, can
 * find it.
 */
#include "render/render_system.hpp"

#include <epoxy/gl.h>

#include "engine/automation.hpp"
#include "engine/engine.hpp"
#include "render/render_quality.hpp"
#include "render/screenshot.hpp"
#include "render/ui_tree_renderer.hpp"

namespace render {
namespace {
RenderSystem* g_current = nullptr;
}

RenderSystem* RenderSystem::Current() { return g_current; }

bool RenderSystem::Init() {
  g_current = this;
  if (!_scene.Init() || !_ui.Init(_window)) return false;
  // Comes after the interface's Init has succeeded, since the font handed on here is the
  // interface's own.
  InstallTextMeasure(_ui.Font());
  return true;
}

void RenderSystem::Install(engine::Engine& engine) {
  // The hook keeps a bare `this`, so the renderer must outlive the hook; the engine is looked up
  // anew at each call.
  engine.AddHook(engine::FramePhase::Render, [this] { Draw(engine::Engine::Get()); });
}

void RenderSystem::Draw(engine::Engine& engine) {
  engine.input().ScreenSize = {static_cast<float>(_window.Width()), static_cast<float>(_window.Height())};
  _scene.RenderFrame(engine, _window.Width(), _window.Height());
  // Hands the scene to a software rasteriser's threads now, so they draw it while this thread
  // builds the UI, instead of both waiting for the frame's end.
  glFlush();
  ImDrawList* list = _ui.Begin(_window.Width(), _window.Height());
  DrawUiTree(list, _ui.Font(), _scene, _window.Height(), static_cast<float>(engine.time().UnscaledDeltaTime()));
  // Called in the order they were added, so a later overlay covers an earlier one.
  for (auto& overlay : _overlays) overlay(list, _ui.Font(), _window.Width(), _window.Height());
  _ui.End();
}

void RegisterRenderAutomation() {
  // The graphics quality the running game draws at ("LOW" or "HIGH").
  engine::Automation::RegisterPath("render", [](std::string_view rest) -> std::optional<engine::Json> {
    if (rest != "quality") return std::nullopt;
    return engine::Json(RenderQuality::Get().Level == Quality::High ? "HIGH" : "LOW");
  });
  engine::Automation::RegisterStep(
      "screenshot",
      [](const engine::Json& a) {
        return a.is_string() && !a.get<std::string>().empty() ? "" : "screenshot takes a PNG file name";
      },
      [](const engine::Json& a, engine::ScenarioContext& ctx) {
        RenderSystem* r = RenderSystem::Current();
        if (!r) return engine::StepOutcome::Failure("screenshot: no renderer (run with --render offscreen)");
        ctx.Frame();
        // One reading of the size serves both the pixels read back and the picture written, so the
        // two agree.
        const int w = r->Window().Width(), h = r->Window().Height();
        if (!SavePng(a.get<std::string>(), w, h, ReadFramebuffer(w, h)))
          return engine::StepOutcome::Failure("screenshot: " + a.get<std::string>() + " cannot be written");
        return engine::StepOutcome::Success();
      });
}

}  // namespace render
