#pragma once
#include <functional>
#include <memory>
#include <string>

struct ImDrawList;
struct ImFont;

namespace render {

class GlWindow;
class UiDrawData;

/// Draws the 2D interface over the scene with ImGui's draw lists and a real TTF font.
class UiRenderer {
public:
  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  /// Creates the ImGui context, its GL drawing and the font atlas.
  bool Init(GlWindow& window);
  /// Starts a frame of `width`×`height` pixels; returns the list to draw into.
  ImDrawList* Begin(int width, int height);
  /// Submits what was drawn since Begin.
  void End();
  /// The UI font; pixel sizes are passed per text.
  ImFont* Font() const { return _font; }
  /// Path of the TTF font found on this system ("" when the built-in font is used).
  const std::string& FontPath() const { return _fontPath; }

private:
  bool _ready = false;
  std::unique_ptr<UiDrawData> _draw;
  ImFont* _font = nullptr;
  std::string _fontPath;
};

}  // namespace render
