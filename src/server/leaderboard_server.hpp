#pragma once
#include <memory>
#include <string>
#include <thread>

#include "server/leaderboard_store.hpp"
#include "server/rate_limiter.hpp"
#include "server/request_checks.hpp"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace server {

/// How the server listens and what it lets through.
struct ServerOptions {
  /// Address to listen on; the loopback address unless told otherwise.
  std::string Host = "127.0.0.1";
  /// 0 picks a free port (tests).
  int Port = 8470;
  /// Requests a second per client address (0: no limit), and the burst allowed above it.
  double RatePerSecond = 20;
  double RateBurst = 40;
  /// Longest request body accepted, in bytes.
  std::size_t MaxBodyBytes = 16 * 1024;
  /// Worker threads answering requests.
  int Threads = 32;
};

/// The leaderboard and identity server over HTTP:
/// - POST /leaderboard: "park.pushLdb" (JSON body, credential in "Authorization: Bearer …", only the
///   signed-in player's own row) and "park.readLdb" (form: size, id, countryCode);
/// - POST /identity {"name"} gives a new player {"id", "token"}; GET /identity/me gives {"id", "name"};
/// - GET /avatar/<id>/picture: the player's avatar as a PNG.
class LeaderboardServer {
public:
  LeaderboardServer(LeaderboardStore& store, RequestChecks checks, ServerOptions options);
  ~LeaderboardServer();
  LeaderboardServer(const LeaderboardServer&) = delete;
  LeaderboardServer& operator=(const LeaderboardServer&) = delete;

  /// Binds the address; false (with the reason in `error`) when it cannot.
  bool Bind(std::string& error);
  /// The bound port.
  int Port() const { return _port; }
  /// Serves until Stop (blocks).
  void Run();
  /// Serves on a thread of its own (tests).
  void Start();
  /// Stops serving and joins the thread Start made.
  void Stop();

private:
  void Routes();
  void Leaderboard(const httplib::Request& req, httplib::Response& res);
  void Push(const httplib::Request& req, httplib::Response& res);
  void Read(const httplib::Request& req, httplib::Response& res);
  void SignUp(const httplib::Request& req, httplib::Response& res);
  void Me(const httplib::Request& req, httplib::Response& res);
  void Avatar(const httplib::Request& req, httplib::Response& res);
  std::optional<Player> Authenticate(const httplib::Request& req);

  LeaderboardStore& _store;
  RequestChecks _checks;
  ServerOptions _options;
  RateLimiter _limiter;
  std::unique_ptr<httplib::Server> _http;
  std::thread _thread;
  int _port = 0;
  int _socket = -1;
};

}  // namespace server
