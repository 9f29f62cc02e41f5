/*
 * Stores rendered clips as WAV files named by clip and synthesis version, and reads them back for
 * the synthesizer. The constructor creates the directory and keeps any failure as text, which
 * Ready reports and which makes Store and RemoveStale give up early. Store writes under a
 * temporary name and then renames, so an interrupted write never leaves half a clip under the
 * final name. Load tells an absent file from a damaged one, because the caller reports just the
 * second.
 */
#include "audio/clip_cache.hpp"

#include "audio/wav_file.hpp"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

namespace audio {
namespace fs = std::filesystem;

namespace {
constexpr std::string_view kTempMark = ".tmp-";

// A temporary name no other writer in this or another process uses at the same time.
std::string TempSuffix() {
  // Separates names made by one thread; the thread hash and the address of this counter cover
  // other threads and processes.
  static std::atomic<unsigned> counter{0};
  const auto thread = std::hash<std::thread::id>{}(std::this_thread::get_id());
  const auto self = reinterpret_cast<std::uintptr_t>(&counter);  // differs between processes under ASLR
  std::ostringstream s;
  s << kTempMark << std::hex << (self ^ thread) << '-' << counter.fetch_add(1);
  return s.str();
}
}  // namespace

ClipCache::ClipCache(std::string directory, std::uint32_t version, int rate)
    : _directory(std::move(directory)), _version(version), _rate(rate) {
  std::error_code ec;
  fs::create_directories(_directory, ec);
  // The is_directory test catches a path that is taken by something other than a directory.
  if (ec || !fs::is_directory(_directory, ec))
    _createError = "cannot create directory " + _directory + (ec ? ": " + ec.message() : std::string());
}

bool ClipCache::Ready(std::string& error) const {
  error = _createError;
  return _createError.empty();
}

std::string ClipCache::PathFor(std::string_view name) const {
  return (fs::path(_directory) / (std::string(name) + "-v" + std::to_string(_version) + ".wav")).string();
}

ClipCache::Status ClipCache::Load(std::string_view name, std::size_t expectedSamples,
                                  std::vector<std::int16_t>& out, std::string& error) const {
  const std::string path = PathFor(name);
  // Opening at the end makes tellg give the file size.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return Status::Missing;
  const std::streamoff size = in.tellg();
  std::string bytes(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed tellg gives -1, which became an empty buffer above and is turned into Corrupt here.
  if (size < 0 || !in) {
    error = "read error";
    return Status::Corrupt;
  }
  if (!WavFile::Decode(bytes, _rate, _version, out, error)) return Status::Corrupt;
  // A well-formed file can still hold a clip of another length, for example after a recipe changed
  // without a version bump.
  if (out.size() != expectedSamples) {
    error = "holds " + std::to_string(out.size()) + " samples, expected " + std::to_string(expectedSamples);
    out.clear();
    return Status::Corrupt;
  }
  return Status::Loaded;
}

bool ClipCache::Store(std::string_view name, const std::vector<std::int16_t>& samples, std::string& error) const {
  if (!_createError.empty()) {
    error = _createError;
    return false;
  }
  const std::string path = PathFor(name);
  const std::string temp = path + TempSuffix();
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    const std::string bytes = WavFile::Encode(samples, _rate, _version);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk shows up in the test below; the destructor would
    // hide that error.
    out.close();
    if (!out) {
      std::error_code ignored;
      fs::remove(temp, ignored);
      error = "cannot write " + temp;
      return false;
    }
  }
  std::error_code ec;
  // Both names are in the same directory, so the rename stays on one file system and replaces an
  // older file in one step.
  fs::rename(temp, path, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    error = "cannot rename " + temp + " to " + path + ": " + ec.message();
    return false;
  }
  return true;
}

int ClipCache::RemoveStale(const std::vector<std::string>& names) const {
  if (!_createError.empty()) return 0;
  const std::set<std::string> known(names.begin(), names.end());
  const std::string current = "-v" + std::to_string(_version) + ".wav";
  int removed = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(_directory, ec)) {
    const std::string file = entry.path().filename().string();
    bool stale = false;
    if (file.find(kTempMark) != std::string::npos) {
      stale = true;
    } else if (file.size() > 4 && file.compare(file.size() - 4, 4, ".wav") == 0 &&
               (file.size() < current.size() || file.compare(file.size() - current.size(), current.size(), current) != 0)) {
      // "<name>-v<other>.wav" of one of our clips; anything else in the directory is left alone.
      const auto dash = file.rfind("-v");
      // With version 2 current, "horn-v1.wav" splits into "horn" and is removed if "horn" is a
      // known clip. Searching from the right keeps a "-v" inside the clip name intact.
      stale = dash != std::string::npos && known.count(file.substr(0, dash)) > 0;
    }
    if (stale) {
      std::error_code rm;
      if (fs::remove(entry.path(), rm)) ++removed;
    }
  }
  return removed;
}

}  // namespace audio
