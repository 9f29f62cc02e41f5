/*
 * Wires a store, the request checks and the options into a LeaderboardServer running inside the
 * test process. The constructor binds before it starts the server, so the URLs carry the real port
 * once it returns, and Store() gives the test the same store the server uses.
 */
#pragma once
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "server/leaderboard_server.hpp"
#include "server/sqlite_store.hpp"

/// A leaderboard server on a free loopback port, on a SQLite file of its own (or on a given store),
/// removed afterwards.
class TestServer {
public:
  // A given store stays the caller's and must outlive this object.
  explicit TestServer(server::ServerOptions options = NoLimits(), server::LeaderboardStore* store = nullptr) {
    static int counter = 0;
    _dir = std::filesystem::temp_directory_path() /
           ("parkora_server_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::remove_all(_dir);
    std::filesystem::create_directories(_dir);
    if (!store) {
      _ownStore = std::make_unique<server::SqliteStore>((_dir / "leaderboard.db").string());
      store = _ownStore.get();
    }
    _store = store;
    // Port 0 replaces whatever the caller set: the system picks a free port, which Base() asks the
    // server for.
    options.Port = 0;
    _server = std::make_unique<server::LeaderboardServer>(
        *store, server::RequestChecks(server::RequestChecks::LoadCountryCodes(IsoCodes())), options);
    std::string error;
    if (!_server->Bind(error)) throw std::runtime_error(error);
    _server->Start();
  }
  ~TestServer() {
    // The server goes first because it uses the store; an own store goes before the directory
    // holding its database file.
    _server.reset();
    _ownStore.reset();
    std::error_code ec;
    std::filesystem::remove_all(_dir, ec);
  }
  /// The default options without the rate limit.
  static server::ServerOptions NoLimits() {
    server::ServerOptions o;
    o.RatePerSecond = 0;
    return o;
  }
  static std::string IsoCodes() { return "/usr/share/iso-codes/json/iso_3166-1.json"; }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(_server->Port()); }
  std::string LeaderboardUrl() const { return Base() + "/leaderboard"; }
  server::LeaderboardStore& Store() { return *_store; }
  void Stop() { _server->Stop(); }

private:
  std::filesystem::path _dir;
  std::unique_ptr<server::SqliteStore> _ownStore;
  server::LeaderboardStore* _store = nullptr;
  std::unique_ptr<server::LeaderboardServer> _server;
};
