// The web client on its own: nothing blocks, callbacks come from poll(), limits hold.
#include <gtest/gtest.h>

#include <vector>

#include <chrono>
#include <thread>

#include "platform/net/Http.h"
#include "support/TestHttpServer.h"

namespace {

using rwd::Http;
using rwd::HttpResult;

// Polls like the frame loop does until nothing is pending; the longest poll in milliseconds.
double pollUntilDone(Http& http, double limitSeconds = 10) {
  double longest = 0;
  const auto t0 = std::chrono::steady_clock::now();
  // Giving up after `limitSeconds` is silent: the loop just ends and unanswered results keep their
  // initial values, so callers find out from their own checks. The limit is tested between polls,
  // so it cannot interrupt a `poll()` that blocks.
  while (http.pending() > 0 && std::chrono::steady_clock::now() - t0 < std::chrono::duration<double>(limitSeconds)) {
    const auto a = std::chrono::steady_clock::now();
    http.poll();
    // Only the `poll()` call is timed. The 1 ms sleep below stays outside the measurement, so the
    // figure is the time a frame would lose to the client.
    longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count());
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return longest;
}

TEST(Http, CallbackRunsFromPollOnlyAndOnce) {
  TestHttpServer server;
  server.serve("/a", "hello");
  auto http = rwd::createHttp();
  int calls = 0;
  std::string body;
  http->getText(server.base() + "/a", Http::kMaxTextBytes, [&](HttpResult&& r) {
    ++calls;
    body = r.body;
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.status, 200);
  });
  // No poll has happened yet, so the request must be pending with its callback still unrun,
  // however fast the local server answers.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(http->pending(), 1u);
  pollUntilDone(*http);
  // One more poll after the result was delivered: a client that kept the finished request would
  // run the callback again and make `calls` 2.
  http->poll();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(body, "hello");
}

TEST(Http, CancelledRequestsNeverCallBackAndRefusedOnesCallBackAtThePoll) {
  TestHttpServer server;
  server.serve("/a", "hello");
  auto http = rwd::createHttp();
  bool cancelledCalled = false;
  const Http::Id id = http->getText(server.base() + "/a", 100, [&](HttpResult&&) { cancelledCalled = true; });
  http->cancel(id);
  std::string error;
  http->getPicture("file:///etc/hostname", [&](HttpResult&& r) { error = r.error; });
  // Still empty straight after the call: the refusal is not reported from inside `getPicture` but
  // waits for a poll, like any other result.
  EXPECT_EQ(error, "");
  pollUntilDone(*http);
  EXPECT_FALSE(cancelledCalled);
  EXPECT_NE(error.find("refused address"), std::string::npos) << error;
}

TEST(Http, RedirectsAreFollowedThreeTimesAtMost) {
  TestHttpServer server;
  // Builds the chain /r0 → /r1 → /r2 → /r3 → /r4, where only /r4 has a body. Starting at /r1 takes
  // three redirects, just within the default limit; starting at /r0 takes four, one too many.
  for (int i = 0; i < 4; ++i) {
    TestHttpServer::Route r;
    r.status = 302;
    r.headers.push_back("Location: /r" + std::to_string(i + 1));
    server.route("/r" + std::to_string(i), r);
  }
  server.serve("/r4", "end");
  auto http = rwd::createHttp();
  HttpResult three, four;
  http->getText(server.base() + "/r1", 100, [&](HttpResult&& r) { three = std::move(r); });
  http->getText(server.base() + "/r0", 100, [&](HttpResult&& r) { four = std::move(r); });
  pollUntilDone(*http);
  EXPECT_TRUE(three.ok()) << three.error;
  EXPECT_EQ(three.body, "end");
  EXPECT_FALSE(four.ok());
  EXPECT_NE(four.error.find("redirect"), std::string::npos) << four.error;
}

TEST(Http, AStalledServerEndsInAnErrorWithinTheLimitWithoutBlockingAPoll) {
  TestHttpServer server;
  TestHttpServer::Route r;
  r.stall = true;
  server.route("/slow", r);
  rwd::HttpLimits limits;
  // Far below the default 10 s stall limit, so the total limit is the one that ends this request.
  limits.totalMs = 800;
  auto http = rwd::createHttp(limits);
  HttpResult got;
  http->getText(server.base() + "/slow", 100, [&](HttpResult&& res) { got = std::move(res); });
  const auto t0 = std::chrono::steady_clock::now();
  const double longest = pollUntilDone(*http);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_FALSE(got.ok());
  // The lower bound rules out a request that failed at once instead of waiting out its 800 ms. The
  // upper bound also catches `pollUntilDone` giving up, which would take 10 s.
  EXPECT_GT(seconds, 0.7);
  EXPECT_LT(seconds, 5.0);
  EXPECT_LT(longest, 50.0);  // generous on a shared machine; the benchmark measures it properly
}

