#pragma once
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/automation.hpp"
#include "engine/math.hpp"

/// A fault in a level file; what() is the dotted path and the problem ("Bays[1].Width must be a positive number").
struct LevelFormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Strict reader of one JSON object of a level file. Every check throws LevelFormatError naming the
/// field by its dotted path, so a validator reads as a list of the fields it expects.
class LevelJson {
public:
  /// Largest coordinate a level may use, metres.
  static constexpr double kMaxCoordinate = 5000.0;
  /// Largest extent of one shape, metres.
  static constexpr double kMaxSize = 2000.0;
  /// The smallest length a size may have: level files keep numbers to 0.001, so anything
  /// smaller would be written back as 0 (a bay nothing fits in).
  static constexpr double kMinSize = 0.001;

  /// Wraps `value`, which must be an object; `path` is its dotted path ("" for the top level).
  LevelJson(const engine::Json& value, std::string path);

  const std::string& Path() const { return _path; }
  /// Dotted path of a member ("Bays[1].Width").
  std::string PathOf(const std::string& key) const;
  bool Has(const std::string& key) const;
  /// The member, which must exist.
  const engine::Json& Raw(const std::string& key) const;
  /// Fails when the object has a member not in `known`.
  void OnlyKeys(std::initializer_list<const char*> known) const;

  /// Number in [min, max]; the optional form returns `fallback` when the member is absent.
  double Number(const std::string& key, double min, double max) const;
  double Number(const std::string& key, double min, double max, double fallback) const;
  /// Number in (0, max].
  double Positive(const std::string& key, double max = kMaxSize) const;
  /// Integer in [min, max].
  int Int(const std::string& key, int min, int max) const;
  int Int(const std::string& key, int min, int max, int fallback) const;
  bool Bool(const std::string& key) const;
  bool Bool(const std::string& key, bool fallback) const;
  /// Non-empty string.
  std::string String(const std::string& key) const;
  std::string String(const std::string& key, const std::string& fallback) const;
  /// Index of the member's value in `names`; `what` names the set in the error ("a gear").
  int Choice(const std::string& key, const std::vector<const char*>& names, const char* what) const;
  int Choice(const std::string& key, const std::vector<const char*>& names, const char* what, int fallback) const;
  /// Position: 3 numbers within ±kMaxCoordinate.
  engine::Vec3 Position(const std::string& key) const;
  engine::Vec3 Position(const std::string& key, const engine::Vec3& fallback) const;
  /// Euler angles in degrees: 3 numbers within ±3600.
  engine::Vec3 Angles(const std::string& key, const engine::Vec3& fallback) const;
  /// Size: 3 positive numbers up to kMaxSize.
  engine::Vec3 Size3(const std::string& key) const;
  /// Size: 2 positive numbers up to kMaxSize.
  engine::Vec2 Size2(const std::string& key) const;
  /// Colour: 4 numbers in [0, 1].
  engine::Vec4 Color(const std::string& key, const engine::Vec4& fallback) const;
  /// Path: an array of at least 2 positions.
  std::vector<engine::Vec3> Points(const std::string& key) const;
  /// A member object, which must exist.
  LevelJson Object(const std::string& key) const;
  /// A member array of objects (an empty list when absent and not `required`).
  std::vector<LevelJson> Objects(const std::string& key, bool required) const;
  /// The wrapped value.
  const engine::Json& Value() const { return *_value; }

  /// Throws a LevelFormatError "<path of key> <problem>".
  [[noreturn]] void Fail(const std::string& key, const std::string& problem) const;

private:
  std::vector<double> Numbers(const std::string& key, std::size_t count, double min, double max,
                              const char* what) const;
  const engine::Json* _value;
  std::string _path;
};

/// Parses JSON text for a level file: duplicate member names and numbers out of range are errors.
/// Throws LevelFormatError with the reason and its line and column.
engine::Json ParseLevelJson(const std::string& text);
