#pragma once

/// Registers the automation of the ads and reporting services: the steps "ads", "ad" and "consent" and the
/// state paths "ads.*", "analytics.events" and "attribution.events" (docs/automation_ads.md).
void RegisterAdsAutomation();
