/*
 * Answers the HTTP requests for the leaderboard, sign-up, identity and avatars, joining the
 * request checks, the rate limiter and the store to a cpp-httplib server. The constructor
 * registers the routes; Bind must then succeed before Run or Start serves on the bound socket. A
 * request passes the limiter and then its handler on a worker thread, so handlers run in parallel
 * and share one store. A failed check answers through Fail and returns at once, while exceptions
 * end in Guarded.
 */
#include "server/leaderboard_server.hpp"

#include "server/avatar_image.hpp"
#include "server/secrets.hpp"

#include <httplib.h>

#include <sys/socket.h>

#include <chrono>

namespace server {
namespace {

void Fail(httplib::Response& res, int status, const std::string& message) {
  res.status = status;
  res.set_content(nlohmann::json{{"error", message}}.dump(), "application/json");
}

void Fail(httplib::Response& res, const BadRequest& bad) { Fail(res, bad.Status, bad.Message); }

// Searching backwards from position 0 can match only at the start, so the rest of the string is
// not scanned.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// Runs a handler, turning a store failure into 503 and anything unexpected into 500, with a message.
template <typename Fn>
void Guarded(httplib::Response& res, Fn&& fn) {
  // StoreError is itself a std::exception, so it has to be caught first or store failures would
  // answer 500.
  try {
    fn();
  } catch (const StoreError& e) {
    Fail(res, 503, std::string("the store is not available: ") + e.what());
  } catch (const std::exception& e) {
    Fail(res, 500, e.what());
  }
}

}  // namespace

// The limiter reads `_options`, which works because the class declares `_options` before
// `_limiter`: members are initialised in that order.
LeaderboardServer::LeaderboardServer(LeaderboardStore& store, RequestChecks checks, ServerOptions options)
    : _store(store),
      _checks(std::move(checks)),
      _options(std::move(options)),
      _limiter(_options.RatePerSecond, _options.RateBurst),
      _http(std::make_unique<httplib::Server>()) {
  Routes();
}

// Destroying a std::thread that is still joinable ends the program, so the thread has to be joined
// first.
LeaderboardServer::~LeaderboardServer() { Stop(); }

bool LeaderboardServer::Bind(std::string& error) {
  // The HTTP library listens with a backlog of 5: under a burst of new connections the kernel drops
  // the rest and clients wait a second for their retry. Keep the socket to listen again with more.
  _http->set_socket_options([this](int sock) {
    // This callback replaces the library's default socket options, so address reuse must be set
    // here; without it a restart can fail to bind while old connections linger.
    const int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    _socket = sock;
  });
  // bind_to_any_port returns the chosen port, or a negative value on failure; bind_to_port only
  // reports success. So `_port` is above 0 only once the socket is bound.
  if (_options.Port == 0) {
    _port = _http->bind_to_any_port(_options.Host);
  } else if (_http->bind_to_port(_options.Host, _options.Port)) {
    _port = _options.Port;
  }
  if (_port > 0) {
    ::listen(_socket, SOMAXCONN);
    return true;
  }
  error = "cannot listen on " + _options.Host + ":" + std::to_string(_options.Port);
  return false;
}

void LeaderboardServer::Run() { _http->listen_after_bind(); }

// Call it only after Bind returned true: otherwise is_running never turns true and the wait below
// does not end.
void LeaderboardServer::Start() {
  _thread = std::thread([this] { Run(); });
  // Stop does nothing before the accept loop runs, so wait for it.
  while (!_http->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void LeaderboardServer::Stop() {
  // Ends the blocking listen in Run so that the join can finish. A second call finds no joinable
  // thread, so the destructor may follow an explicit Stop.
  _http->stop();
  if (_thread.joinable()) _thread.join();
}

void LeaderboardServer::Routes() {
  const int threads = _options.Threads;
  // The library calls this when it starts to listen, and it owns and deletes the returned pool.
  _http->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
  _http->set_payload_max_length(_options.MaxBodyBytes);
  _http->set_read_timeout(5, 0);
  _http->set_write_timeout(5, 0);
  // A worker stays with a kept-alive connection: a short wait keeps idle clients from holding them all.
  _http->set_keep_alive_timeout(1);
  // Runs before a route is looked up, so requests for unknown paths use up the client's allowance
  // too. Unhandled lets routing go on; Handled sends the 429 as it stands.
  _http->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    if (_limiter.Allow(req.remote_addr)) return httplib::Server::HandlerResponse::Unhandled;
    Fail(res, 429, "too many requests from this address; wait a moment");
    return httplib::Server::HandlerResponse::Handled;
  });
  _http->Post("/leaderboard", [this](const httplib::Request& q, httplib::Response& r) { Leaderboard(q, r); });
  _http->Post("/identity", [this](const httplib::Request& q, httplib::Response& r) { SignUp(q, r); });
  _http->Get("/identity/me", [this](const httplib::Request& q, httplib::Response& r) { Me(q, r); });
  // Group 1 reaches Avatar as req.matches[1]; an id with other characters or more than 64 of them
  // matches no route and never reaches the store.
  _http->Get(R"(/avatar/([A-Za-z0-9_-]{1,64})/picture)",
             [this](const httplib::Request& q, httplib::Response& r) { Avatar(q, r); });
}

std::optional<Player> LeaderboardServer::Authenticate(const httplib::Request& req) {
  const std::string header = req.get_header_value("Authorization");
  // 7 is the length of "Bearer ", so the credential itself may have up to 128 characters; longer
  // ones are refused before hashing.
  if (!StartsWith(header, "Bearer ") || header.size() > 7 + 128) return std::nullopt;
  // The store knows only the hash that SignUp saved, so both places must hash the token the same
  // way.
  return _store.PlayerOfToken(Sha256Hex(header.substr(7)));
}

void LeaderboardServer::Leaderboard(const httplib::Request& req, httplib::Response& res) {
  const std::string type = req.get_header_value("Content-Type");
  Guarded(res, [&] {
    // Only the prefix is compared because a parameter such as "; charset=utf-8" may follow. Push
    // and Read have no Guarded of their own and rely on this one.
    if (StartsWith(type, "application/json")) return Push(req, res);
    if (StartsWith(type, "application/x-www-form-urlencoded")) return Read(req, res);
    Fail(res, 415, "send park.pushLdb as application/json or park.readLdb as a form");
  });
}

void LeaderboardServer::Push(const httplib::Request& req, httplib::Response& res) {
  // With exceptions switched off, a malformed body gives a discarded value and a 400 instead of a
  // 500.
  const auto body = nlohmann::json::parse(req.body, nullptr, false);
  if (body.is_discarded() || !body.is_object()) return Fail(res, 400, "the body is not a JSON object");
  if (body.value("command", "") != "park.pushLdb")
    return Fail(res, 400, "command must be \"park.pushLdb\" in a JSON body");
  const std::optional<Player> player = Authenticate(req);
  if (!player) return Fail(res, 401, "sign in first: the Authorization credential is missing or unknown");
  RankRow row;
  if (auto bad = _checks.ReadRow(body.value("data", nlohmann::json()), row)) return Fail(res, *bad);
  // The store replaces rows by id, so without this test a signed-in player could overwrite
  // another's row. It needs the id that ReadRow has just filled in.
  if (row.Id != player->Id) return Fail(res, 403, "a player may change only the row of their own id");
  _store.Push(row);
  res.set_content(nlohmann::json{{"ok", true}}.dump(), "application/json");
}

void LeaderboardServer::Read(const httplib::Request& req, httplib::Response& res) {
  httplib::Params form;
  httplib::detail::parse_query_text(req.body, form);
  auto field = [&](const char* name) {
    auto it = form.find(name);
    return it == form.end() ? std::string() : it->second;
  };
  if (field("command") != "park.readLdb") return Fail(res, 400, "command must be \"park.readLdb\" in a form body");
  int size = RowLimits::MaxListSize;
  const std::string sizeText = field("size");
  if (!sizeText.empty()) {
    // Three digits at most keep std::stoi from throwing or overflowing, and signs and spaces are
    // refused. "007" becomes 7; "000" becomes 0 and fails the range test.
    if (sizeText.size() > 3 || sizeText.find_first_not_of("0123456789") != std::string::npos)
      return Fail(res, 400, "size must be a whole number from 1 to 50");
    size = std::stoi(sizeText);
    if (size < 1 || size > RowLimits::MaxListSize) return Fail(res, 400, "size must be a whole number from 1 to 50");
  }
  std::string country;
  // A missing countryCode leaves `country` empty, which asks the store for the rows of all
  // countries.
  if (auto bad = _checks.ReadCountry(field("countryCode"), country)) return Fail(res, *bad);
  nlohmann::ordered_json recs = nlohmann::ordered_json::array();
  for (const RankRow& row : _store.Top(country, size)) recs.push_back(ToWire(row));
  nlohmann::ordered_json out;
  out["data"]["recs"] = std::move(recs);
  res.set_content(out.dump(), "application/json");
}

void LeaderboardServer::SignUp(const httplib::Request& req, httplib::Response& res) {
  Guarded(res, [&] {
    const auto body = nlohmann::json::parse(req.body, nullptr, false);
    // `body` is const, and operator[] on const JSON requires the key to exist, so contains must
    // come before any access.
    if (body.is_discarded() || !body.is_object() || !body.contains("name"))
      return Fail(res, 400, "send {\"name\": \"…\"} as JSON");
    if (!body["name"].is_string()) return Fail(res, 400, "name must be a string");
    const std::string name = body["name"].get<std::string>();
    if (auto bad = RequestChecks::CheckName("name", name)) return Fail(res, *bad);
    // The token leaves the server only in this response; the store gets its hash, so a lost token
    // cannot be read back.
    const std::string token = RandomHex(32);
    const Player player = _store.CreatePlayer(name, Sha256Hex(token));
    res.set_content(nlohmann::json{{"id", player.Id}, {"token", token}}.dump(), "application/json");
  });
}

void LeaderboardServer::Me(const httplib::Request& req, httplib::Response& res) {
  Guarded(res, [&] {
    const std::optional<Player> player = Authenticate(req);
    if (!player) return Fail(res, 401, "the Authorization credential is missing or unknown");
    res.set_content(nlohmann::json{{"id", player->Id}, {"name", player->Name}}.dump(), "application/json");
  });
}

void LeaderboardServer::Avatar(const httplib::Request& req, httplib::Response& res) {
  Guarded(res, [&] {
    const std::string id = req.matches[1];
    // AvatarPng draws a picture for any string, so unknown ids have to be turned away here.
    if (!_store.HasPlayer(id)) return Fail(res, 404, "no player of this id");
    res.set_content(AvatarPng(id), "image/png");
  });
}

}  // namespace server
