#pragma once
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

/// A scripted HTTP peer on a free loopback port: answers every request with a set status and body,
/// or holds it until released (or destroyed), and keeps the last request it saw.
class TestPeer {
public:
  TestPeer() {
    auto handle = [this](const httplib::Request& req, httplib::Response& res) {
      std::unique_lock lock(_mutex);
      LastBody = req.body;
      LastPath = req.path;
      LastContentType = req.get_header_value("Content-Type");
      ++Requests;
      _seen.notify_all();
      if (Hold) _released.wait_for(lock, std::chrono::seconds(10), [this] { return !Hold; });
      res.status = Status;
      res.set_content(Body, "application/json");
    };
    _http.Post(".*", handle);
    _http.Get(".*", handle);
    _port = _http.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _http.listen_after_bind(); });
    while (!_http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~TestPeer() {
    Release();
    _http.stop();
    _thread.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/leaderboard"; }
  /// Answers from now on.
  void Answer(int status, std::string body) {
    std::lock_guard lock(_mutex);
    Status = status;
    Body = std::move(body);
  }
  /// Holds every request until Release.
  void HoldRequests() {
    std::lock_guard lock(_mutex);
    Hold = true;
  }
  void Release() {
    std::lock_guard lock(_mutex);
    Hold = false;
    _released.notify_all();
  }
  /// Waits (up to 5 s) until `n` requests have arrived.
  bool WaitForRequests(int n) {
    std::unique_lock lock(_mutex);
    return _seen.wait_for(lock, std::chrono::seconds(5), [&] { return Requests >= n; });
  }
  std::string Last() {
    std::lock_guard lock(_mutex);
    return LastBody;
  }

  int Status = 200;
  std::string Body = "{}";
  bool Hold = false;
  int Requests = 0;
  std::string LastBody, LastPath, LastContentType;

private:
  httplib::Server _http;
  std::thread _thread;
  int _port = 0;
  std::mutex _mutex;
  std::condition_variable _seen, _released;
};
