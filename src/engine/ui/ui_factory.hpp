#pragma once
#include <string>
#include <vector>

#include "engine/math.hpp"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Button;
class Canvas;
class Dropdown;
class Image;
class InputField;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
class Toggle;

// Builders of the standard widgets with their usual child nodes, for scenes made in code.
// Sizes are canvas units; every node gets a RectTransform.

/// A plain node under `parent` (nullptr: a scene root).
RectTransform& CreateUiNode(const std::string& name, GameObject* parent);
/// A root canvas on a new scene root.
Canvas& CreateCanvas(const std::string& name, int sortingOrder = 0);
/// An image node; an empty sprite draws a plain rectangle.
Image& CreateImage(const std::string& name, GameObject* parent, const std::string& sprite = "", Vec4 color = Vec4(1.0f));
/// A text node (not a raycast target, so that presses reach the widget behind it).
Text& CreateText(const std::string& name, GameObject* parent, const std::string& text, float fontSize = 36.0f);
/// A button with a background image and, when `label` is not empty, a child "Text".
Button& CreateButton(const std::string& name, GameObject* parent, const std::string& label = "");
/// A toggle: children "Background" with "Checkmark" inside, and "Label".
Toggle& CreateToggle(const std::string& name, GameObject* parent, const std::string& label = "");
/// A horizontal slider: "Background", "Fill Area"/"Fill" and "Handle Slide Area"/"Handle".
Slider& CreateSlider(const std::string& name, GameObject* parent);
/// A scroll view: background image, "Viewport" (clipping) and "Content" anchored to its top-left corner.
ScrollRect& CreateScrollView(const std::string& name, GameObject* parent, bool horizontal, bool vertical);
/// A text entry: background image with children "Placeholder" and "Text".
InputField& CreateInputField(const std::string& name, GameObject* parent, const std::string& placeholder = "");
/// A dropdown: background image with children "Label" (the caption) and "Arrow".
Dropdown& CreateDropdown(const std::string& name, GameObject* parent, const std::vector<std::string>& options = {});

}  // namespace engine::ui
