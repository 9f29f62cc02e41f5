/*
 * Writes time-stamped records as JSON lines to a file and keeps recent ones in memory, where Take
 * hands out those not taken before. _taken is an index into _records, so trimming the list has to
 * move it too.
 */
#include "sdk/event_log.hpp"

#include <cstdio>
#include <fstream>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/settings_file.hpp"

namespace sdk {

std::string EventLog::Timestamp() {
  const engine::DateTime now = engine::Engine::Exists() ? engine::Engine::Get().clock().Now() : engine::DateTime{};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", now.Year, now.Month, now.Day, now.Hour,
                now.Minute, now.Second);
  return text;
}

void EventLog::Append(engine::Json record) {
  engine::Json stamped = engine::Json::object();
  stamped["time"] = Timestamp();
  for (auto& [key, value] : record.items()) stamped[key] = value;
  if (!_fileName.empty()) {
    const std::string path = engine::Paths::DataDir() + "/" + _fileName;
    std::ofstream out(path, std::ios::app);
    if (out) {
      // Invalid UTF-8 is replaced, since dump would otherwise throw; the indent of -1 keeps the
      // record on one line.
      out << stamped.dump(-1, ' ', false, engine::Json::error_handler_t::replace) << '\n';
      _reportedWriteFailure = false;
    } else if (!_reportedWriteFailure) {
      // One line per run of failures: the records stay in memory and the game goes on.
      engine::Log::Error("event log " + path + ": cannot be written");
      _reportedWriteFailure = true;
    }
  }
  _records.push_back(std::move(stamped));
  // A long session keeps the newest records only; the file has them all.
  constexpr std::size_t kKeep = 10000;
  // Trimming waits for twice kKeep so that the vector is not shifted on every append. At 20001
  // records the oldest 10001 go; a _taken of 15000 becomes 4999, and one of 5000 becomes 0.
  if (_records.size() > 2 * kKeep) {
    const std::size_t drop = _records.size() - kKeep;
    _records.erase(_records.begin(), _records.begin() + static_cast<std::ptrdiff_t>(drop));
    _taken = _taken > drop ? _taken - drop : 0;
  }
}

engine::Json EventLog::Take() {
  engine::Json out = engine::Json::array();
  for (std::size_t i = _taken; i < _records.size(); ++i) out.push_back(_records[i]);
  _taken = _records.size();
  return out;
}

}  // namespace sdk
