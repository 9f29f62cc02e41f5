#include "app/window_loop.hpp"

#include <SDL.h>

#include "app/game_app.hpp"
#include "app/ads_overlay.hpp"
#include "app/sdl_gamepad.hpp"
#include "app/sdl_input.hpp"
#include "game/data/display_pref.hpp"
#include "game/ui/display_hooks.hpp"
#include "sdk/app_lifecycle.hpp"
#include "sdk/services.hpp"
#include "render/render_system.hpp"

namespace app {
namespace {
// The desktop's "back to the foreground": the window regains focus or is restored.
void NotifyLifecycle(Uint8 windowEvent) {
  sdk::AppLifecycle& life = sdk::Services::GetLifecycle();
  switch (windowEvent) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: life.OnApplicationFocus(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: life.OnApplicationFocus(false); break;
    case SDL_WINDOWEVENT_MINIMIZED: life.OnApplicationPause(true); break;
    case SDL_WINDOWEVENT_RESTORED: life.OnApplicationPause(false); break;
    default: break;
  }
}
}  // namespace

int RunWindowed(GameApp& game) {
  render::RenderSystem* renderer = render::RenderSystem::Current();
  // The window as the player left it, and the settings screen's way to change it.
  render::GlWindow& window = renderer->Window();
  window.SetFullscreen(DisplayPref::IsFullscreen());
  window.SetVSync(DisplayPref::IsVSyncOn());
  DisplayHooks::Get().SetFullscreen = [&window](bool on) { window.SetFullscreen(on); };
  DisplayHooks::Get().SetVSync = [&window](bool on) { window.SetVSync(on); };
  const double step = 1.0 / 60.0;
  double accumulator = 0;
  Uint64 last = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  bool running = true;
  SdlGamepads pads;
  pads.Init();
  while (running) {
    SDL_Event e;
    int w = 0, h = 0;
    SDL_GetWindowSize(renderer->Window().Sdl(), &w, &h);
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) running = false;
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
        window.ToggleFullscreen();
        DisplayPref::SetFullscreen(window.IsFullscreen());
      }
      if (e.type == SDL_WINDOWEVENT) NotifyLifecycle(e.window.event);
      engine::Input& input = game.Engine().input();
      if (pads.Feed(e, input)) continue;
      const std::size_t before = input.PendingPointers().size();
      FeedEvent(e, input, w, h);
      // Ads and the consent dialog cover the game: their buttons take the pointer first.
      if (sdk::LocalServices* services = game.Services(); services && input.PendingPointers().size() > before) {
        const engine::PointerEvent p = input.PendingPointers().back();
        if (TakeAdsPointer(p, *services, w, h)) input.PendingPointers().pop_back();
      }
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    accumulator += static_cast<double>(now - last) / freq;
    last = now;
    if (accumulator > 0.25) accumulator = 0.25;  // after a stall, catch up a little, not forever
    // Game logic runs at a fixed 60 Hz whatever the display does, so play matches headless runs.
    bool stepped = false;
    while (accumulator >= step) {
      game.Engine().Frame(step);
      accumulator -= step;
      stepped = true;
    }
    if (!stepped) SDL_Delay(1);
    else renderer->Window().Swap();
  }
  return 0;
}

}  // namespace app
