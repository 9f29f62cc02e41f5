#pragma once
#include <string_view>

namespace engine {

/// Logs the one error line of a failed wiring check: `function: missing what (file:line)`, the file
/// named from its `src/` folder on.
void ReportMissing(std::string_view what, const char* file, int line, const char* function);

}  // namespace engine

/// Returns from the enclosing void function, with one error line naming `what` and where, when `cond`
/// is false: for a handle or node that must exist, whose absence is a wiring fault (an optional one
/// keeps a plain `if`). `what` is evaluated only on failure.
#define ENGINE_REQUIRE(cond, what)                                       \
  do {                                                                   \
    if (!(cond)) {                                                       \
      ::engine::ReportMissing((what), __FILE__, __LINE__, __func__);     \
      return;                                                            \
    }                                                                    \
  } while (false)

/// ENGINE_REQUIRE for a function with a result: returns `value` when `cond` is false.
#define ENGINE_REQUIRE_OR(cond, what, value)                             \
  do {                                                                   \
    if (!(cond)) {                                                       \
      ::engine::ReportMissing((what), __FILE__, __LINE__, __func__);     \
      return value;                                                      \
    }                                                                    \
  } while (false)
