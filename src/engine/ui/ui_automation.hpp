#pragma once

namespace engine::ui {

/// Registers the UI's scenario steps ("click", "pointer") and state paths ("ui.<path>.<property>", "ui.focus")
/// with the automation registry (docs/automation_ui.md).
void RegisterUiAutomation();

}  // namespace engine::ui
