#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/render/Textures.h"

namespace rwd {

// The time limits of every request. A request that goes over one ends with an error text.
struct HttpLimits {
  int connectMs = 10'000;  // to open the connection (name lookup and TLS included)
  int totalMs = 30'000;    // for the whole request, redirects included
  int stallSeconds = 10;   // a transfer that receives no byte for this long is dropped
  int maxRedirects = 3;    // redirects followed, each to http or https only
};

// What a finished request hands back. `error` is empty exactly when the request succeeded.
struct HttpResult {
  std::string error;
  long status = 0;    // the HTTP status of the last response (0 when none arrived)
  std::string body;   // text requests: the body as received
  ImageData picture;  // picture requests: the decoded pixels
  bool ok() const { return error.empty(); }
};

// Web GET requests that never block the frame loop: a request is started, the engine polls
// the client once per frame, and the callback runs on the main thread from poll() once the
// request has finished, successfully or not (always exactly once, unless cancelled).
// Only http and https addresses are fetched, on redirects too; nothing is written to disk.
class Http {
 public:
  using Id = std::uint64_t;
  using Callback = std::function<void(HttpResult&&)>;
  using Deadline = std::chrono::steady_clock::time_point;
  // No deadline but the client's own limits.
  static constexpr Deadline kNoDeadline{};

  // Bodies larger than this fail as text requests unless the caller asks for less.
  static constexpr std::size_t kMaxTextBytes = 256 * 1024;
  // A picture file larger than this, or declaring a side over kMaxPictureSide or more pixels
  // than kMaxPicturePixels, is refused; one that takes longer than kPictureBudget to decode
  // is abandoned.
  static constexpr std::size_t kMaxPictureBytes = 4 * 1024 * 1024;
  static constexpr int kMaxPictureSide = 4096;
  static constexpr long kMaxPicturePixels = 2048L * 2048L;
  static constexpr std::chrono::milliseconds kPictureBudget{2000};
  // A picture is handed back at most this large a side, scaled down where it was decoded: it
  // is shown at most screen-high, and a full-size one stalled the frame that took it into a
  // texture.
  static constexpr int kShownPictureSide = 1024;

  virtual ~Http() = default;
  // Starts a GET whose body is wanted as text, refused once it grows past `maxBytes`. With a
  // `deadline`, the request fails once it passes (a start-up that must go on by a set time
  // gives every one of its requests the same deadline).
  virtual Id getText(const std::string& url, std::size_t maxBytes, Callback done, Deadline deadline = kNoDeadline) = 0;
  // Starts a GET whose body is a picture (PNG or JPEG), handed back decoded to RGBA.
  virtual Id getPicture(const std::string& url, Callback done, Deadline deadline = kNoDeadline) = 0;
  // Drops a request; its callback will not run. Unknown or finished ids are ignored.
  virtual void cancel(Id id) = 0;
  // Engine side, once per frame: moves the transfers on and runs the callbacks of those done.
  virtual void poll() = 0;
  // Engine side, in headless runs instead of poll(): waits until every request, and any
  // request a callback starts, has been handed back (each within its limits), so a headless
  // run sees a download finish in the frame it started in, whatever the machine's speed.
  virtual void finishAll() = 0;
  // Requests started and not yet handed back.
  virtual std::size_t pending() const = 0;
};

// True for an address this client will fetch: "http://" or "https://" (any letter case)
// followed by a host, with no whitespace or control characters.
bool isFetchableUrl(const std::string& url);

// The real client (libcurl) with the given limits.
std::unique_ptr<Http> createHttp(const HttpLimits& limits = {});

}  // namespace rwd
