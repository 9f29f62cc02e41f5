#pragma once
#include "engine/math.hpp"

/// The look every screen of the game shares: one palette, one type scale, one set of sizes.
/// Sizes are canvas units of the 1920x1080 reference canvas.
struct UiStyle {
  // Palette, RGBA 0..1.
  /// Deep navy behind full-screen panels.
  static constexpr engine::Vec4 Background{0.055f, 0.09f, 0.16f, 1.0f};
  /// Panels and cards.
  static constexpr engine::Vec4 Panel{0.11f, 0.165f, 0.27f, 1.0f};
  /// Raised parts of panels: headers, rows, slots.
  static constexpr engine::Vec4 PanelLight{0.17f, 0.24f, 0.37f, 1.0f};
  /// Bars along the screen edges.
  static constexpr engine::Vec4 Bar{0.06f, 0.1f, 0.18f, 0.92f};
  /// The dimmer behind popups.
  static constexpr engine::Vec4 Dimmer{0.0f, 0.0f, 0.0f, 0.68f};
  /// Go, confirm, play.
  static constexpr engine::Vec4 Green{0.2f, 0.76f, 0.38f, 1.0f};
  /// Neutral actions and information.
  static constexpr engine::Vec4 Blue{0.2f, 0.52f, 0.98f, 1.0f};
  /// Cancel, exit, danger.
  static constexpr engine::Vec4 Red{0.9f, 0.29f, 0.3f, 1.0f};
  /// The current level, highlights.
  static constexpr engine::Vec4 Orange{1.0f, 0.6f, 0.1f, 1.0f};
  /// Gold amounts and prices.
  static constexpr engine::Vec4 Gold{1.0f, 0.79f, 0.23f, 1.0f};
  /// A star not earned.
  static constexpr engine::Vec4 StarOff{0.3f, 0.34f, 0.42f, 1.0f};
  /// Rewarded-video offers.
  static constexpr engine::Vec4 Purple{0.58f, 0.36f, 0.95f, 1.0f};
  /// Main text on dark surfaces.
  static constexpr engine::Vec4 TextLight{0.96f, 0.97f, 0.99f, 1.0f};
  /// Secondary text on dark surfaces.
  static constexpr engine::Vec4 TextMuted{0.62f, 0.69f, 0.8f, 1.0f};
  /// Text on light or gold surfaces.
  static constexpr engine::Vec4 TextDark{0.1f, 0.12f, 0.18f, 1.0f};

  // Type scale, canvas units of glyph height.
  static constexpr float Display = 120.0f;  ///< splash and loading titles
  static constexpr float Title = 64.0f;     ///< popup and screen titles
  static constexpr float Heading = 48.0f;   ///< big buttons, level numbers
  static constexpr float Body = 38.0f;      ///< messages, counters
  static constexpr float Label = 30.0f;     ///< button captions, tabs
  static constexpr float Small = 24.0f;     ///< hints, tags

  // Sizes.
  static constexpr float TopBarHeight = 120.0f;     ///< the menu's top bar
  static constexpr float BottomBarHeight = 200.0f;  ///< the menu's bottom bar
  static constexpr float EdgeMargin = 36.0f;        ///< space kept from the screen edges
  static constexpr float ButtonHeight = 110.0f;     ///< standard button
  static constexpr float IconButton = 96.0f;        ///< round icon button
};
