/*
 * Hands out the PARKORA_VERSION macro, so callers need only this function.
 */
#include "app/version.hpp"

namespace app {
const char* Version() { return PARKORA_VERSION; }
}  // namespace app
