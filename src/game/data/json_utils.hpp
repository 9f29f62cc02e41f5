#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

// Records take part in the JSON form by listing their fields, in member order:
//   static constexpr auto JsonFields() { return std::make_tuple(JsonField("Gold", &PlayerData::Gold), ...); }
// Field types: bool, int, float, std::string, std::optional<T> (absent is written as null),
// std::vector<T> and other records.

/// One member of a record's JSON form: its name and the field it maps to.
template <typename C, typename T>
struct JsonFieldDef {
  const char* Name;
  T C::*Member;
};

/// Names one field of a record's JSON form.
template <typename C, typename T>
constexpr JsonFieldDef<C, T> JsonField(const char* name, T C::*member) {
  return {name, member};
}

/// A plain record with a JSON form.
template <typename T>
concept JsonRecord = requires { T::JsonFields(); };

namespace jsonio {

using Json = nlohmann::ordered_json;

/// A stored text whose shape does not fit the record (a member of the wrong type).
struct ReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

void Write(Json& out, bool v);
void Write(Json& out, int v);
void Write(Json& out, float v);
void Write(Json& out, double v);
void Write(Json& out, const std::string& v);
template <typename T>
void Write(Json& out, const std::optional<T>& v);
template <typename T>
void Write(Json& out, const std::vector<T>& v);
template <JsonRecord T>
void Write(Json& out, const T& record);

void Read(const Json& in, bool& v, const std::string& where);
void Read(const Json& in, int& v, const std::string& where);
void Read(const Json& in, float& v, const std::string& where);
void Read(const Json& in, double& v, const std::string& where);
void Read(const Json& in, std::string& v, const std::string& where);
template <typename T>
void Read(const Json& in, std::optional<T>& v, const std::string& where);
template <typename T>
void Read(const Json& in, std::vector<T>& v, const std::string& where);
template <JsonRecord T>
void Read(const Json& in, T& record, const std::string& where);

/// Throws a ReadError naming the member and what it holds.
[[noreturn]] void Fail(const Json& in, const char* wanted, const std::string& where);

/// While one lives, a record member that cannot be read keeps its zero value and its error is
/// collected here instead of rejecting the whole record (one bad field costs only that field).
class SalvageScope {
public:
  SalvageScope();
  ~SalvageScope();
  SalvageScope(const SalvageScope&) = delete;
  SalvageScope& operator=(const SalvageScope&) = delete;
  /// The errors of the members left at their zero value, in reading order.
  const std::vector<std::string>& Errors() const { return _errors; }
  /// The scope in force on this thread, or nullptr.
  static SalvageScope* Current();
  /// Records one member's error.
  void Add(std::string error) { _errors.push_back(std::move(error)); }
  /// While one lives, reading is strict again (no scope in force).
  class Paused {
  public:
    Paused();
    ~Paused();
    Paused(const Paused&) = delete;
    Paused& operator=(const Paused&) = delete;

