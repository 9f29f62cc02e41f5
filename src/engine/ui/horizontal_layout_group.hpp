#pragma once
#include "engine/ui/layout_group.hpp"

namespace engine::ui {

/// Lays its children out left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace engine::ui
