/*
 * Turns level text into a JSON tree and then reads checked values out of it, stopping at the first
 * fault with a LevelFormatError. ParseLevelJson builds the tree, a LevelJson wraps its top object,
 * and Object and Objects hand out child readers whose paths extend the parent's, so a fault deep
 * inside still names its place. Required reads go through Raw, which fails on an absent member,
 * while the forms with a fallback ask Has first. Readers hold only a pointer into the tree, so the
 * tree must outlive them and stay unmodified.
 */
#include "game/modes/level_json.hpp"

#include "engine/json_depth.hpp"
#include "engine/log.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace {
std::string Num(double v) {
  // %g keeps six significant digits and drops trailing zeros, so 5000 prints as "5000" and 0.001
  // as "0.001", but a limit of 1000000 reads "1e+06".
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

std::string RangeText(double min, double max) { return "from " + Num(min) + " to " + Num(max); }

// Takes a finished path instead of a key because Points also checks array elements, which have no
// member name of their own.
std::vector<double> NumbersAt(const engine::Json& v, const std::string& path, std::size_t count, double min,
                              double max, const char* what) {
  if (!v.is_array() || v.size() != count)
    throw LevelFormatError(path + " must be an array of " + std::to_string(count) + " " + what);
  std::vector<double> out;
  for (std::size_t i = 0; i < count; ++i) {
    const engine::Json& e = v[i];
    // The type test must come first: get<double>() on a string would throw the JSON library's own
    // exception instead of a LevelFormatError.
    const bool ok = e.is_number() && std::isfinite(e.get<double>()) && e.get<double>() >= min && e.get<double>() <= max;
    if (!ok) throw LevelFormatError(path + "[" + std::to_string(i) + "] must be a number " + RangeText(min, max));
    out.push_back(e.get<double>());
  }
  return out;
}

// Position of byte `offset` of `text` as "line L, column C".
std::string LineColumn(const std::string& text, std::size_t offset) {
  offset = std::min(offset, text.size());
  int line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < offset; ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

// nlohmann's messages start with "[json.exception.kind.n] "; the reader wants only the reason.
std::string Reason(const char* what) {
  std::string s = what;
  if (!s.empty() && s[0] == '[') {
    const auto end = s.find("] ");
    if (end != std::string::npos) s = s.substr(end + 2);
  }
  return s;
}
}  // namespace

// The body reads _path because the parameter `path` has already been moved from.
LevelJson::LevelJson(const engine::Json& value, std::string path) : _value(&value), _path(std::move(path)) {
  if (!value.is_object()) throw LevelFormatError((_path.empty() ? "the top level" : _path) + " must be a JSON object");
}

std::string LevelJson::PathOf(const std::string& key) const { return _path.empty() ? key : _path + "." + key; }

// A member set to null counts as present, so it gets no fallback and fails the type check of the
// getter instead.
bool LevelJson::Has(const std::string& key) const { return _value->contains(key); }

void LevelJson::Fail(const std::string& key, const std::string& problem) const {
  throw LevelFormatError(PathOf(key) + " " + problem);
}

// The reference points into the wrapped tree; nothing is copied.
const engine::Json& LevelJson::Raw(const std::string& key) const {
  auto it = _value->find(key);
  if (it == _value->end()) Fail(key, "is missing");
  return *it;
}

void LevelJson::OnlyKeys(std::initializer_list<const char*> known) const {
  for (auto it = _value->begin(); it != _value->end(); ++it) {
    const bool ok = std::any_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; });
    if (!ok) throw LevelFormatError((_path.empty() ? "the top level" : _path) + " has an unknown field \"" + it.key() + "\"");
  }
}

double LevelJson::Number(const std::string& key, double min, double max) const {
  const engine::Json& v = Raw(key);
  // JSON has no NaN or infinity, but a number too large for a float becomes one when stored.
  if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < min || v.get<double>() > max)
    Fail(key, "must be a number " + RangeText(min, max));
  return v.get<double>();
}

// The fallback is returned as given, without a range check.
double LevelJson::Number(const std::string& key, double min, double max, double fallback) const {
  return Has(key) ? Number(key, min, max) : fallback;
}

