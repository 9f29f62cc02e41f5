#include "engine/check.hpp"

#include <string>

#include "engine/log.hpp"

namespace engine {

void ReportMissing(std::string_view what, const char* file, int line, const char* function) {
  // The compiler's path names this machine's checkout; from "src/" on it reads the same everywhere.
  std::string_view where = file;
  if (const auto src = where.rfind("src/"); src != std::string_view::npos) where.remove_prefix(src);
  Log::Error(std::string(function) + ": missing " + std::string(what) + " (" + std::string(where) + ":" +
             std::to_string(line) + ")");
}

}  // namespace engine
