#include "app/window_loop.hpp"

#include <SDL.h>

#include "app/game_app.hpp"
#include "app/sdl_input.hpp"
#include "render/render_system.hpp"

namespace app {

int RunWindowed(GameApp& game) {
  render::RenderSystem* renderer = render::RenderSystem::Current();
  const double step = 1.0 / 60.0;
  double accumulator = 0;
  Uint64 last = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  bool running = true;
  while (running) {
    SDL_Event e;
    int w = 0, h = 0;
    SDL_GetWindowSize(renderer->Window().Sdl(), &w, &h);
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) running = false;
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) renderer->Window().ToggleFullscreen();
      FeedEvent(e, game.Engine().input(), w, h);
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
