/*
 * Converts the fields of one JSON object to typed values while keeping a record of the keys that
 * were read. The Read overloads reach their value through Field, which notes the key, then check
 * its JSON type and hand a mismatch to Fail, which throws. RejectUnknown compares the object with
 * that record, so it belongs after the last read.
 */
#include "engine/json_fields.hpp"

#include <stdexcept>

namespace engine {

// Only a reference is kept, so the object must outlive this reader.
JsonFields::JsonFields(const Json& object) : _object(object) {
  if (!object.is_object()) throw std::invalid_argument("expected an object of fields");
}

// Does not mark the key: one that is only tested here still counts as unknown in RejectUnknown.
bool JsonFields::Has(const std::string& key) const { return _object.contains(key); }

// Marks the key only if it is present. The pointer leads into the caller's object, not to a copy.
const Json* JsonFields::Field(const std::string& key) {
  auto it = _object.find(key);
  if (it == _object.end()) return nullptr;
  _read.insert(key);
  return &*it;
}

const Json* JsonFields::Raw(const std::string& key) { return Field(key); }

void JsonFields::Fail(const std::string& key, const std::string& what) const {
  throw std::invalid_argument("field \"" + key + "\" " + what);
}

// Demands the exact count, so callers can index the result without checking its size. Whole
// numbers are accepted beside fractions.
std::vector<float> JsonFields::Numbers(const std::string& key, const Json& value, std::size_t count) const {
  if (!value.is_array() || value.size() != count)
    Fail(key, "must be an array of " + std::to_string(count) + " numbers");
  std::vector<float> out;
  for (const auto& v : value) {
    if (!v.is_number()) Fail(key, "must be an array of " + std::to_string(count) + " numbers");
    out.push_back(v.get<float>());
  }
  return out;
}

void JsonFields::Read(const std::string& key, bool& out) {
  if (const Json* v = Field(key)) {
    if (!v->is_boolean()) Fail(key, "must be true or false");
    out = v->get<bool>();
  }
}

void JsonFields::Read(const std::string& key, int& out) {
  if (const Json* v = Field(key)) {
    // Judged by the stored type, not the value: 2.0 is parsed as a floating-point number and is
    // refused.
    if (!v->is_number_integer()) Fail(key, "must be a whole number");
    out = v->get<int>();
  }
}

void JsonFields::Read(const std::string& key, float& out) {
  if (const Json* v = Field(key)) {
    if (!v->is_number()) Fail(key, "must be a number");
    out = v->get<float>();
  }
}

void JsonFields::Read(const std::string& key, double& out) {
  if (const Json* v = Field(key)) {
    if (!v->is_number()) Fail(key, "must be a number");
    out = v->get<double>();
  }
}

void JsonFields::Read(const std::string& key, std::string& out) {
  if (auto t = Text(key)) out = *t;
}

void JsonFields::Read(const std::string& key, Vec2& out) {
  if (const Json* v = Field(key)) {
    const auto n = Numbers(key, *v, 2);
    out = Vec2(n[0], n[1]);
  }
}

void JsonFields::Read(const std::string& key, Vec3& out) {
  if (const Json* v = Field(key)) {
    const auto n = Numbers(key, *v, 3);
    out = Vec3(n[0], n[1], n[2]);
  }
}

void JsonFields::Read(const std::string& key, Vec4& out) {
  if (const Json* v = Field(key)) {
    const auto n = Numbers(key, *v, 4);
    out = Vec4(n[0], n[1], n[2], n[3]);
  }
}

void JsonFields::Read(const std::string& key, std::vector<Vec3>& out) {
  if (const Json* v = Field(key)) {
    if (!v->is_array()) Fail(key, "must be an array of [x, y, z] points");
    // Collected aside, so a bad point throws while `out` still has its old contents.
    std::vector<Vec3> points;
    for (const auto& p : *v) {
      const auto n = Numbers(key, p, 3);
      points.emplace_back(n[0], n[1], n[2]);
    }
    out = std::move(points);
  }
}

void JsonFields::Read(const std::string& key, Ease& out) {
  if (auto name = Text(key)) {
    auto ease = EaseFromName(*name);
    if (!ease) Fail(key, "names no easing (\"" + *name + "\")");
    out = *ease;
  }
}

void JsonFields::Read(const std::string& key, AnimationCurve& out) {
  if (const Json* v = Field(key)) {
    try {
      out = AnimationCurve::FromJson(*v);
    } catch (const std::invalid_argument& e) {
      // Rethrown so that the message names the field as well as what is wrong with the curve.
      Fail(key, std::string("is not a curve: ") + e.what());
    }
  }
}

// Absent gives nullopt, while present with another type throws, so callers can treat an empty
// result as "keep the default".
std::optional<std::string> JsonFields::Text(const std::string& key) {
  const Json* v = Field(key);
  if (!v) return std::nullopt;
  if (!v->is_string()) Fail(key, "must be a string");
  return v->get<std::string>();
}

// Stops at the first unread key. Only this object's own keys are compared; nested objects need a
// reader of their own.
void JsonFields::RejectUnknown() const {
  for (auto it = _object.begin(); it != _object.end(); ++it)
    if (!_read.count(it.key())) throw std::invalid_argument("unknown field \"" + it.key() + "\"");
}

}  // namespace engine
