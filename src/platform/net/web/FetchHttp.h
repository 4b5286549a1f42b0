#pragma once
#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "platform/net/Http.h"

struct emscripten_fetch_t;

namespace rwd {

// The browser's web client: every request is a fetch of the page's own (emscripten_fetch, an
// XMLHttpRequest underneath), which the browser carries out between frames. Its callbacks only
// note what happened; poll() applies the limits (size, stall, deadline), decodes pictures and
// hands results back, so a callback of the game never runs inside the browser's event.
// What the browser keeps to itself: redirects are followed by it (up to its own limit, to http
// and https only), a connection has no limit of its own apart from the whole request's, and an
// address of another site is fetched only when that site allows it (CORS).
class FetchHttp : public Http {
 public:
  explicit FetchHttp(const HttpLimits& limits);
  ~FetchHttp() override;
  FetchHttp(const FetchHttp&) = delete;
  FetchHttp& operator=(const FetchHttp&) = delete;

  Id getText(const std::string& url, std::size_t maxBytes, Callback done, Deadline deadline = kNoDeadline) override;
  Id getPicture(const std::string& url, Callback done, Deadline deadline = kNoDeadline) override;
  void cancel(Id id) override;
  void poll() override;
  // A page cannot wait: this moves on what has arrived, as poll() does.
  void finishAll() override;
  std::size_t pending() const override { return requests_.size(); }

  // What a fetch's callbacks write; owned by the request, reached through the fetch's user data.
  struct Slot {
    emscripten_fetch_t* fetch = nullptr;  // open until finished or closed
    bool finished = false;
    bool tooLarge = false;
    long status = 0;
    std::string body;
    std::string error;
    std::size_t maxBytes = 0;
    std::chrono::steady_clock::time_point lastByte;
  };

 private:
  struct Request {
    std::string url;
    bool picture = false;
    Deadline deadline = kNoDeadline;
    Callback done;
    std::unique_ptr<Slot> slot;
  };
  Id request(const std::string& url, std::size_t maxBytes, bool picture, Callback done, Deadline deadline);
  // Ends an open fetch with `error` (the browser drops the transfer).
  static void close(Slot& slot, std::string error);

  HttpLimits limits_;
  Id next_ = 1;
  std::map<Id, Request> requests_;
};

}  // namespace rwd