  private:
    SalvageScope* _saved;
  };

private:
  std::vector<std::string> _errors;
  SalvageScope* _outer;
};

template <typename T>
void Write(Json& out, const std::optional<T>& v) {
  if (v)
    Write(out, *v);
  else
    out = nullptr;
}

template <typename T>
void Write(Json& out, const std::vector<T>& v) {
  out = Json::array();
  for (const T& e : v) {
    Json item;
    Write(item, e);
    out.push_back(std::move(item));
  }
}

template <JsonRecord T>
void Write(Json& out, const T& record) {
  out = Json::object();
  std::apply([&](const auto&... field) { (Write(out[field.Name], record.*(field.Member)), ...); }, T::JsonFields());
}

template <typename T>
void Read(const Json& in, std::optional<T>& v, const std::string& where) {
  if (in.is_null()) {
    v.reset();
    return;
  }
  T value{};
  Read(in, value, where);
  v = std::move(value);
}

template <typename T>
void Read(const Json& in, std::vector<T>& v, const std::string& where) {
  if (!in.is_array()) Fail(in, "a list", where);
  v.clear();
  v.reserve(in.size());
  SalvageScope* salvage = SalvageScope::Current();
  for (std::size_t i = 0; i < in.size(); ++i) {
    T e{};
    const std::string path = where + "[" + std::to_string(i) + "]";
    if (!salvage) {
      Read(in[i], e, path);
    } else {
      // An element is read whole or left out: a half-read entry (a mirror of car 0 instead of
      // car "x") would pass for data the player never had.
      SalvageScope::Paused paused;
      try {
        Read(in[i], e, path);
      } catch (const ReadError& error) {
        salvage->Add(std::string(error.what()) + " (the entry is left out)");
        continue;
      }
    }
    v.push_back(std::move(e));
  }
}

// Members may come in any order; unknown ones are ignored; a missing or null one keeps the
// field's zero value.
template <JsonRecord T>
void Read(const Json& in, T& record, const std::string& where) {
  if (!in.is_object()) Fail(in, "an object", where);
  std::apply(
      [&](const auto&... field) {
        (
            [&] {
              auto it = in.find(field.Name);
              if (it == in.end() || it->is_null()) return;
              const std::string path = where.empty() ? field.Name : where + "." + field.Name;
              SalvageScope* salvage = SalvageScope::Current();
              if (!salvage) return Read(*it, record.*(field.Member), path);
              try {
                Read(*it, record.*(field.Member), path);
              } catch (const ReadError& e) {
                record.*(field.Member) = {};
                salvage->Add(e.what());
              }
            }(),
            ...);
      },
      T::JsonFields());
}

}  // namespace jsonio

/// The JSON front end of the game's plain records: compact text, member names and order as
/// the record lists them, tolerant reading.
class JsonUtils {
public:
  using Json = nlohmann::ordered_json;

  /// The record as a JSON value.
  template <typename T>
  static Json ToJson(const T& data) {
    Json j;
    jsonio::Write(j, data);
    return j;
  }

  /// The compact JSON text of a record.
  template <typename T>
  static std::string ExportDataString(const T& data) {
    // Replace, not throw, on a string that is not valid UTF-8: a save must always complete.
    return ToJson(data).dump(-1, ' ', false, Json::error_handler_t::replace);
  }

  /// Builds a record from a JSON value; false with `error` set when a member has the wrong type.
  template <typename T>
  static bool TryFromJson(const Json& j, T& out, std::string& error) {
    T value{};
    try {
      if (!(JsonRecord<T> && j.is_null())) jsonio::Read(j, value, "");
    } catch (const jsonio::ReadError& e) {
      error = e.what();
      return false;
    }
    out = std::move(value);
    return true;
  }

  /// Builds a record from JSON text; false with `error` set when the text is not JSON or does not fit.
  template <typename T>
  static bool TryParserDataFromJsonString(const std::string& text, T& out, std::string& error) {
    Json j;
    if (!Parse(text, j, error)) return false;
    return TryFromJson(j, out, error);
  }

  /// Parses JSON text nested no deeper than engine::kMaxJsonDepth; false with `error` set otherwise.
  static bool Parse(const std::string& text, Json& out, std::string& error);

  /// A record built from JSON text; the zero record (and one log line) when the text does not fit.
  template <typename T>
  static T ParserDataFromJsonString(const std::string& text) {
    T out{};
    std::string error;
    if (!TryParserDataFromJsonString(text, out, error)) LogUnreadable("JSON text", error);
    return out;
  }

  /// Reads the text resource of that name shipped with the game and parses it.
  template <typename T>
  static T ParserDataFromTxtFile(const std::string& name) {
    T out{};
    std::string error;
    const std::string text = ParserContentDataToText(name);
    if (!text.empty() && !TryParserDataFromJsonString(text, out, error)) LogUnreadable("resource \"" + name + "\"", error);
    return out;
  }

  /// The text of the resource of that name: content/resources/<name>.json, .txt or without an
  /// ending; "" (and one log line) when there is none.
  static std::string ParserContentDataToText(const std::string& name);

private:
  static void LogUnreadable(const std::string& what, const std::string& error);
};
