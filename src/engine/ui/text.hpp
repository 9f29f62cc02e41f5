#pragma once
#include <functional>
#include <string>

#include "engine/ui/graphic.hpp"

namespace engine::ui {

/// Where text sits in its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

/// A line or block of text (UTF-8) drawn in its node's rectangle.
class Text : public Graphic {
public:
  enum class FontStyle { Normal, Bold, Italic, BoldItalic };
  /// Measures text in canvas units (width, height) for a font size; the renderer installs the real one.
  using Measure = std::function<Vec2(const std::string& text, float fontSize, FontStyle style)>;

  std::string text;
  /// Font name for the renderer; empty is its default font.
  std::string font;
  /// Glyph height in canvas units.
  float fontSize = 36.0f;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  /// Line height as a multiple of the font size.
  float lineSpacing = 1.0f;
  /// Breaks lines at the rectangle's width when set; otherwise lines run past it.
  bool wrap = true;

  /// The size the text wants, from the installed measure (a rough estimate when none is installed).
  Vec2 PreferredSize() const;
  /// Installs the measure the layout uses (the renderer's font metrics).
  static void SetMeasure(Measure measure);
};

}  // namespace engine::ui
