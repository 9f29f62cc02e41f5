#include "sdk/http_client.hpp"

#include <curl/curl.h>

#include <algorithm>

namespace sdk {
namespace {

struct Transfer {
  std::string* Body;
  std::size_t Limit;
  bool TooLong = false;
  const std::atomic<bool>* Stopping;
};

std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  if (t->Body->size() + n > t->Limit) {
    t->TooLong = true;
    return 0;  // makes curl end the transfer with a write error
  }
  t->Body->append(data, n);
  return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->Stopping->load() ? 1 : 0;
}

void InitOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

std::string HttpResponse::ErrorText() const {
  if (!TransportError.empty()) return TransportError;
  return "HTTP " + std::to_string(Status) + (Body.empty() ? "" : ": " + Body.substr(0, 200));
}

HttpClient::HttpClient() { InitOnce(); }

HttpClient::~HttpClient() {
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
  _workers.push_back(Worker{std::thread([call, request = std::move(request), this] { Run(request, *call, _stopping); }),
                            call});
  return call;
}

void HttpClient::WaitAll() {
  std::vector<Worker> workers;
  {
    std::lock_guard lock(_mutex);
    workers.swap(_workers);
  }
  for (Worker& w : workers) w.Thread.join();
}

void HttpClient::JoinFinished() {
  auto finished = std::partition(_workers.begin(), _workers.end(), [](const Worker& w) { return !w.Call->Done(); });
  for (auto it = finished; it != _workers.end(); ++it) it->Thread.join();
  _workers.erase(finished, _workers.end());
}

void HttpClient::Run(const HttpRequest& request, HttpCall& call, const std::atomic<bool>& stopping) {
  HttpResponse& out = call._response;
  CURL* curl = curl_easy_init();
  if (!curl) {
    out.TransportError = "the HTTP transport could not start";
    call._done.store(true, std::memory_order_release);
    return;
  }
  Transfer transfer{&out.Body, request.MaxResponseBytes, false, &stopping};
  curl_slist* headers = nullptr;
  for (const auto& [name, value] : request.Headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());
  char error[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(curl, CURLOPT_URL, request.Url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.TimeoutMs);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  if (request.Method == "POST") {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.Body.size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.Body.c_str());
  }
  const CURLcode code = curl_easy_perform(curl);
  if (code == CURLE_OK) {
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.Status);
  } else if (transfer.TooLong) {
    out.TransportError = "the answer is longer than " + std::to_string(request.MaxResponseBytes) + " bytes";
  } else {
    out.TransportError = error[0] ? error : curl_easy_strerror(code);
  }
  if (code != CURLE_OK) out.Body.clear();
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  call._done.store(true, std::memory_order_release);
}

void HttpCalls::Start(HttpRequest request, std::function<void(const HttpResponse&)> done) {
  _pending.emplace_back(HttpClient::Shared().Start(std::move(request)), std::move(done));
}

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
  InitOnce();
  CURL* curl = curl_easy_init();
  std::string form;
  for (const auto& [name, value] : fields) {
    if (!form.empty()) form += '&';
    for (const std::string* part : {&name, &value}) {
      char* escaped = curl_easy_escape(curl, part->c_str(), static_cast<int>(part->size()));
      form += escaped ? escaped : "";
      curl_free(escaped);
      if (part == &name) form += '=';
    }
  }
  curl_easy_cleanup(curl);
  return form;
}

}  // namespace sdk
