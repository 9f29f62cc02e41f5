#pragma once

/// Registers the automation paths ("prefs", "KestConfig", "MirrorConfig"), the scenario steps
/// "set_pref" and "delete_prefs", and the calls on the save store and the models
/// (docs/automation_data.md).
void RegisterDataAutomation();
