/*
 * Opens the HTTP library at run time and hands out a table of its functions. Get runs Open once,
 * and Open fills the table through Bind, stopping at the first missing name.
 */
#include "sdk/curl_library.hpp"

#include <dlfcn.h>

namespace sdk {
namespace {

struct Loaded {
  CurlLibrary Library;
  std::string Error;  // empty once loaded
};

template <typename Fn>
bool Bind(void* handle, const char* name, Fn& fn, std::string& error) {
  fn = reinterpret_cast<Fn>(dlsym(handle, name));
  if (!fn) error = std::string("the HTTP library has no ") + name;
  return fn != nullptr;
}

Loaded Open() {
  Loaded out;
  void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // dlerror may return null, which must not reach the string concatenation.
    const char* why = dlerror();
    out.Error = std::string("the HTTP library libcurl.so.4 cannot be loaded: ") + (why ? why : "unknown error");
    return out;
  }
  CurlLibrary& l = out.Library;
  CURLcode (*globalInit)(long) = nullptr;
  std::string& e = out.Error;
  if (!Bind(handle, "curl_global_init", globalInit, e) || !Bind(handle, "curl_easy_init", l.EasyInit, e) ||
      !Bind(handle, "curl_easy_setopt", l.EasySetopt, e) || !Bind(handle, "curl_easy_perform", l.EasyPerform, e) ||
      !Bind(handle, "curl_easy_getinfo", l.EasyGetinfo, e) ||
      !Bind(handle, "curl_easy_strerror", l.EasyStrerror, e) ||
      !Bind(handle, "curl_easy_cleanup", l.EasyCleanup, e) || !Bind(handle, "curl_slist_append", l.SlistAppend, e) ||
      !Bind(handle, "curl_slist_free_all", l.SlistFreeAll, e))
    return out;
  // libcurl needs its global initialization before other calls, so it is done here, before Get
  // gives the table out.
  if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) e = "the HTTP library did not initialize";
  return out;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string& error) {
  // A failure is kept as well: later calls return nullptr with the same error and do not try
  // again.
  static const Loaded loaded = Open();
  error = loaded.Error;
  return loaded.Error.empty() ? &loaded.Library : nullptr;
}

}  // namespace sdk
