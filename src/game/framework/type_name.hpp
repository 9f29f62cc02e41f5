#pragma once
#include <string>
#include <string_view>

namespace Toval {

/// The full name of a type as the game prints it ("GameManager", "Toval.SoundManager").
template <typename T>
std::string TypeName() {
  std::string_view f = __PRETTY_FUNCTION__;  // "... TypeName() [with T = Toval::X; ...]"
  const auto start = f.find("T = ") + 4;
  const auto end = f.find_first_of(";]", start);
  std::string name(f.substr(start, end - start));
  for (std::size_t p; (p = name.find("::")) != std::string::npos;) name.replace(p, 2, ".");
  return name;
}

/// The short name of a type, without its namespace.
template <typename T>
std::string ShortTypeName() {
  const std::string full = TypeName<T>();
  const auto dot = full.rfind('.');
  return dot == std::string::npos ? full : full.substr(dot + 1);
}

}  // namespace Toval
