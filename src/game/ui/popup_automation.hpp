#pragma once

/// Registers the state path `ui.visible`: the names of the popups and screens shown now,
/// in scene order (e.g. ["MenuMain", "PopupUI"]); `ui.screens` lists every registered one.
void RegisterPopupAutomation();
