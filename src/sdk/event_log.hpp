#pragma once
#include <string>
#include <vector>

#include "engine/automation.hpp"

namespace sdk {

/// The record of a local reporting service: one JSON line per record in a file of the data directory,
/// each stamped with the game clock's local time, and the same records in memory for tests and the automation.
class EventLog {
public:
  /// `fileName` inside engine::Paths::DataDir(); an empty name keeps the records in memory only.
  explicit EventLog(std::string fileName) : _fileName(std::move(fileName)) {}

  /// Stamps the record with "time" (first member) and appends it.
  void Append(engine::Json record);
  /// Every record since the start.
  const std::vector<engine::Json>& All() const { return _records; }
  /// The records appended since the previous Take, as an array.
  engine::Json Take();
  /// The game clock's local time as "2026-12-22T20:30:00".
  static std::string Timestamp();

private:
  std::string _fileName;
  std::vector<engine::Json> _records;
  std::size_t _taken = 0;
  bool _reportedWriteFailure = false;
};

}  // namespace sdk
