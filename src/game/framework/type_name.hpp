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
  const std::string_view full = f.substr(start, end - start);
  // Built char by char: GCC 12 warns falsely (-Wrestrict) on an in-place replace here.
  std::string name;
  for (std::size_t i = 0; i < full.size(); ++i) {
    if (full.compare(i, 2, "::") == 0) {
      name += '.';
      ++i;
    } else {
      name += full[i];
    }
  }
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
