/*
 * Selects which context answers the analytics reports: the installed one, or a default created on
 * first use.
 */
#include "game/online/analytics_context.hpp"

namespace {
// Not owned: Install neither copies nor deletes it.
AnalyticsContext* g_installed = nullptr;
}

InMemoryAnalyticsContext& InMemoryAnalyticsContext::Default() {
  static InMemoryAnalyticsContext context;
  return context;
}

AnalyticsContext& AnalyticsContext::Current() {
  return g_installed ? *g_installed : static_cast<AnalyticsContext&>(InMemoryAnalyticsContext::Default());
}

void AnalyticsContext::Install(AnalyticsContext* context) { g_installed = context; }
