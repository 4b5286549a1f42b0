#pragma once
#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <vector>

#include "platform/net/Http.h"

namespace rwd {

struct CurlLibrary;

// The libcurl client: every request is an easy handle on one multi handle, moved on by
// poll() without waiting. libcurl itself is opened on a worker thread at the first request
// (a run that fetches nothing never opens it); requests made before it is ready wait in a
// queue. Pictures are decoded off the main
// thread once their bytes are in, so a large picture costs no frame time either.
class CurlHttp : public Http {
 public:
  explicit CurlHttp(const HttpLimits& limits);
  ~CurlHttp() override;
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;

  Id getText(const std::string& url, std::size_t maxBytes, Callback done, Deadline deadline = kNoDeadline) override;
  Id getPicture(const std::string& url, Callback done, Deadline deadline = kNoDeadline) override;
  void cancel(Id id) override;
  void poll() override;
  void finishAll() override;
  std::size_t pending() const override;

 private:
  struct Transfer;
  struct Request {
    Id id = 0;
    std::string url;
    std::size_t maxBytes = 0;
    bool picture = false;
    Deadline deadline = kNoDeadline;
    Callback done;
  };
  struct Decode {
    Callback done;
    std::future<HttpResult> result;
    // Raised to abandon the decode (a cancel, or the client going away).
    std::shared_ptr<std::atomic<bool>> stop;
  };
  struct Loaded {
    std::unique_ptr<CurlLibrary> library;
    std::string error;
  };
  using Ready = std::vector<std::pair<Callback, HttpResult>>;
  void startLoading();
  Id request(const std::string& url, std::size_t maxBytes, bool picture, Callback done, Deadline deadline);
  // Takes the loaded library once the worker is done (waiting for it when `wait`); true when
  // requests can be started.
  bool libraryReady(bool wait, Ready& ready);
  void startTransfer(Request r, Ready& ready);
  void finishTransfer(Id id, int code, Ready& ready);
  static void fail(Request& r, std::string error, Ready& ready);

  HttpLimits limits_;
  std::future<Loaded> loading_;
  std::unique_ptr<CurlLibrary> curl_;
  std::string loadError_;  // set when libcurl could not be opened: every request fails with it
  void* multi_ = nullptr;  // CURLM*, kept out of this header
  Id next_ = 1;
  std::vector<Request> queued_;  // refused at once, or waiting for the library
  std::map<Id, std::unique_ptr<Transfer>> transfers_;
  std::map<Id, Decode> decodes_;
  std::vector<std::future<HttpResult>> abandoned_;  // decodes of cancelled requests, awaited at exit
};

}  // namespace rwd
