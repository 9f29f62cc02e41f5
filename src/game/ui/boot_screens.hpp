#pragma once

namespace engine {
class GameObject;
}

/// The looks of the splash and loading scenes, built under their root canvas.
class BootScreens {
public:
  /// The splash: title, tagline and a progress bar with its percentage. Returns the bar's fill
  /// ("ProgressBar/Fill"), which grows from the left when scaled horizontally.
  static engine::GameObject* BuildSplash(engine::GameObject* canvas);
  /// The loading screen: title, a spinner, a bar filling over the wait and a driving tip.
  static void BuildLoading(engine::GameObject* canvas);
  /// The tips the loading screen picks from.
  static const char* const* Tips(int& count);
};
