#pragma once

/// Registers the state path "license" (docs/automation_parking.md): the running test's score,
/// clock, bays left and bays, and the License win popup's gold and class.
void RegisterLicenseAutomation();
