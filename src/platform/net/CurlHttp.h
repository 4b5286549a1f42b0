#pragma once
#include <future>
#include <map>
#include <memory>
#include <vector>

#include "platform/net/Http.h"

namespace rwd {

// The libcurl client: every request is an easy handle on one multi handle, moved on by
// poll() without waiting. Pictures are decoded off the main thread once their bytes are in,
// so a large picture costs no frame time either.
class CurlHttp : public Http {
 public:
  explicit CurlHttp(const HttpLimits& limits);
  ~CurlHttp() override;
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;

  Id getText(const std::string& url, std::size_t maxBytes, Callback done) override;
  Id getPicture(const std::string& url, Callback done) override;
  void cancel(Id id) override;
  void poll() override;
  void finishAll() override;
  std::size_t pending() const override;

 private:
  struct Transfer;
  struct Decode {
    Callback done;
    long status = 0;
    std::future<HttpResult> result;
  };
  Id start(const std::string& url, std::size_t maxBytes, bool picture, Callback done);
  void finishTransfer(Id id, int code, std::vector<std::pair<Callback, HttpResult>>& ready);

  HttpLimits limits_;
  void* multi_ = nullptr;  // CURLM*, kept out of this header
  Id next_ = 1;
  std::map<Id, std::unique_ptr<Transfer>> transfers_;
  std::map<Id, Decode> decodes_;
  std::vector<std::pair<Id, HttpResult>> failedAtStart_;  // handed back at the next poll
  std::map<Id, Callback> failedCallbacks_;
  std::vector<std::future<HttpResult>> abandoned_;  // decodes of cancelled requests, awaited at exit
};

}  // namespace rwd
