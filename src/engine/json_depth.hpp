#pragma once
#include <string_view>

namespace engine {

/// The deepest nesting of arrays and objects any file or record the game reads may have; far
/// beyond anything real, far below what would exhaust the stack of a recursive reader.
inline constexpr int kMaxJsonDepth = 64;

/// Whether the arrays and objects of JSON text nest no deeper than `maxDepth` (brackets inside
/// strings do not count). Checked before parsing, so a hostile text never reaches a recursive reader.
bool JsonDepthWithin(std::string_view text, int maxDepth);

}  // namespace engine
