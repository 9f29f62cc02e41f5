#pragma once
#include <vector>

#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "game/framework/component_base.hpp"

/// Capture aid: H hides (scales to 0.01) or shows the objects of HideList; Escape opens the pause popup.
class UI_Marketing : public Toval::ComponentBase {
public:
  /// The objects H hides and shows.
  std::vector<engine::Handle<engine::GameObject>> HideList;

  void Update() override;
  /// The objects are hidden.
  bool IsHidden() const { return _isHide; }

private:
  bool _isHide = false;
};
