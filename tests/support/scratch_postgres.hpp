#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

/// A PostgreSQL cluster of Debian's postgresql package in a scratch directory, listening on a free
/// loopback port, stopped and removed afterwards. Missing() says the package's binaries are not there
/// (tests skip then); Available() is false, with the reason in Why(), when the cluster did not start.
class ScratchPostgres {
public:
  ScratchPostgres() {
    const std::filesystem::path bin = FindBin();
    if (bin.empty()) {
      _missing = true;
      _why = "PostgreSQL binaries not found (install Debian's postgresql package: scripts/setup)";
      return;
    }
    static int counter = 0;
    _dir = std::filesystem::temp_directory_path() /
           ("parkora_pg_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::remove_all(_dir);
    std::filesystem::create_directories(_dir);
    // initdb refuses to run as root: the cluster then belongs to the package's postgres user.
    if (::geteuid() == 0) {
      const passwd* pw = ::getpwnam("postgres");
      if (!pw || ::chown(_dir.c_str(), pw->pw_uid, pw->pw_gid) != 0) {
        _why = "running as root and there is no postgres user to own the cluster";
        return;
      }
      _as = "runuser -u postgres -- ";
    }
    _ctl = _as + (bin / "pg_ctl").string() + " -D " + (_dir / "data").string();
    const std::string initdb = _as + (bin / "initdb").string() + " -D " + (_dir / "data").string() +
                               " -U parkora -A trust -E UTF8 --no-locale --no-sync > " + (_dir / "initdb.log").string() + " 2>&1";
    if (std::system(initdb.c_str()) != 0) {
      _why = "initdb failed: " + Read(_dir / "initdb.log");
      return;
    }
    // Another process may take the free port before the cluster does: try a few.
    for (int attempt = 0; attempt < 3 && !_running; ++attempt) {
      _port = FreePort();
      const std::string start = _ctl + " -w -l " + (_dir / "server.log").string() + " -o \"-p " + std::to_string(_port) +
                                " -k " + _dir.string() + " -c listen_addresses=127.0.0.1 -F\" start > /dev/null 2>&1";
      _running = std::system(start.c_str()) == 0;
    }
    if (!_running) _why = "the scratch cluster did not start: " + Read(_dir / "server.log");
  }
  ~ScratchPostgres() {
    if (_running) std::system((_ctl + " -m immediate -w stop > /dev/null 2>&1").c_str());
    std::error_code ec;
    if (!_dir.empty()) std::filesystem::remove_all(_dir, ec);
  }
  bool Available() const { return _running; }
  bool Missing() const { return _missing; }
  const std::string& Why() const { return _why; }
  /// The connection URI of the cluster's default database.
  std::string Uri() const { return "postgresql://parkora@127.0.0.1:" + std::to_string(_port) + "/postgres"; }

private:
  static std::filesystem::path FindBin() {
    const std::filesystem::path root = "/usr/lib/postgresql";
    std::error_code ec;
    for (const auto& version : std::filesystem::directory_iterator(root, ec))
      if (std::filesystem::exists(version.path() / "bin" / "initdb")) return version.path() / "bin";
    return {};
  }
  static std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static int FreePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(a);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
  }
  std::filesystem::path _dir;
  std::string _as, _ctl, _why;
  int _port = 0;
  bool _running = false;
  bool _missing = false;
};
