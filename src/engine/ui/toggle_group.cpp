/*
 * Tracks member toggles by handle and turns the others off when one turns on; members join and
 * leave through Toggle::SetGroup.
 */
#include "engine/ui/toggle_group.hpp"

#include <algorithm>

#include "engine/ui/toggle.hpp"

namespace engine::ui {

void ToggleGroup::Register(Toggle* t) {
  if (std::none_of(_toggles.begin(), _toggles.end(), [&](auto& h) { return h.Get() == t; }))
    _toggles.push_back(t->GetHandle<Toggle>());
}

void ToggleGroup::Unregister(Toggle* t) {
  // Also drops handles whose toggle is gone.
  std::erase_if(_toggles, [&](auto& h) { return !h || h.Get() == t; });
}

void ToggleGroup::NotifyOn(Toggle* t) {
  // Works on a copy, because SetIsOn runs listeners that may join or leave the group and so change
  // _toggles.
  const auto members = _toggles;
  for (auto& h : members)
    if (Toggle* other = h.Get(); other && other != t && other->isOn()) other->SetIsOn(false);
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& h : _toggles)
    if (Toggle* t = h.Get(); t && t->isOn()) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff() {
  const auto members = _toggles;
  for (auto& h : members)
    if (Toggle* t = h.Get()) t->SetIsOn(false);
}

}  // namespace engine::ui
