// parkora-server: the leaderboard and identity server.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include "server/leaderboard_server.hpp"

namespace {

const char* kUsage =
    "usage: parkora-server [--db FILE|postgresql://...] [--port N] [--host ADDR] [--rate N] [--threads N]\n"
    "                      [--iso-codes FILE]\n"
    "  --db         SQLite file (default leaderboard.db) or a PostgreSQL connection URI\n"
    "  --port       TCP port (default 8470)\n"
    "  --host       address to listen on (default 127.0.0.1, the loopback address)\n"
    "  --rate       requests a second allowed per client address (default 20; 0: no limit)\n"
    "  --threads    worker threads (default 32)\n"
    "  --iso-codes  the ISO 3166-1 list of iso-codes (default /usr/share/iso-codes/json/iso_3166-1.json)\n";

// std::signal takes a plain function pointer, which a lambda with captures cannot become, so the
// handlers reach the server through this global.
server::LeaderboardServer* g_server = nullptr;

// Writes to out only when the whole text is a number from min to max, both included. Otherwise it
// prints the range and leaves out unchanged.
bool ReadInt(const std::string& name, const std::string& text, int min, int max, int& out) {
  try {
    std::size_t used = 0;
    const int v = std::stoi(text, &used);
    // stoi stops at the first character that does not belong to the number: "80x" gives 80 with
    // used = 2 against a size of 3, and is refused.
    if (used == text.size() && v >= min && v <= max) {
      out = v;
      return true;
    }
  } catch (const std::exception&) {
  }
  // Reached as well when stoi throws, on text with no leading number or one too large for an int.
  std::cerr << "parkora-server: " << name << " must be a whole number from " << min << " to " << max << ", not \""
            << text << "\"\n";
  return false;
}

}  // namespace

// Exits with 2 for a bad command line, 1 when binding fails or an exception is caught, and 0 after
// --help or once Run returns.
int main(int argc, char** argv) {
  std::string db = "leaderboard.db";
  std::string isoCodes = "/usr/share/iso-codes/json/iso_3166-1.json";
  server::ServerOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") {
      std::cout << kUsage;
      return 0;
    }
    // Every option except --help takes a value, so a last argument standing alone is an error
    // whatever it says.
    if (i + 1 >= argc) {
      std::cerr << "parkora-server: " << (arg.rfind("--", 0) == 0 ? arg + " needs a value" : "unknown argument " + arg)
                << "\n" << kUsage;
      return 2;
    }
    // Moves i onto the value; the loop's own ++i then goes on to the next option.
    const std::string value = argv[++i];
    int n = 0;
    if (arg == "--db") {
      db = value;
    } else if (arg == "--host") {
      options.Host = value;
    } else if (arg == "--iso-codes") {
      isoCodes = value;
    } else if (arg == "--port") {
      if (!ReadInt(arg, value, 0, 65535, options.Port)) return 2;
    } else if (arg == "--rate") {
      if (!ReadInt(arg, value, 0, 1000000, n)) return 2;
      options.RatePerSecond = n;
      // The burst follows the rate: --rate 20 gives a burst of 40, and --rate 0 sets both to 0.
      options.RateBurst = 2.0 * n;
    } else if (arg == "--threads") {
      if (!ReadInt(arg, value, 1, 256, options.Threads)) return 2;
    } else {
      std::cerr << "parkora-server: unknown option " << arg << "\n" << kUsage;
      return 2;
    }
  }
  try {
    // Declared before the server that is handed *store, so it is destroyed after it.
    auto store = server::OpenStore(db);
    server::LeaderboardServer srv(*store, server::RequestChecks(server::RequestChecks::LoadCountryCodes(isoCodes)),
                                  options);
    std::string error;
    if (!srv.Bind(error)) {
      std::cerr << "parkora-server: " << error << "\n";
      return 1;
    }
    // Set before the handlers are installed, so neither of them can find it null.
    g_server = &srv;
    std::signal(SIGINT, [](int) { g_server->Stop(); });
    std::signal(SIGTERM, [](int) { g_server->Stop(); });
    std::cout << "parkora-server: listening on http://" << options.Host << ":" << srv.Port() << " ("
              << (db.rfind("postgres", 0) == 0 ? "PostgreSQL" : "SQLite " + db) << ")" << std::endl;
    srv.Run();
  } catch (const std::exception& e) {
    std::cerr << "parkora-server: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
