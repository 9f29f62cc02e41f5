#pragma once

/// Registers the `tutorial.*` state paths (docs/automation_parking.md): where the guidance arrow
/// points, whether it and the dimming layer show, the phase, and the first-play pages.
void RegisterTutorialAutomation();
