#pragma once
#include <string>

#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "engine/ui/text.hpp"

/// Shows or hides a node through its handle (nothing once it is gone).
inline void SetShown(const engine::Handle<engine::GameObject>& node, bool shown) {
  if (engine::GameObject* o = node.Get()) o->SetActive(shown);
}

/// Sets a text through its handle (nothing once it is gone).
inline void SetText(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
  if (engine::ui::Text* t = text.Get()) t->text = value;
}
