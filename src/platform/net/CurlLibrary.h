#pragma once
#define CURL_DISABLE_TYPECHECK
#define CURL_DISABLE_DEPRECATION  // the older protocol options serve as a fall-back
#include <curl/curl.h>

#include <string>

namespace rwd {

// libcurl's entry points, loaded from the shared library when the web client starts rather
// than linked into the game: linking it makes the dynamic loader map and initialise libcurl
// and its two dozen libraries before main(), which delayed the first frame by about 11 ms on
// the development machine. Loading happens on a worker thread at the first request, so no
// frame waits for it.
struct CurlLibrary {
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_global_cleanup) global_cleanup = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_multi_poll) multi_poll = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;

  // The library stays mapped once opened (a process opens it once; threads of its name
  // lookups may still be winding down when the client goes).
  CurlLibrary() = default;
  CurlLibrary(const CurlLibrary&) = delete;
  CurlLibrary& operator=(const CurlLibrary&) = delete;

  // Opens the library named at build time (RWD_CURL_LIBRARY) and finds every entry point;
  // false with `error` set when it is missing or too old.
  bool load(std::string& error);

 private:
  void* handle_ = nullptr;
};

}  // namespace rwd
