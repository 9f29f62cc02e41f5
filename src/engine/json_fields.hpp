#pragma once
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/automation.hpp"
#include "engine/math.hpp"
#include "engine/tween/animation_curve.hpp"
#include "engine/tween/easing.hpp"

namespace engine {

/// Reads the fields of one JSON object into typed values for the component factories; every
/// problem throws std::invalid_argument naming the field. Absent fields leave the value as it was.
class JsonFields {
public:
  /// Throws when `object` is not a JSON object.
  explicit JsonFields(const Json& object);

  /// Whether the object has that field.
  bool Has(const std::string& key) const;
  /// true or false
  void Read(const std::string& key, bool& out);
  /// A whole number.
  void Read(const std::string& key, int& out);
  /// A number.
  void Read(const std::string& key, float& out);
  /// A number.
  void Read(const std::string& key, double& out);
  /// A string.
  void Read(const std::string& key, std::string& out);
  /// [x, y]
  void Read(const std::string& key, Vec2& out);
  /// [x, y, z]
  void Read(const std::string& key, Vec3& out);
  /// [x, y, z, w] (colours: [r, g, b, a])
  void Read(const std::string& key, Vec4& out);
  /// [[x, y, z], ...]
  void Read(const std::string& key, std::vector<Vec3>& out);
  /// An easing by name ("OutQuad").
  void Read(const std::string& key, Ease& out);
  /// A curve as AnimationCurve::FromJson reads it.
  void Read(const std::string& key, AnimationCurve& out);
  /// An enumeration written as one of the given names ({"Linear", PathType::Linear}, ...).
  template <typename E>
  void ReadChoice(const std::string& key, E& out, std::initializer_list<std::pair<const char*, E>> names) {
    auto name = Text(key);
    if (!name) return;
    std::string allowed;
    for (const auto& [text, value] : names) {
      if (*name == text) {
        out = value;
        return;
      }
      allowed += (allowed.empty() ? "\"" : ", \"") + std::string(text) + "\"";
    }
    Fail(key, "must be one of " + allowed);
  }
  /// A string field, if present.
  std::optional<std::string> Text(const std::string& key);
  /// The raw value of a field (marked as read), or nullptr.
  const Json* Raw(const std::string& key);
  /// Throws the error for `key`.
  [[noreturn]] void Fail(const std::string& key, const std::string& what) const;
  /// Throws when the object has a field nothing read (a misspelt name would be lost silently).
  void RejectUnknown() const;

private:
  const Json* Field(const std::string& key);
  std::vector<float> Numbers(const std::string& key, const Json& value, std::size_t count) const;
  const Json& _object;
  std::set<std::string> _read;
};

}  // namespace engine
