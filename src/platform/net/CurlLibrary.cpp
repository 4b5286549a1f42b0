/*
 * Opens libcurl at run time through SDL and fills the table of function pointers that the web
 * client calls through. load() must succeed before any of them is used.
 */
#include "platform/net/CurlLibrary.h"

#include <SDL.h>

#include <type_traits>

namespace rwd {

bool CurlLibrary::load(std::string& error) {
  handle_ = SDL_LoadObject(RWD_CURL_LIBRARY);
  // Nothing has been looked up yet, so every pointer is still null here.
  if (!handle_) {
    error = std::string("cannot load " RWD_CURL_LIBRARY ": ") + SDL_GetError();
    return false;
  }
  bool ok = true;
  auto find = [&](auto& fn, const char* name) {
    fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(SDL_LoadFunction(handle_, name));
    // Lookups go on after a miss, but the error keeps the first missing name; one miss makes the
    // whole load fail.
    if (!fn && ok) {
      error = std::string(RWD_CURL_LIBRARY " lacks ") + name;
      ok = false;
    }
  };
  find(global_init, "curl_global_init");
  find(global_cleanup, "curl_global_cleanup");
  find(multi_init, "curl_multi_init");
  find(multi_cleanup, "curl_multi_cleanup");
  find(multi_add_handle, "curl_multi_add_handle");
  find(multi_remove_handle, "curl_multi_remove_handle");
  find(multi_perform, "curl_multi_perform");
  find(multi_info_read, "curl_multi_info_read");
  find(multi_poll, "curl_multi_poll");
  find(easy_init, "curl_easy_init");
  find(easy_cleanup, "curl_easy_cleanup");
  find(easy_setopt, "curl_easy_setopt");
  find(easy_getinfo, "curl_easy_getinfo");
  find(easy_strerror, "curl_easy_strerror");
  return ok;
}

}  // namespace rwd
