#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "engine/component.hpp"

namespace engine {

namespace detail {
// A remembered cast: the component's class, the class asked for, and where that part sits.
struct CastSlot {
  const std::type_info* From = nullptr;
  const std::type_info* To = nullptr;
  std::ptrdiff_t Offset = 0;
  bool Found = false;
};
// One table for every pair of classes met; a slot taken by another pair is simply computed again.
inline CastSlot& CastSlotOf(const std::type_info* from, const std::type_info* to) {
  static thread_local std::array<CastSlot, 4096> slots{};
  const auto a = reinterpret_cast<std::uintptr_t>(from), b = reinterpret_cast<std::uintptr_t>(to);
  const std::uint64_t h = (a ^ (b * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
  return slots[(h >> 40) % slots.size()];
}
}  // namespace detail

/// dynamic_cast<T*>(component), remembered by the component's class: every object of one class
/// holds its T part at the same distance from its Component part, so the cast's type search runs
/// once per class instead of on every call (scene searches cast every component they pass).
/// Null in, null out.
template <typename T>
T* CastComponent(Component* c) {
  if (!c) return nullptr;
  const std::type_info* from = &typeid(*c);
  detail::CastSlot& slot = detail::CastSlotOf(from, &typeid(T));
  char* base = reinterpret_cast<char*>(c);
  if (slot.From == from && slot.To == &typeid(T)) return slot.Found ? reinterpret_cast<T*>(base + slot.Offset) : nullptr;
  T* t = dynamic_cast<T*>(c);
  slot = {from, &typeid(T), t ? reinterpret_cast<char*>(t) - base : 0, t != nullptr};
  return t;
}

/// The const form of CastComponent.
template <typename T>
const T* CastComponent(const Component* c) {
  return CastComponent<T>(const_cast<Component*>(c));
}

}  // namespace engine
