/*
 * Points engine::Paths at a scratch path named after the process id and a per-process counter, and
 * lets the test read back files written there.
 */
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/settings_file.hpp"

/// A fresh data directory for one test, removed afterwards.
class TempDataDir {
public:
  TempDataDir() {
    static int counter = 0;
    _path = (std::filesystem::temp_directory_path() /
             ("parkora_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter)))
                .string();
    std::filesystem::remove_all(_path);
    engine::Paths::SetDataDir(_path);
  }
  ~TempDataDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(_path, ec);
  }
  const std::string& Path() const { return _path; }
  /// The lines of a file of the directory.
  std::vector<std::string> Lines(const std::string& name) const {
    // A file that cannot be opened gives no lines, just like an empty one.
    std::ifstream in(_path + "/" + name);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }

private:
  std::string _path;
};
