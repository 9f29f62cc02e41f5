#pragma once

namespace app {
/// The game's version text.
const char* Version();
}  // namespace app
