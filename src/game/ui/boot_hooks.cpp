/*
 * Gives the splash bar's fallback time, 1.5 seconds unless configured otherwise.
 */
#include "game/ui/boot_hooks.hpp"

#include "engine/settings_file.hpp"

double BootHooks::DefaultTimeAoa() { return engine::BuildSettings::Number("splash.TimeNoAppOpen", 1.5); }
