#pragma once
#include <functional>
#include <vector>

namespace Toval {

/// Runs every action of a list in order on a copy, so handlers may subscribe or leave meanwhile.
template <typename... Args>
void Invoke(const std::vector<std::function<void(Args...)>>& list, Args... args) {
  const auto copy = list;
  for (auto& fn : copy)
    if (fn) fn(args...);
}

}  // namespace Toval
