#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/log.hpp"

namespace audio_test {

/// A fresh directory under the system's temporary directory, removed afterwards.
class TempDir {
public:
  TempDir() {
    static std::atomic<int> counter{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "parkora-audio-";
    if (info) name += std::string(info->test_suite_name()) + "-" + info->name() + "-";
    for (char& c : name)
      if (c == '/') c = '_';
    name += std::to_string(reinterpret_cast<std::uintptr_t>(&counter) & 0xffffff) + "-" +
            std::to_string(counter++);
    Path = (std::filesystem::temp_directory_path() / name).string();
    std::filesystem::remove_all(Path);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(Path, ec);
  }
  std::string Path;
};

/// Root-mean-square level as a share of full scale.
inline double Rms(const std::vector<std::int16_t>& s) {
  double sum = 0;
  for (std::int16_t v : s) sum += static_cast<double>(v) * v;
  return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size())) / 32767.0;
}

inline int Peak(const std::vector<std::int16_t>& s) {
  int peak = 0;
  for (std::int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

/// The step from a clip's last sample into its first, and the step size that only one in a
/// thousand of its own sample-to-sample steps exceeds: a seamless loop's seam is an ordinary step.
inline void SeamAndTypicalStep(const std::vector<std::int16_t>& s, int& seam, int& typical) {
  std::vector<int> steps;
  steps.reserve(s.size());
  for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
  const std::size_t k = steps.size() - steps.size() / 1000 - 1;
  std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(k), steps.end());
  typical = steps[k];
  seam = std::abs(s.front() - s.back());
}

/// Log lines since the last ClearLines that contain `text`.
inline int LogLinesWith(const std::string& text) {
  int n = 0;
  for (const auto& line : engine::Log::Lines())
    if (line.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace audio_test