// The limits a request gets unless told otherwise: 10 s to connect, 30 s in all, 10 s without a
// byte, three redirects.
TEST(Http, TheDefaultLimits) {
  const rwd::HttpLimits l;
  // Compared as one vector so that a failure prints all four values together.
  EXPECT_EQ(std::vector<int>({l.connectMs, l.totalMs, l.stallSeconds, l.maxRedirects}), std::vector<int>({10'000, 30'000, 10, 3}));
}

// A stall is measured as such: no byte for the stall time ends the request, named as a stall,
// while a body that keeps coming, however slowly, is not one.
TEST(Http, AStallIsTimeWithNoByteAndATrickleIsNone) {
  TestHttpServer server;
  TestHttpServer::Route silent;
  silent.body = std::string(50, 'x');
  silent.silentAfter = 3;
  server.route("/silent", silent);
  TestHttpServer::Route trickle;
  trickle.body = std::string(8, 'y');
  trickle.trickleMs = 400;  // 3.2 s in all, never 1 s without a byte
  server.route("/trickle", trickle);
  rwd::HttpLimits limits;
  limits.stallSeconds = 1;
  auto http = rwd::createHttp(limits);
  HttpResult stalled, slow;
  // Both requests run on the same client, so the silent one ending after about a second must not
  // take the trickling one with it.
  http->getText(server.base() + "/silent", 100, [&](HttpResult&& res) { stalled = std::move(res); });
  http->getText(server.base() + "/trickle", 100, [&](HttpResult&& res) { slow = std::move(res); });
  const auto t0 = std::chrono::steady_clock::now();
  pollUntilDone(*http);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_NE(stalled.error.find("stalled: no byte for 1 s"), std::string::npos) << stalled.error;
  EXPECT_TRUE(slow.ok()) << slow.error;
  EXPECT_EQ(slow.body, std::string(8, 'y'));
  EXPECT_GT(seconds, 2.5);  // the trickle ran well past the stall time
}

// A deadline ends a request when it passes, whatever the client's own limits; one already
// passed is not fetched at all.
TEST(Http, ADeadlineEndsTheRequestWhenItPasses) {
  TestHttpServer server;
  TestHttpServer::Route r;
  r.stall = true;
  server.route("/slow", r);
  auto http = rwd::createHttp();
  HttpResult late, past;
  const auto t0 = std::chrono::steady_clock::now();
  // The deadline is a point in time on the steady clock, not a duration, so both are worked out
  // from the same `t0`. At 600 ms it comes well before the default limits of 10 s and 30 s.
  http->getText(server.base() + "/slow", 100, [&](HttpResult&& res) { late = std::move(res); }, t0 + std::chrono::milliseconds(600));
  http->getText(server.base() + "/slow", 100, [&](HttpResult&& res) { past = std::move(res); }, t0 - std::chrono::seconds(1));
  pollUntilDone(*http);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  // "deadline" alone would also match the message for one already passed; the 0.5 s lower bound
  // below shows that this request really waited.
  EXPECT_NE(late.error.find("deadline"), std::string::npos) << late.error;
  EXPECT_NE(past.error.find("deadline had passed"), std::string::npos) << past.error;
  EXPECT_GT(seconds, 0.5);
  EXPECT_LT(seconds, 3.0);
}

TEST(Http, DecodedPictureIsRgbaInRowOrder) {
  TestHttpServer server;
  static const unsigned char png[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
                                      0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4,
                                      0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00, 0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
                                      0xcf, 0xc0, 0x00, 0x42, 0x0d, 0x00, 0x0f, 0x7a, 0x03, 0x7e, 0x77, 0xe9, 0x7f, 0x97, 0x00,
                                      0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  // The length is passed explicitly because the bytes contain zeros, at which a string built from
  // the pointer alone would end.
  server.serve("/p.png", std::string(reinterpret_cast<const char*>(png), sizeof png), "image/png");
  auto http = rwd::createHttp();
  HttpResult got;
  http->getPicture(server.base() + "/p.png", [&](HttpResult&& r) { got = std::move(r); });
  pollUntilDone(*http);
  ASSERT_TRUE(got.ok()) << got.error;
  // These stop the test on a wrong size, before the pixels are compared.
  ASSERT_EQ(got.picture.width, 2);
  ASSERT_EQ(got.picture.height, 1);
  // Four bytes a pixel, left to right: opaque red, then blue with alpha 128, about half. Different
  // colours show up swapped channels or reversed pixels, and blue staying at 255 shows that colour
  // is not multiplied by alpha.
  EXPECT_EQ(got.picture.rgba, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 128}));
}

}  // namespace