// Three separate messages tell the cases apart: -1 or 0 is not positive, 0.0004 is below kMinSize,
// and 2500 is above the default maximum of 2000.
double LevelJson::Positive(const std::string& key, double max) const {
  const engine::Json& v = Raw(key);
  if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() <= 0.0) Fail(key, "must be a positive number");
  if (v.get<double>() < kMinSize) Fail(key, "must be at least " + Num(kMinSize));
  if (v.get<double>() > max) Fail(key, "must be at most " + Num(max));
  return v.get<double>();
}

int LevelJson::Int(const std::string& key, int min, int max) const {
  const engine::Json& v = Raw(key);
  // A value written as 3.0 is stored as a float and is refused. Comparing as long long before the
  // cast matters, since 4294967297 narrowed to int first would become 1 and could pass.
  if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > max)
    Fail(key, "must be an integer " + RangeText(min, max));
  return static_cast<int>(v.get<long long>());
}

int LevelJson::Int(const std::string& key, int min, int max, int fallback) const {
  return Has(key) ? Int(key, min, max) : fallback;
}

bool LevelJson::Bool(const std::string& key) const {
  const engine::Json& v = Raw(key);
  if (!v.is_boolean()) Fail(key, "must be true or false");
  return v.get<bool>();
}

bool LevelJson::Bool(const std::string& key, bool fallback) const { return Has(key) ? Bool(key) : fallback; }

std::string LevelJson::String(const std::string& key) const {
  const engine::Json& v = Raw(key);
  if (!v.is_string() || v.get<std::string>().empty()) Fail(key, "must be a non-empty string");
  return v.get<std::string>();
}

// Only an absent member yields the fallback; a member present but empty is still an error.
std::string LevelJson::String(const std::string& key, const std::string& fallback) const {
  return Has(key) ? String(key) : fallback;
}

// The result is a position in `names`, so a caller that casts it to an enumeration must list the
// names in the enumerators' order. With names D and R, the value "R" gives 1.
int LevelJson::Choice(const std::string& key, const std::vector<const char*>& names, const char* what) const {
  const engine::Json& v = Raw(key);
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (v.is_string() && v.get<std::string>() == names[i]) return static_cast<int>(i);
    // Built during the search, so it holds every allowed name once no match is found.
    list += (i ? ", " : "") + std::string(names[i]);
  }
  // A value of another type is shown as its JSON text. No return follows because Fail never
  // returns.
  Fail(key, (v.is_string() ? "\"" + v.get<std::string>() + "\"" : v.dump()) + " is not " + what + " (" + list + ")");
}

int LevelJson::Choice(const std::string& key, const std::vector<const char*>& names, const char* what,
                      int fallback) const {
  return Has(key) ? Choice(key, names, what) : fallback;
}

std::vector<double> LevelJson::Numbers(const std::string& key, std::size_t count, double min, double max,
                                       const char* what) const {
  return NumbersAt(Raw(key), PathOf(key), count, min, max, what);
}

engine::Vec3 LevelJson::Position(const std::string& key) const {
  const auto n = Numbers(key, 3, -kMaxCoordinate, kMaxCoordinate, "numbers (x, y, z)");
  return {static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2])};
}

engine::Vec3 LevelJson::Position(const std::string& key, const engine::Vec3& fallback) const {
  return Has(key) ? Position(key) : fallback;
}

engine::Vec3 LevelJson::Angles(const std::string& key, const engine::Vec3& fallback) const {
  if (!Has(key)) return fallback;
  // Up to ten full turns either way are accepted, and the angles are not wrapped into one turn.
  const auto n = Numbers(key, 3, -3600.0, 3600.0, "angles in degrees (x, y, z)");
  return {static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2])};
}

engine::Vec3 LevelJson::Size3(const std::string& key) const {
  // The lower limit is negative on purpose, so that 0 or -2 passes here and gets the clearer
  // "positive number" message from the loop below.
  const auto n = Numbers(key, 3, -kMaxSize, kMaxSize, "positive numbers (x, y, z)");
  for (int i = 0; i < 3; ++i)
    if (n[i] <= 0.0) throw LevelFormatError(PathOf(key) + "[" + std::to_string(i) + "] must be a positive number");
    else if (n[i] < kMinSize)
      throw LevelFormatError(PathOf(key) + "[" + std::to_string(i) + "] must be at least " + Num(kMinSize));
  return {static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2])};
}

