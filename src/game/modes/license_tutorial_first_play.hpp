#pragma once
#include "game/modes/tutorial_first_play.hpp"

/// The first-play pages of the driving test: shown before License level 1 starts; the last page
/// starts the test.
class LicenseTutorialFirstPlay : public TutorialFirstPlay {
public:
  /// The License level that shows the pages.
  static constexpr int FirstLevel = 1;
  /// Shows the pages on License level 1.
  void Start() override;
};
