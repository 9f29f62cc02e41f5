#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace sdk {

/// Ordered name/value pairs: request headers and form fields.
using HttpFields = std::vector<std::pair<std::string, std::string>>;

/// One request. Every request has a time-out, so nothing waits for an answer for ever.
struct HttpRequest {
  std::string Url;
  /// "GET" or "POST".
  std::string Method = "POST";
  std::string Body;
  HttpFields Headers;
  /// Whole transfer, connecting included, in milliseconds.
  long TimeoutMs = 8000;
  /// A longer answer is cut off and reported as an error.
  std::size_t MaxResponseBytes = 4u << 20;
};

/// What came back: the HTTP status and body, or the transport's error text.
struct HttpResponse {
  /// HTTP status (0 when no answer arrived).
  long Status = 0;
  std::string Body;
  /// Transport error (connection refused, time-out, TLS, answer too long); empty when an answer came.
  std::string TransportError;
  /// An answer of 2xx and no transport error.
  bool Ok() const { return TransportError.empty() && Status >= 200 && Status < 300; }
  /// The error line for the log: the transport error, or "HTTP <status>" with the start of the body.
  std::string ErrorText() const;
};

/// A request in flight. The worker fills the response and then sets Done; the main thread reads it only then.
class HttpCall {
public:
  /// The transfer has ended (with an answer or an error).
  bool Done() const { return _done.load(std::memory_order_acquire); }
  /// The result; valid once Done().
  const HttpResponse& Response() const { return _response; }

private:
  friend class HttpClient;
  std::atomic<bool> _done{false};
  HttpResponse _response;
};

/// The HTTP transport: libcurl, one worker thread per request, so the frame never waits on the network.
/// TLS certificates and host names are verified; only http and https are followed.
class HttpClient {
public:
  HttpClient();
  /// Aborts the transfers still running and joins their workers.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// The process's client.
  static HttpClient& Shared();
  /// Starts the transfer on a worker and returns at once; poll the call's Done() from the frame.
  std::shared_ptr<const HttpCall> Start(HttpRequest request);
  /// Waits until every transfer started so far has ended (tests and shutdown).
  void WaitAll();

  /// "a=1&b=x%20y": the fields URL-encoded as application/x-www-form-urlencoded, in order.
  static std::string FormEncode(const HttpFields& fields);

private:
  struct Worker {
    std::thread Thread;
    std::shared_ptr<HttpCall> Call;
  };
  static void Run(const HttpRequest& request, HttpCall& call, const std::atomic<bool>& stopping);
  void JoinFinished();

  std::mutex _mutex;
  std::vector<Worker> _workers;
  std::atomic<bool> _stopping{false};
};

/// Requests in flight whose answers are handed out on the thread that calls Deliver (the frame's),
/// so a caller never sees a callback from inside its own call or from another thread.
class HttpCalls {
public:
  /// Starts the request on the shared client; `done` runs from a later Deliver.
  void Start(HttpRequest request, std::function<void(const HttpResponse&)> done);
  /// Runs the callbacks of the requests that have ended, in the order they were started.
  void Deliver();
  /// Requests still waiting for their answer.
  std::size_t Pending() const { return _pending.size(); }

private:
  std::vector<std::pair<std::shared_ptr<const HttpCall>, std::function<void(const HttpResponse&)>>> _pending;
};

}  // namespace sdk
