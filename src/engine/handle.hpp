#pragma once
#include <memory>

namespace engine {

/// A reference to a scene object or component that reads empty once its target is destroyed.
template <typename T>
class Handle {
public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(const std::shared_ptr<T>& p) : _ptr(p), _raw(p.get()) {}
  template <typename U>
  Handle(const Handle<U>& other) : _ptr(other.Weak()), _raw(other.Get()) {}

  /// The target, or nullptr once it is destroyed. The scene lives on one thread, so a target
  /// that has not expired stays alive while the caller uses it; no lock is taken.
  T* Get() const { return _ptr.expired() ? nullptr : _raw; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return !_ptr.expired(); }
  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  bool operator==(const T* o) const { return Get() == o; }
  void Reset() {
    _ptr.reset();
    _raw = nullptr;
  }
  const std::weak_ptr<T>& Weak() const { return _ptr; }

private:
  std::weak_ptr<T> _ptr;
  T* _raw = nullptr;  // what _ptr points to, read only while _ptr has not expired
};

}  // namespace engine
