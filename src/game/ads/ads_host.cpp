/*
 * Picks the host on each call: the installed pointer, which is not owned, or a lazily built static
 * fallback.
 */
#include "game/ads/ads_host.hpp"

namespace {
AdsHost* g_installed = nullptr;
}

InMemoryAdsHost& InMemoryAdsHost::Default() {
  static InMemoryAdsHost host;
  return host;
}

AdsHost& AdsHost::Current() { return g_installed ? *g_installed : static_cast<AdsHost&>(InMemoryAdsHost::Default()); }

void AdsHost::Install(AdsHost* host) { g_installed = host; }
