#pragma once
#include <string>

struct SDL_Window;

namespace engine {
class Input;
}

namespace render {

/// How the game window opens.
struct WindowOptions {
  int Width = 1280;
  int Height = 720;
  std::string Title = "Parkora";
  /// SDL's offscreen video driver: real frames with no display.
  bool Offscreen = false;
  bool VSync = true;
};

/// The SDL window with its OpenGL 3.3 core context.
class GlWindow {
public:
  GlWindow() = default;
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  /// Opens the window; false (with one log line naming the reason) when SDL or GL fail.
  bool Open(const WindowOptions& options);
  void Close();
  bool IsOpen() const { return _window != nullptr; }
  /// Drawable size in pixels.
  int Width() const;
  int Height() const;
  void Swap();
  void ToggleFullscreen();
  /// Fills the desktop (true) or goes back to a window.
  void SetFullscreen(bool on);
  bool IsFullscreen() const;
  /// Waits for the display's refresh at each swap (true) or swaps at once.
  void SetVSync(bool on);
  SDL_Window* Sdl() const { return _window; }
  void* Context() const { return _context; }
  bool Offscreen() const { return _offscreen; }

private:
  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  bool _offscreen = false;
};

}  // namespace render
