#include "platform/net/CurlHttp.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "platform/net/PictureDecoder.h"

namespace rwd {

struct CurlHttp::Transfer {
  CURL* easy = nullptr;
  std::string url;
  std::string body;
  std::size_t maxBytes = 0;
  bool tooLarge = false;
  bool picture = false;
  Callback done;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
  }
};

namespace {

CURLM* multiOf(void* p) { return static_cast<CURLM*>(p); }

}  // namespace

bool isFetchableUrl(const std::string& url) {
  std::string lower;
  for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::size_t rest = 0;
  if (lower.rfind("http://", 0) == 0) rest = 7;
  else if (lower.rfind("https://", 0) == 0) rest = 8;
  else return false;
  if (url.size() <= rest || url[rest] == '/') return false;
  return std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; });
}

std::unique_ptr<Http> createHttp(const HttpLimits& limits) { return std::make_unique<CurlHttp>(limits); }

CurlHttp::CurlHttp(const HttpLimits& limits) : limits_(limits) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  multi_ = curl_multi_init();
}

CurlHttp::~CurlHttp() {
  for (auto& [id, t] : transfers_) curl_multi_remove_handle(multiOf(multi_), t->easy);
  transfers_.clear();
  for (auto& [id, d] : decodes_) {
    if (d.result.valid()) d.result.wait();
  }
  for (auto& f : abandoned_) f.wait();
  if (multi_) curl_multi_cleanup(multiOf(multi_));
  curl_global_cleanup();
}

Http::Id CurlHttp::getText(const std::string& url, std::size_t maxBytes, Callback done) {
  return start(url, std::min(maxBytes, kMaxTextBytes), false, std::move(done));
}

Http::Id CurlHttp::getPicture(const std::string& url, Callback done) {
  return start(url, kMaxPictureBytes, true, std::move(done));
}

Http::Id CurlHttp::start(const std::string& url, std::size_t maxBytes, bool picture, Callback done) {
  const Id id = next_++;
  auto fail = [&](std::string error) {
    HttpResult r;
    r.error = std::move(error);
    failedAtStart_.emplace_back(id, std::move(r));
    failedCallbacks_[id] = std::move(done);
    return id;
  };
  if (!isFetchableUrl(url)) return fail("refused address \"" + url + "\" (only http and https are fetched)");
  auto t = std::make_unique<Transfer>();
  t->easy = curl_easy_init();
  if (!t->easy || !multi_) return fail("the HTTP client could not start");
  t->url = url;
  t->maxBytes = maxBytes;
  t->picture = picture;
  t->done = std::move(done);
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(limits_.maxRedirects));
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.connectMs));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.totalMs));
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits_.stallSeconds));
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_USERAGENT, "RunwayDock3D");
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
  curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)));
  // The body goes into memory only, and only up to the cap: taking less than was handed in
  // makes curl abort the transfer with a write error.
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* user) -> size_t {
    auto* tr = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (tr->body.size() + n > tr->maxBytes) {
      tr->tooLarge = true;
      return 0;
    }
    tr->body.append(data, n);
    return n;
  });
  if (curl_multi_add_handle(multiOf(multi_), e) != CURLM_OK) return fail("the HTTP client could not start");
  transfers_[id] = std::move(t);
  return id;
}

void CurlHttp::cancel(Id id) {
  if (auto it = transfers_.find(id); it != transfers_.end()) {
    curl_multi_remove_handle(multiOf(multi_), it->second->easy);
    transfers_.erase(it);
  }
  if (auto it = decodes_.find(id); it != decodes_.end()) {
    abandoned_.push_back(std::move(it->second.result));
    decodes_.erase(it);
  }
  failedCallbacks_.erase(id);
  std::erase_if(failedAtStart_, [id](auto& p) { return p.first == id; });
}

void CurlHttp::finishTransfer(Id id, int code, std::vector<std::pair<Callback, HttpResult>>& ready) {
  auto it = transfers_.find(id);
  if (it == transfers_.end()) return;
  std::unique_ptr<Transfer> t = std::move(it->second);
  transfers_.erase(it);
  curl_multi_remove_handle(multiOf(multi_), t->easy);
  HttpResult r;
  curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &r.status);
  const auto result = static_cast<CURLcode>(code);
  if (t->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    r.error = "response from " + t->url + " larger than " + std::to_string(t->maxBytes) + " bytes";
  } else if (result != CURLE_OK) {
    r.error = std::string(curl_easy_strerror(result));
    if (t->errorBuffer[0]) r.error += std::string(": ") + t->errorBuffer;
    r.error += " (" + t->url + ")";
  } else if (r.status < 200 || r.status > 299) {
    r.error = "HTTP status " + std::to_string(r.status) + " from " + t->url;
  }
  if (!r.ok() || !t->picture) {
    if (r.ok()) r.body = std::move(t->body);
    ready.emplace_back(std::move(t->done), std::move(r));
    return;
  }
  Decode d;
  d.done = std::move(t->done);
  d.status = r.status;
  d.result = std::async(std::launch::async, [bytes = std::move(t->body), status = r.status] {
    HttpResult out;
    out.status = status;
    PictureDecoder::decode(bytes, kMaxPictureSide, out.picture, out.error);
    return out;
  });
  decodes_.emplace(id, std::move(d));
}

void CurlHttp::poll() {
  // Callbacks run after the bookkeeping, so one that starts or cancels a request is safe.
  std::vector<std::pair<Callback, HttpResult>> ready;
  for (auto& [id, r] : failedAtStart_) {
    ready.emplace_back(std::move(failedCallbacks_[id]), std::move(r));
    failedCallbacks_.erase(id);
  }
  failedAtStart_.clear();
  if (!transfers_.empty()) {
    int running = 0;
    curl_multi_perform(multiOf(multi_), &running);
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(multiOf(multi_), &left)) {
      if (m->msg != CURLMSG_DONE) continue;
      void* priv = nullptr;
      curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &priv);
      finishTransfer(static_cast<Id>(reinterpret_cast<std::uintptr_t>(priv)), m->data.result, ready);
    }
  }
  for (auto it = decodes_.begin(); it != decodes_.end();) {
    if (it->second.result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++it;
      continue;
    }
    HttpResult r = it->second.result.get();
    if (!r.ok()) r.picture = {};
    ready.emplace_back(std::move(it->second.done), std::move(r));
    it = decodes_.erase(it);
  }
  std::erase_if(abandoned_, [](auto& f) { return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
  for (auto& [done, r] : ready) {
    if (done) done(std::move(r));
  }
}

void CurlHttp::finishAll() {
  while (pending() > 0) {
    poll();
    if (!transfers_.empty()) {
      curl_multi_poll(multiOf(multi_), nullptr, 0, 50, nullptr);
    } else if (!decodes_.empty()) {
      decodes_.begin()->second.result.wait();
    }
  }
}

std::size_t CurlHttp::pending() const { return transfers_.size() + decodes_.size() + failedAtStart_.size(); }

}  // namespace rwd
