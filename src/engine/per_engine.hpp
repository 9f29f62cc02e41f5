#pragma once
#include "engine/engine.hpp"

namespace engine {

/// Base of a set of values that belongs to one running game: each engine holds its own T, made
/// with T's member defaults on first use and gone with the engine. A new engine (a booted game,
/// a test's scene) therefore starts from the defaults, and nothing needs putting back by hand.
/// Typical use: a struct of `std::function` seams between subsystems, `struct X : PerEngine<X>`.
template <typename T>
struct PerEngine {
  /// The running engine's instance.
  static T& Get() { return Engine::Get().Local<T>(); }
};

}  // namespace engine
