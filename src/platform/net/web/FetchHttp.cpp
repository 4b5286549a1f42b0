/*
 * Runs text and picture downloads through the browser's fetch and hands their results to the
 * callers' callbacks from poll(). A request stores a heap-held slot in a map and starts a fetch
 * pointing at it; the fetch's callbacks write status, bytes and flags there, and poll() later
 * turns the slot into a result. A finished slot holds no open fetch, which is what lets poll()
 * erase it. Nothing is delivered unless poll() or finishAll() is called.
 */
#include "platform/net/web/FetchHttp.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <utility>
#include <vector>

#include "platform/net/PictureDecoder.h"

namespace rwd {

namespace {

using Clock = std::chrono::steady_clock;

FetchHttp::Slot& slotOf(emscripten_fetch_t* f) { return *static_cast<FetchHttp::Slot*>(f->userData); }

void onSuccess(emscripten_fetch_t* f) {
  FetchHttp::Slot& s = slotOf(f);
  s.status = f->status;
  if (f->numBytes > s.maxBytes) {
    s.tooLarge = true;
  } else {
    // The bytes are copied out because closing the fetch below frees its buffer.
    s.body.assign(f->data, static_cast<std::size_t>(f->numBytes));
  }
  s.finished = true;
  s.fetch = nullptr;
  emscripten_fetch_close(f);
}

void onError(emscripten_fetch_t* f) {
  FetchHttp::Slot& s = slotOf(f);
  // A fetch closed early carries status -1, which reads as 65535 in this unsigned short; it is
  // stored as 0, so one value stands for having no HTTP answer.
  s.status = f->status == static_cast<unsigned short>(-1) ? 0 : f->status;
  // An answer with an error status is told apart in poll(); none at all is told here.
  if (s.error.empty() && s.status == 0) s.error = "no answer (a network error, or refused by the browser)";
  s.finished = true;
  // Closed by whoever asked for the close, or here once the browser gave up.
  if (s.fetch) {
    s.fetch = nullptr;
    emscripten_fetch_close(f);
  }
}

void onProgress(emscripten_fetch_t* f) {
  FetchHttp::Slot& s = slotOf(f);
  s.lastByte = Clock::now();
  // The declared length, or what has come so far: either over the limit ends the transfer.
  if (f->totalBytes > s.maxBytes || f->dataOffset + f->numBytes > s.maxBytes) s.tooLarge = true;
}

std::string shownUrl(const std::string& url) {
  std::string shown;
  // The cast keeps UTF-8 bytes of 0x80 and up as they are: as a signed char they would be negative
  // and count as control characters. A newline becomes '?', so the address stays on one line of
  // the message.
  for (char c : url.substr(0, 120)) shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
  return shown;
}

}  // namespace

std::unique_ptr<Http> createHttp(const HttpLimits& limits) { return std::make_unique<FetchHttp>(limits); }

FetchHttp::FetchHttp(const HttpLimits& limits) : limits_(limits) {}

FetchHttp::~FetchHttp() {
  // Closing comes before the map is destroyed because onError still writes into the slot during
  // the close. The waiting callbacks are not run.
  for (auto& [id, r] : requests_) {
    if (r.slot->fetch) close(*r.slot, "the web client closed");
  }
}

Http::Id FetchHttp::getText(const std::string& url, std::size_t maxBytes, Callback done, Deadline deadline) {
  return request(url, maxBytes, false, std::move(done), deadline);
}

Http::Id FetchHttp::getPicture(const std::string& url, Callback done, Deadline deadline) {
  return request(url, kMaxPictureBytes, true, std::move(done), deadline);
}

Http::Id FetchHttp::request(const std::string& url, std::size_t maxBytes, bool picture, Callback done, Deadline deadline) {
  const Id id = next_++;
  Request r;
  r.url = url;
  r.picture = picture;
  r.deadline = deadline;
  r.done = std::move(done);
  r.slot = std::make_unique<Slot>();
  Slot& s = *r.slot;
  s.maxBytes = maxBytes;
  s.lastByte = Clock::now();
  // A refused request is stored as an already finished slot, so the caller gets an id as usual and
  // hears the error from poll(), not from inside this call.
  if (!isFetchableUrl(url)) {
    s.finished = true;
    s.error = "refused address \"" + shownUrl(url) + "\" (only http and https are fetched)";
  } else if (deadline != kNoDeadline && Clock::now() >= deadline) {
    s.finished = true;
    s.error = "not fetched: its deadline had passed (" + url + ")";
  } else {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned>(limits_.totalMs);
    attr.onsuccess = &onSuccess;
    attr.onerror = &onError;
    attr.onprogress = &onProgress;
    // The slot has its own heap allocation, so this address stays valid when r is moved into the
    // map below.
    attr.userData = &s;
    s.fetch = emscripten_fetch(&attr, url.c_str());
    if (!s.fetch) {
      s.finished = true;
      s.error = "the HTTP client could not start a request";
    }
  }
  requests_.emplace(id, std::move(r));
  return id;
}

void FetchHttp::close(Slot& slot, std::string error) {
  // The slot lets go of the fetch first, since onError closes a fetch it still finds there and
  // this one would be closed twice.
  emscripten_fetch_t* f = std::exchange(slot.fetch, nullptr);
  slot.error = std::move(error);
  slot.finished = true;
  // Calls onError at once with the error above kept, then frees the fetch.
  if (f) emscripten_fetch_close(f);
}

void FetchHttp::cancel(Id id) {
  auto it = requests_.find(id);
  if (it == requests_.end()) return;
  // Erasing the request drops its callback uncalled. An id that is unknown or already taken out by
  // poll() is ignored.
  if (it->second.slot->fetch) close(*it->second.slot, "cancelled");
  requests_.erase(it);
}

void FetchHttp::poll() {
  const auto now = Clock::now();
  std::vector<std::pair<Callback, HttpResult>> ready;
  for (auto it = requests_.begin(); it != requests_.end();) {
    Request& r = it->second;
    Slot& s = *r.slot;
    if (!s.finished) {
      // The first broken limit gives the message, and the closed request falls through to be
      // delivered in this same pass. The stall clock starts with the request, so waiting for the
      // first byte counts too.
      if (s.tooLarge) {
        close(s, "response from " + r.url + " larger than " + std::to_string(s.maxBytes) + " bytes");
      } else if (r.deadline != kNoDeadline && now >= r.deadline) {
        close(s, "its deadline passed before it finished (" + r.url + ")");
      } else if (now - s.lastByte >= std::chrono::seconds(limits_.stallSeconds)) {
        close(s, "stalled: no byte for " + std::to_string(limits_.stallSeconds) + " s (" + r.url + ")");
      } else {
        ++it;
        continue;
      }
    }
    HttpResult res;
    res.status = s.status;
    if (s.tooLarge && s.error.empty()) {
      res.error = "response from " + r.url + " larger than " + std::to_string(s.maxBytes) + " bytes";
    } else if (!s.error.empty()) {
      // onError does not know the address, so its message is recognised by how it begins and
      // completed here.
      res.error = s.error.rfind("no answer", 0) == 0 ? s.error + " (" + r.url + ")" : s.error;
    } else if (s.status < 200 || s.status > 299) {
      res.error = "HTTP status " + std::to_string(s.status) + " from " + r.url;
    }
    if (res.ok() && r.picture) {
      // Decoded here, between frames: the page has one thread, and a picture is at most
      // kShownPictureSide a side once decoded.
      PictureDecoder::Limits limits;
      limits.maxSide = kMaxPictureSide;
      limits.maxPixels = kMaxPicturePixels;
      limits.budget = kPictureBudget;
      limits.fitSide = kShownPictureSide;
      if (!PictureDecoder::decode(s.body, limits, res.picture, res.error)) res.picture = {};
    } else if (res.ok()) {
      res.body = std::move(s.body);
    }
    ready.emplace_back(std::move(r.done), std::move(res));
    it = requests_.erase(it);
  }
  // Callbacks run after the bookkeeping, so one that starts or cancels a request is safe.
  for (auto& [done, res] : ready) {
    if (done) done(std::move(res));
  }
}

void FetchHttp::finishAll() { poll(); }

}  // namespace rwd
