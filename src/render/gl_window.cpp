#include "render/gl_window.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <vector>

#include "engine/log.hpp"

namespace render {
namespace {
// A window icon drawn in code: a parking sign, white P on blue.
SDL_Surface* MakeIcon() {
  const int n = 32;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  auto* px = static_cast<Uint32*>(s->pixels);
  const Uint32 blue = SDL_MapRGBA(s->format, 30, 90, 200, 255);
  const Uint32 white = SDL_MapRGBA(s->format, 255, 255, 255, 255);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const bool stem = x >= 9 && x < 14 && y >= 6 && y < 27;
      const int dx = x - 15, dy = y - 12;
      const int r2 = dx * dx + dy * dy;
      const bool bowl = x >= 12 && r2 <= 64 && r2 >= 16 && y >= 4 && y <= 20;
      px[y * (s->pitch / 4) + x] = (stem || bowl) ? white : blue;
    }
  return s;
}
}  // namespace

GlWindow::~GlWindow() { Close(); }

bool GlWindow::Open(const WindowOptions& o) {
  _offscreen = o.Offscreen;
  if (o.Offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    engine::Log::Error(std::string("window: SDL video cannot start (") + SDL_GetError() + ")");
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
  if (o.Offscreen) flags = SDL_WINDOW_OPENGL;
  _window = SDL_CreateWindow(o.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.Width, o.Height, flags);
  if (!_window) {
    engine::Log::Error(std::string("window: cannot be created (") + SDL_GetError() + ")");
    return false;
  }
  _context = SDL_GL_CreateContext(_window);
  if (!_context) {
    engine::Log::Error(std::string("window: no OpenGL 3.3 core context (") + SDL_GetError() + ")");
    SDL_DestroyWindow(_window);
    _window = nullptr;
    return false;
  }
  SDL_GL_MakeCurrent(_window, _context);
  SDL_GL_SetSwapInterval(o.VSync && !o.Offscreen ? 1 : 0);
  if (SDL_Surface* icon = MakeIcon()) {
    SDL_SetWindowIcon(_window, icon);
    SDL_FreeSurface(icon);
  }
  SDL_SetWindowMinimumSize(_window, 640, 360);
  engine::Log::Info(std::string("window: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
                    reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

void GlWindow::Close() {
  if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
  if (_window) SDL_DestroyWindow(_window);
  _context = nullptr;
  _window = nullptr;
}

int GlWindow::Width() const {
  int w = 0, h = 0;
  if (_window) SDL_GL_GetDrawableSize(_window, &w, &h);
  return w;
}

int GlWindow::Height() const {
  int w = 0, h = 0;
  if (_window) SDL_GL_GetDrawableSize(_window, &w, &h);
  return h;
}

void GlWindow::Swap() {
  if (_window) SDL_GL_SwapWindow(_window);
}

void GlWindow::ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }

bool GlWindow::IsFullscreen() const { return _window && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP); }

void GlWindow::SetFullscreen(bool on) {
  if (!_window || _offscreen) return;
  SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void GlWindow::SetVSync(bool on) {
  if (!_window || _offscreen) return;
  SDL_GL_MakeCurrent(_window, _context);
  SDL_GL_SetSwapInterval(on ? 1 : 0);
}

}  // namespace render
