#pragma once
#include <string>

#include <curl/curl.h>

namespace sdk {

/// The HTTP transport library, opened on the first request rather than at process start: the game
/// starts without loading it and the libraries it pulls in.
struct CurlLibrary {
  CURL* (*EasyInit)() = nullptr;
  CURLcode (*EasySetopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*EasyPerform)(CURL*) = nullptr;
  CURLcode (*EasyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
  const char* (*EasyStrerror)(CURLcode) = nullptr;
  void (*EasyCleanup)(CURL*) = nullptr;
  curl_slist* (*SlistAppend)(curl_slist*, const char*) = nullptr;
  void (*SlistFreeAll)(curl_slist*) = nullptr;

  /// The library, opened and initialized once (thread safe); nullptr when it cannot be, with why in `error`.
  static const CurlLibrary* Get(std::string& error);
};

}  // namespace sdk
