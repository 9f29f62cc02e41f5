/*
 * Runs each HTTP request as a blocking curl transfer on its own thread and passes the result back
 * through a shared call object. Start creates the call and its worker; Run fills the response and
 * sets the done flag as its very last step, so a reader that has seen the flag may read the
 * response without a lock. The mutex guards the worker list alone. HttpCalls sits on top: it pairs
 * calls with callbacks and depends on its owner calling Deliver regularly.
 */
#include "sdk/http_client.hpp"

#include "sdk/curl_library.hpp"

#include <algorithm>

namespace sdk {
namespace {

// Shared by both curl callbacks. It lives on the stack of Run, which works because EasyPerform
// returns only after the last callback.
struct Transfer {
  std::string* Body;
  std::size_t Limit;
  bool TooLong = false;
  const std::atomic<bool>* Stopping;
};

std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  // Tested before appending, so the body never grows past the limit. With a limit of 10 and 8
  // bytes held, a piece of 2 is kept and a piece of 3 ends the transfer.
  if (t->Body->size() + n > t->Limit) {
    t->TooLong = true;
    return 0;  // makes curl end the transfer with a write error
  }
  t->Body->append(data, n);
  return n;
}

// A non-zero result makes curl abort, which is how the client's destructor cuts running transfers
// short.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->Stopping->load() ? 1 : 0;
}

// RFC 3986 percent-encoding: everything but letters, digits and "-._~" as %XX.
void AppendEscaped(std::string& out, const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char ch : text) {
    // Plain char may be signed; without the cast a byte above 127 could give a negative index into
    // kHex. A space is 0x20, so the digits are 2 and 0: "%20".
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
}

}  // namespace

std::string HttpResponse::ErrorText() const {
  if (!TransportError.empty()) return TransportError;
  return "HTTP " + std::to_string(Status) + (Body.empty() ? "" : ": " + Body.substr(0, 200));
}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
  // Must come before the join, or the destructor would wait for each transfer to finish or time
  // out.
  _stopping = true;
  WaitAll();
}

HttpClient& HttpClient::Shared() {
  static HttpClient client;
  return client;
}

std::shared_ptr<const HttpCall> HttpClient::Start(HttpRequest request) {
  auto call = std::make_shared<HttpCall>();
  std::lock_guard lock(_mutex);
  JoinFinished();
  // The worker shares ownership of the call, so the caller may drop its pointer early. It also
  // uses the client's stop flag, which stays alive because the destructor joins first.
  _workers.push_back(Worker{std::thread([call, request = std::move(request), this] { Run(request, *call, _stopping); }),
                            call});
  return call;
}

void HttpClient::WaitAll() {
  std::vector<Worker> workers;
  {
    // The list is taken out under the lock and joined outside it, so a Start on another thread
    // isn't held up meanwhile.
    std::lock_guard lock(_mutex);
    workers.swap(_workers);
  }
  for (Worker& w : workers) w.Thread.join();
}

// The caller must hold the mutex. These joins are short, since a worker sets its done flag as its
// last step.
void HttpClient::JoinFinished() {
  auto finished = std::partition(_workers.begin(), _workers.end(), [](const Worker& w) { return !w.Call->Done(); });
  for (auto it = finished; it != _workers.end(); ++it) it->Thread.join();
  _workers.erase(finished, _workers.end());
}

void HttpClient::Run(const HttpRequest& request, HttpCall& call, const std::atomic<bool>& stopping) {
  HttpResponse& out = call._response;
  std::string loadError;
  const CurlLibrary* lib = CurlLibrary::Get(loadError);
  CURL* curl = lib ? lib->EasyInit() : nullptr;
  if (!curl) {
    out.TransportError = lib ? "the HTTP transport could not start" : loadError;
    // A failed start must be marked done too, or Deliver would keep the request pending for ever.
    call._done.store(true, std::memory_order_release);
    return;
  }
  Transfer transfer{&out.Body, request.MaxResponseBytes, false, &stopping};
  curl_slist* headers = nullptr;
  for (const auto& [name, value] : request.Headers) headers = lib->SlistAppend(headers, (name + ": " + value).c_str());
  char error[CURL_ERROR_SIZE] = {0};
  lib->EasySetopt(curl, CURLOPT_URL, request.Url.c_str());
  lib->EasySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  lib->EasySetopt(curl, CURLOPT_NOSIGNAL, 1L);
  lib->EasySetopt(curl, CURLOPT_TIMEOUT_MS, request.TimeoutMs);
  lib->EasySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  lib->EasySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  lib->EasySetopt(curl, CURLOPT_ERRORBUFFER, error);
  lib->EasySetopt(curl, CURLOPT_WRITEFUNCTION, &OnData);
  lib->EasySetopt(curl, CURLOPT_WRITEDATA, &transfer);
  lib->EasySetopt(curl, CURLOPT_NOPROGRESS, 0L);
  lib->EasySetopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  lib->EasySetopt(curl, CURLOPT_XFERINFODATA, &transfer);
  if (headers) lib->EasySetopt(curl, CURLOPT_HTTPHEADER, headers);
  if (request.Method == "POST") {
    lib->EasySetopt(curl, CURLOPT_POST, 1L);
    // The explicit size lets a body containing zero bytes go out whole. Curl doesn't copy the
    // body, so the request has to outlive EasyPerform.
    lib->EasySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.Body.size()));
    lib->EasySetopt(curl, CURLOPT_POSTFIELDS, request.Body.c_str());
  }
  const CURLcode code = lib->EasyPerform(curl);
  if (code == CURLE_OK) {
    // An answer such as 404 also arrives here with an empty TransportError; Ok() tells it apart by
    // its status.
    lib->EasyGetinfo(curl, CURLINFO_RESPONSE_CODE, &out.Status);
  } else if (transfer.TooLong) {
    out.TransportError = "the answer is longer than " + std::to_string(request.MaxResponseBytes) + " bytes";
  } else {
    out.TransportError = error[0] ? error : lib->EasyStrerror(code);
  }
  // A transfer that broke off may have left part of a body, which must not pass for an answer.
  if (code != CURLE_OK) out.Body.clear();
  lib->SlistFreeAll(headers);
  lib->EasyCleanup(curl);
  call._done.store(true, std::memory_order_release);
}

void HttpCalls::Start(HttpRequest request, std::function<void(const HttpResponse&)> done) {
  _pending.emplace_back(HttpClient::Shared().Start(std::move(request)), std::move(done));
}

// The start order holds within one call: a later request that ends sooner is delivered by an
// earlier Deliver.
void HttpCalls::Deliver() {
  // Callbacks run after the list is settled: one may start a new request.
  auto finished = std::stable_partition(_pending.begin(), _pending.end(), [](const auto& p) { return !p.first->Done(); });
  std::vector<std::pair<std::shared_ptr<const HttpCall>, std::function<void(const HttpResponse&)>>> done(
      std::make_move_iterator(finished), std::make_move_iterator(_pending.end()));
  _pending.erase(finished, _pending.end());
  for (auto& [call, fn] : done)
    if (fn) fn(call->Response());
}

std::string HttpClient::FormEncode(const HttpFields& fields) {
  std::string form;
  for (const auto& [name, value] : fields) {
    if (!form.empty()) form += '&';
    AppendEscaped(form, name);
    form += '=';
    AppendEscaped(form, value);
  }
  return form;
}

}  // namespace sdk
