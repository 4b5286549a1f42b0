/*
 * Carries web GETs and picture decodes forward in small steps, so the thread that drives them need
 * not wait for the network. A request is queued, checked and started by poll(), received by curl's
 * callbacks into a Transfer, then turned by finishTransfer into a result or into a decode on a
 * worker. Results gather in a local list whose callbacks poll() runs last. The request's id ties
 * these stages together. The queue and the maps have no lock, so the public methods must be called
 * from one thread; a worker touches only what was handed to it.
 */
#include "platform/net/CurlHttp.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>

#include "platform/net/CurlLibrary.h"
#include "platform/net/PictureDecoder.h"

namespace rwd {

// curl holds raw pointers into this object (write target, progress data, error buffer), so it must
// stay at one address while its handle lives. The handle has to leave the multi handle before the
// destructor cleans it up, and the library must outlive it.
struct CurlHttp::Transfer {
  const CurlLibrary* curl = nullptr;
  CURL* easy = nullptr;
  std::string url;
  std::string body;
  std::size_t maxBytes = 0;
  bool tooLarge = false;
  bool picture = false;
  Callback done;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  // A stall is measured as such: the time since the last byte came in.
  int stallSeconds = 10;
  // Starts at a count no transfer reports, so the first progress report, even one of 0 bytes,
  // restarts the stall clock.
  curl_off_t received = -1;
  std::chrono::steady_clock::time_point lastByte;
  bool stalled = false;
  bool pastDeadline = false;
  ~Transfer() {
    if (easy) curl->easy_cleanup(easy);
  }
};

namespace {

CURLM* multiOf(void* p) { return static_cast<CURLM*>(p); }

// The body goes into memory only, and only up to the cap: taking less than was handed in
// makes curl abort the transfer with a write error.
template <class T>
size_t collect(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<T*>(user);
  const size_t n = size * count;
  // A body of exactly maxBytes passes. With a cap of 262144 and 262000 bytes held, a piece of 200
  // would make 262200, so it is turned down whole and the flag tells finishTransfer why.
  if (t->body.size() + n > t->maxBytes) {
    t->tooLarge = true;
    return 0;
  }
  t->body.append(data, n);
  return n;
}

}  // namespace

std::unique_ptr<Http> createHttp(const HttpLimits& limits) { return std::make_unique<CurlHttp>(limits); }

CurlHttp::CurlHttp(const HttpLimits& limits) : limits_(limits) {}

void CurlHttp::startLoading() {
  // Does nothing while a load is running, after one succeeded or after one failed: a failed load
  // is not tried again.
  if (loading_.valid() || curl_ || !loadError_.empty()) return;
  loading_ = std::async(std::launch::async, [] {
    Loaded out;
    auto lib = std::make_unique<CurlLibrary>();
    if (!lib->load(out.error)) return out;
    if (lib->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      out.error = "libcurl could not start";
      return out;
    }
    out.library = std::move(lib);
    return out;
  });
}

// The order matters: a load still running is waited for so that its global_init gets its
// global_cleanup, handles leave the multi handle before they are freed, and the library goes last.
// Callbacks of unfinished requests do not run.
CurlHttp::~CurlHttp() {
  if (loading_.valid()) {
    Loaded l = loading_.get();
    curl_ = std::move(l.library);
  }
  for (auto& [id, t] : transfers_) curl_->multi_remove_handle(multiOf(multi_), t->easy);
  transfers_.clear();
  // A decode in progress is told to stop and gives up within a row of its picture, so going
  // away never waits for a slow picture.
  for (auto& [id, d] : decodes_) d.stop->store(true);
  // A second loop, so that all the decodes have been told to stop before the first wait begins.
  for (auto& [id, d] : decodes_) {
    if (d.result.valid()) d.result.wait();
  }
  for (auto& f : abandoned_) f.wait();
  if (curl_) {
    if (multi_) curl_->multi_cleanup(multiOf(multi_));
    curl_->global_cleanup();
  }
}

Http::Id CurlHttp::getText(const std::string& url, std::size_t maxBytes, Callback done, Deadline deadline) {
  // The caller can only lower the cap: asking for 1 MiB still gives 262144 bytes.
  return request(url, std::min(maxBytes, kMaxTextBytes), false, std::move(done), deadline);
}

Http::Id CurlHttp::getPicture(const std::string& url, Callback done, Deadline deadline) {
  return request(url, kMaxPictureBytes, true, std::move(done), deadline);
}

Http::Id CurlHttp::request(const std::string& url, std::size_t maxBytes, bool picture, Callback done, Deadline deadline) {
  // Requests start from the next poll(): the callback never runs inside the call that asked.
  const Id id = next_++;
  startLoading();
  queued_.push_back(Request{id, url, maxBytes, picture, deadline, std::move(done)});
  return id;
}

namespace {

// libcurl's progress report, about once a second and at every piece that arrives: the transfer
// ends once no byte came for its stall time (libcurl's own low-speed check averages over a
// window, which let a trickle run half as long again).
template <class T>
int watchStall(void* data, curl_off_t, curl_off_t now, curl_off_t, curl_off_t) {
  auto* t = static_cast<T*>(data);
  const auto at = std::chrono::steady_clock::now();
  // Any change of the count restarts the clock, a fall as well as a rise.
  if (now != t->received) {
    t->received = now;
    t->lastByte = at;
    return 0;
  }
  if (at - t->lastByte >= std::chrono::seconds(t->stallSeconds)) {
    t->stalled = true;
    // A non-zero return makes curl abort the transfer; the flag lets finishTransfer report a stall
    // instead of curl's general abort text.
    return 1;
  }
  return 0;
}

}  // namespace

// Takes the callback out of the request and only lists it with its error; poll() runs it later.
void CurlHttp::fail(Request& r, std::string error, Ready& ready) {
  HttpResult res;
  res.error = std::move(error);
  ready.emplace_back(std::move(r.done), std::move(res));
}

bool CurlHttp::libraryReady(bool wait, Ready& ready) {
  if (curl_) return true;
  if (loading_.valid()) {
    // A wait of zero seconds just asks whether the worker is done, which keeps poll() from
    // blocking.
    if (!wait && loading_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    // get() works once and leaves loading_ invalid, so the outcome is kept in curl_ and loadError_
    // for later calls.
    Loaded l = loading_.get();
    curl_ = std::move(l.library);
    loadError_ = l.error;
    if (curl_) {
      multi_ = curl_->multi_init();
      if (!multi_) loadError_ = "libcurl could not start";
    }
  }
  return curl_ && multi_;
}

void CurlHttp::startTransfer(Request r, Ready& ready) {
  auto t = std::make_unique<Transfer>();
  t->curl = curl_.get();
  t->easy = curl_->easy_init();
  if (!t->easy) return fail(r, "the HTTP client could not start a request", ready);
  t->url = r.url;
  t->maxBytes = r.maxBytes;
  t->picture = r.picture;
  t->done = std::move(r.done);
  t->stallSeconds = limits_.stallSeconds;
  t->lastByte = std::chrono::steady_clock::now();
  long totalMs = limits_.totalMs;
  if (r.deadline != kNoDeadline) {
    // The deadline is a point in time, so time spent in the queue counts against it. With 4000 ms
    // left and a total limit of 30000, the request gets 4000 and a time-out is blamed on the
    // deadline; with 45000 left it keeps 30000. Zero must not get through, as curl reads a
    // time-out of 0 as none.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(r.deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) {
      // The callback has already moved into the transfer, which dies on return, so it goes back to
      // the request for fail() to find.
      r.done = std::move(t->done);
      return fail(r, "not fetched: its deadline had passed (" + t->url + ")", ready);
    }
    if (left < totalMs) {
      totalMs = static_cast<long>(left);
      t->pastDeadline = true;  // a time-out now is the deadline's
    }
  }
  CURL* e = t->easy;
  // easy_setopt is variadic and converts nothing, so numbers must be passed as exactly long or
  // curl_off_t, hence the 1L and the casts below.
  auto set = curl_->easy_setopt;
  // Every limit must take; a libcurl that refuses one (too old, built without it) gets no request.
  bool ok = set(e, CURLOPT_URL, t->url.c_str()) == CURLE_OK;
  // A refusal here is not yet a failure: ok turns false only if the older bit mask is refused too.
  // Both forms cover redirects as well as the first address.
  if (set(e, CURLOPT_PROTOCOLS_STR, "http,https") != CURLE_OK || set(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") != CURLE_OK) {
    const long web = CURLPROTO_HTTP | CURLPROTO_HTTPS;  // libcurl before 7.85
    ok = ok && set(e, CURLOPT_PROTOCOLS, web) == CURLE_OK && set(e, CURLOPT_REDIR_PROTOCOLS, web) == CURLE_OK;
  }
  ok = ok && set(e, CURLOPT_HTTPGET, 1L) == CURLE_OK;
  ok = ok && set(e, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
  ok = ok && set(e, CURLOPT_MAXREDIRS, static_cast<long>(limits_.maxRedirects)) == CURLE_OK;
  ok = ok && set(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.connectMs)) == CURLE_OK;
  ok = ok && set(e, CURLOPT_TIMEOUT_MS, totalMs) == CURLE_OK;
  // Progress reports are off by default; without this line watchStall would not be called.
  ok = ok && set(e, CURLOPT_NOPROGRESS, 0L) == CURLE_OK;
  ok = ok && set(e, CURLOPT_XFERINFODATA, t.get()) == CURLE_OK;
  ok = ok && set(e, CURLOPT_XFERINFOFUNCTION, &watchStall<Transfer>) == CURLE_OK;
  // This stops a body whose declared length is over the cap; collect() catches one that declares
  // no length.
  ok = ok && set(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBytes)) == CURLE_OK;
  ok = ok && set(e, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
  ok = ok && set(e, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
  ok = ok && set(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
  ok = ok && set(e, CURLOPT_ERRORBUFFER, t->errorBuffer) == CURLE_OK;
  // The id travels as a pointer value, and poll() reads it back to find the transfer.
  ok = ok && set(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<std::uintptr_t>(r.id))) == CURLE_OK;
  ok = ok && set(e, CURLOPT_WRITEDATA, t.get()) == CURLE_OK;
  ok = ok && set(e, CURLOPT_WRITEFUNCTION, &collect<Transfer>) == CURLE_OK;
  set(e, CURLOPT_USERAGENT, "RunwayDock3D");
  if (!ok) {
    r.done = std::move(t->done);
    return fail(r, "this libcurl cannot apply the request's limits; nothing was fetched", ready);
  }
  if (curl_->multi_add_handle(multiOf(multi_), e) != CURLM_OK) {
    r.done = std::move(t->done);
    return fail(r, "the HTTP client could not start a request", ready);
  }
  // Moving the unique_ptr leaves the Transfer itself in place, so the pointers given to curl stay
  // good.
  transfers_[r.id] = std::move(t);
}

void CurlHttp::cancel(Id id) {
  if (auto it = transfers_.find(id); it != transfers_.end()) {
    // The handle must leave the multi handle before erase() destroys the Transfer and cleans it
    // up.
    curl_->multi_remove_handle(multiOf(multi_), it->second->easy);
    transfers_.erase(it);
  }
  if (auto it = decodes_.find(id); it != decodes_.end()) {
    it->second.stop->store(true);
    // Destroying a future from std::async waits for its task, so it is parked here rather than
    // dropped, and cancel() returns at once.
    abandoned_.push_back(std::move(it->second.result));
    decodes_.erase(it);
  }
  std::erase_if(queued_, [id](const Request& r) { return r.id == id; });
}

void CurlHttp::finishTransfer(Id id, int code, Ready& ready) {
  auto it = transfers_.find(id);
  if (it == transfers_.end()) return;
  std::unique_ptr<Transfer> t = std::move(it->second);
  transfers_.erase(it);
  curl_->multi_remove_handle(multiOf(multi_), t->easy);
  HttpResult r;
  curl_->easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &r.status);
  const auto result = static_cast<CURLcode>(code);
  // The flags raised by the callbacks are looked at before curl's code, because curl would report
  // those endings only as a write error or an abort.
  if (t->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    r.error = "response from " + t->url + " larger than " + std::to_string(t->maxBytes) + " bytes";
  } else if (t->stalled) {
    r.error = "stalled: no byte for " + std::to_string(t->stallSeconds) + " s (" + t->url + ")";
  } else if (result == CURLE_OPERATION_TIMEDOUT && t->pastDeadline) {
    r.error = "its deadline passed before it finished (" + t->url + ")";
  } else if (result != CURLE_OK) {
    r.error = std::string(curl_->easy_strerror(result));
    if (t->errorBuffer[0]) r.error += std::string(": ") + t->errorBuffer;
    r.error += " (" + t->url + ")";
  } else if (r.status < 200 || r.status > 299) {
    r.error = "HTTP status " + std::to_string(r.status) + " from " + t->url;
  }
  // Text results and failures are finished here, and a failure carries no body. Only a picture
  // that arrived well goes on to a decode.
  if (!r.ok() || !t->picture) {
    if (r.ok()) r.body = std::move(t->body);
    ready.emplace_back(std::move(t->done), std::move(r));
    return;
  }
  Decode d;
  d.done = std::move(t->done);
  // Shared with the worker, so the flag outlives the Decode entry that cancel() erases while the
  // worker may still read it.
  d.stop = std::make_shared<std::atomic<bool>>(false);
  d.result = std::async(std::launch::async, [bytes = std::move(t->body), status = r.status, stop = d.stop] {
    HttpResult out;
    out.status = status;
    PictureDecoder::Limits limits;
    limits.maxSide = kMaxPictureSide;
    limits.maxPixels = kMaxPicturePixels;
    limits.budget = kPictureBudget;
    limits.cancel = stop.get();
    limits.fitSide = kShownPictureSide;
    if (!PictureDecoder::decode(bytes, limits, out.picture, out.error)) out.picture = {};
    return out;
  });
  decodes_.emplace(id, std::move(d));
}

void CurlHttp::poll() {
  // Callbacks run after the bookkeeping, so one that starts or cancels a request is safe.
  Ready ready;
  if (!queued_.empty()) {
    std::vector<Request> waiting;
    // Looping over a swapped-out list lets requests that must wait go back into queued_, in their
    // old order, without disturbing the loop.
    waiting.swap(queued_);
    for (Request& r : waiting) {
      if (!isFetchableUrl(r.url)) {
        std::string shown;
        // The address goes into an error text, so it is cut to 120 characters and control
        // characters such as line breaks become question marks.
        for (char c : r.url.substr(0, 120)) shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
        fail(r, "refused address \"" + shown + "\" (only http and https are fetched)", ready);
      } else if (libraryReady(false, ready)) {
        startTransfer(std::move(r), ready);
      } else if (!loadError_.empty()) {
        fail(r, "no web access: " + loadError_, ready);
      } else {
        queued_.push_back(std::move(r));
      }
    }
  }
  if (!transfers_.empty()) {
    int running = 0;
    curl_->multi_perform(multiOf(multi_), &running);
    int left = 0;
    while (CURLMsg* m = curl_->multi_info_read(multiOf(multi_), &left)) {
      if (m->msg != CURLMSG_DONE) continue;
      void* priv = nullptr;
      curl_->easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &priv);
      // The result code is copied into the call before finishTransfer removes the handle, after
      // which m may no longer be read.
      finishTransfer(static_cast<Id>(reinterpret_cast<std::uintptr_t>(priv)), m->data.result, ready);
    }
  }
  for (auto it = decodes_.begin(); it != decodes_.end();) {
    if (it->second.result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++it;
      continue;
    }
    ready.emplace_back(std::move(it->second.done), it->second.result.get());
    it = decodes_.erase(it);
  }
  // Only futures that are already done are dropped, so their destructors do not hold up the frame.
  std::erase_if(abandoned_, [](auto& f) { return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
  for (auto& [done, r] : ready) {
    if (done) done(std::move(r));
  }
}

void CurlHttp::finishAll() {
  // Requests started by callbacks count as pending, so the loop goes on for them too.
  while (pending() > 0) {
    if (!queued_.empty()) {
      Ready none;
      // Blocks until the load has ended; otherwise the loop would spin on poll() while requests
      // sit in the queue.
      libraryReady(true, none);
    }
    poll();
    if (!transfers_.empty()) {
      // Sleeps until a socket has something to do, at most 50 ms, then goes round again.
      curl_->multi_poll(multiOf(multi_), nullptr, 0, 50, nullptr);
    } else if (!decodes_.empty()) {
      decodes_.begin()->second.result.wait();
    }
  }
}

std::size_t CurlHttp::pending() const { return queued_.size() + transfers_.size() + decodes_.size(); }

}  // namespace rwd
