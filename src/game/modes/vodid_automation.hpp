#pragma once

/// Registers the state path "vodid" of a city run (docs/automation_parking.md), once per process.
void RegisterVodidAutomation();
