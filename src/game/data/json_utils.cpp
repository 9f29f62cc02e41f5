/*
 * Supplies the plain-value ends of the JSON conversion, on which the record, list and optional
 * templates build. A mismatch throws through Fail; it then either rejects the whole record or,
 * under a SalvageScope, is noted while reading goes on. The text side checks nesting and syntax
 * before any record is filled.
 */
#include "game/data/json_utils.hpp"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/json_depth.hpp"
#include "engine/log.hpp"
#include "engine/settings_file.hpp"

namespace jsonio {

void Write(Json& out, bool v) { out = v; }
void Write(Json& out, int v) { out = v; }

void Write(Json& out, float v) {
  // JSON has no notation for infinity or NaN, so they are written as null, which a record member
  // reads back as its zero value.
  if (!std::isfinite(v)) {
    out = nullptr;
    return;
  }
  // The shortest text that reads back as this float ("19.8", not the double 19.799999237060547).
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  double d = 0;
  std::from_chars(buf, r.ptr, d);
  out = d;
}

void Write(Json& out, double v) {
  if (std::isfinite(v))
    out = v;
  else
    out = nullptr;
}

void Write(Json& out, const std::string& v) { out = v; }

void Fail(const Json& in, const char* wanted, const std::string& where) {
  throw ReadError("member " + (where.empty() ? std::string("(top level)") : where) + ": expected " + wanted +
                  ", found " + in.type_name());
}

void Read(const Json& in, bool& v, const std::string& where) {
  if (!in.is_boolean()) Fail(in, "true or false", where);
  v = in.get<bool>();
}

void Read(const Json& in, int& v, const std::string& where) {
  // A double holds both int limits exactly, so comparing against them loses nothing.
  constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  if (in.is_number_integer()) {
    // Unsigned and signed integers both land here; range-check as a wide signed value.
    const double wide = in.is_number_unsigned() ? static_cast<double>(in.get<std::uint64_t>())
                                                : static_cast<double>(in.get<std::int64_t>());
    // Must come before the narrowing: 3000000000 is refused here instead of wrapping to a negative
    // number.
    if (wide < lo || wide > hi) Fail(in, "a 32-bit integer", where);
    v = static_cast<int>(in.get<std::int64_t>());
    return;
  }
  // A whole number written with a fraction part (3.0) is still that integer.
  if (in.is_number_float()) {
    const double d = in.get<double>();
    // Accepts 3.0 but not 3.5, and the range test keeps the cast defined.
    if (d == std::floor(d) && d >= lo && d <= hi) {
      v = static_cast<int>(d);
      return;
    }
  }
  Fail(in, "an integer", where);
}

void Read(const Json& in, float& v, const std::string& where) {
  if (!in.is_number()) Fail(in, "a number", where);
  v = static_cast<float>(in.get<double>());
}

void Read(const Json& in, double& v, const std::string& where) {
  if (!in.is_number()) Fail(in, "a number", where);
  v = in.get<double>();
}

void Read(const Json& in, std::string& v, const std::string& where) {
  if (!in.is_string()) Fail(in, "a string", where);
  v = in.get<std::string>();
}

namespace {
// One pointer per thread, so salvaging on one thread leaves reads on another strict.
thread_local SalvageScope* g_salvage = nullptr;
}

// Scopes form a stack through _outer: the innermost collects the errors, and its end puts the
// previous one back. They must therefore end in reverse order of creation.
SalvageScope::SalvageScope() : _outer(g_salvage) { g_salvage = this; }
SalvageScope::~SalvageScope() { g_salvage = _outer; }
SalvageScope* SalvageScope::Current() { return g_salvage; }
SalvageScope::Paused::Paused() : _saved(g_salvage) { g_salvage = nullptr; }
SalvageScope::Paused::~Paused() { g_salvage = _saved; }

}  // namespace jsonio

bool JsonUtils::Parse(const std::string& text, Json& out, std::string& error) {
  // Runs on the raw text, so overly deep input is turned away before a tree is built for it.
  if (!engine::JsonDepthWithin(text, engine::kMaxJsonDepth)) {
    error = "nested deeper than " + std::to_string(engine::kMaxJsonDepth) + " levels";
    return false;
  }
  // The last argument turns parser exceptions off; bad text yields a discarded value, tested next.
  out = Json::parse(text, nullptr, false);
  if (out.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  return true;
}

std::string JsonUtils::ParserContentDataToText(const std::string& name) {
  const std::string base = engine::Paths::ContentDir() + "/resources/" + name;
  // The first ending that opens wins, so a .json file hides a .txt of the same name. An existing
  // but empty file returns "" without a log line.
  for (const char* ending : {".json", ".txt", ""}) {
    std::ifstream in(base + ending, std::ios::binary);
    if (!in) continue;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  engine::Log::Error("text resource \"" + name + "\": not found under " + engine::Paths::ContentDir() + "/resources");
  return "";
}

void JsonUtils::LogUnreadable(const std::string& what, const std::string& error) {
  engine::Log::Error(what + ": " + error + "; using an empty record");
}