engine::Vec2 LevelJson::Size2(const std::string& key) const {
  // Same two-stage check as Size3. The second number is the z extent, so an error at index [1]
  // means z.
  const auto n = Numbers(key, 2, -kMaxSize, kMaxSize, "positive numbers (x, z)");
  for (int i = 0; i < 2; ++i)
    if (n[i] <= 0.0) throw LevelFormatError(PathOf(key) + "[" + std::to_string(i) + "] must be a positive number");
    else if (n[i] < kMinSize)
      throw LevelFormatError(PathOf(key) + "[" + std::to_string(i) + "] must be at least " + Num(kMinSize));
  return {static_cast<float>(n[0]), static_cast<float>(n[1])};
}

engine::Vec4 LevelJson::Color(const std::string& key, const engine::Vec4& fallback) const {
  if (!Has(key)) return fallback;
  // Alpha cannot be left out: three numbers fail the count check.
  const auto n = Numbers(key, 4, 0.0, 1.0, "numbers (r, g, b, a)");
  return {static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]), static_cast<float>(n[3])};
}

std::vector<engine::Vec3> LevelJson::Points(const std::string& key) const {
  const engine::Json& v = Raw(key);
  if (!v.is_array() || v.size() < 2) Fail(key, "must be an array of at least 2 positions");
  std::vector<engine::Vec3> out;
  for (std::size_t i = 0; i < v.size(); ++i) {
    // Faults carry both indexes: a bad x in the third point of "Path" is reported as "Path[2][0]".
    const auto n = NumbersAt(v[i], PathOf(key) + "[" + std::to_string(i) + "]", 3, -kMaxCoordinate, kMaxCoordinate,
                             "numbers (x, y, z)");
    out.emplace_back(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]));
  }
  return out;
}

LevelJson LevelJson::Object(const std::string& key) const { return LevelJson(Raw(key), PathOf(key)); }

std::vector<LevelJson> LevelJson::Objects(const std::string& key, bool required) const {
  std::vector<LevelJson> out;
  // `required` only decides about absence: an empty array is accepted either way, and a member
  // that isn't an array fails either way.
  if (!required && !Has(key)) return out;
  const engine::Json& v = Raw(key);
  if (!v.is_array()) Fail(key, "must be an array");
  // The LevelJson constructor rejects elements that are not objects, naming them like "Bays[1]".
  for (std::size_t i = 0; i < v.size(); ++i) out.emplace_back(v[i], PathOf(key) + "[" + std::to_string(i) + "]");
  return out;
}

engine::Json ParseLevelJson(const std::string& text) {
  // The parser keeps the last of two equal member names; a level with a doubled field is a mistake
  // the author wants to hear about, so the callback records the first one.
  std::vector<std::set<std::string>> open;
  std::string duplicate;
  auto callback = [&](int depth, engine::Json::parse_event_t event, engine::Json& parsed) {
    (void)depth;
    using E = engine::Json::parse_event_t;
    // One set of names per open object, innermost last, so the same name in two sibling objects or
    // in a parent and its child is no duplicate.
    if (event == E::object_start) open.emplace_back();
    if (event == E::object_end && !open.empty()) open.pop_back();
    // insert() reports false in `second` when the name is already in the set.
    if (event == E::key && !open.empty() && !open.back().insert(parsed.get<std::string>()).second && duplicate.empty())
      duplicate = parsed.get<std::string>();
    // Returning false would drop the value from the resulting tree.
    return true;
  };
  // Checked on the raw text, before any tree is built.
  if (!engine::JsonDepthWithin(text, engine::kMaxJsonDepth))
    throw LevelFormatError("nested deeper than " + std::to_string(engine::kMaxJsonDepth) + " levels");
  engine::Json j;
  try {
    j = engine::Json::parse(text, callback);
  } catch (const engine::Json::parse_error& e) {
    // The library counts bytes from 1 and uses 0 for an unknown position, so 0 is kept as it is;
    // subtracting from it would wrap around to a huge offset.
    throw LevelFormatError("not valid JSON at " + LineColumn(text, e.byte == 0 ? 0 : e.byte - 1) + ": " + engine::ValidUtf8(Reason(e.what())));
  } catch (const engine::Json::exception& e) {
    // Other failures, such as a number like 1e999 that overflows, carry no byte position. This
    // handler has to follow the parse_error one, whose type derives from this.
    throw LevelFormatError("not valid JSON: " + engine::ValidUtf8(Reason(e.what())));
  }
  // Tested only after a complete parse, so a syntax error takes precedence over a doubled field.
  if (!duplicate.empty()) throw LevelFormatError("the field \"" + duplicate + "\" appears twice in one object");
  return j;
}
