#pragma once
#include <exception>
#include <utility>
#if __has_include(<coroutine>)
#include <coroutine>
namespace rwd::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace rwd::coro
#else
// The browser build's C++ library (emscripten's) still keeps coroutines under experimental.
#include <experimental/coroutine>
namespace rwd::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace rwd::coro
#endif

namespace rwd {

// A delayed routine written as a C++ coroutine: `co_await WaitSeconds{7.f};` waits seconds of
// game time. Start one with Behaviour::startRoutine; it ends early with the behaviour's object.
class Routine {
 public:
  struct promise_type {
    float wait = 0.f;  // seconds asked for by the last co_await
    Routine get_return_object() { return Routine{coro::coroutine_handle<promise_type>::from_promise(*this)}; }
    coro::suspend_never initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { destroy(); }

  bool done() const { return !h_ || h_.done(); }
  float pendingWait() const { return h_ ? h_.promise().wait : 0.f; }
  void resume() {
    if (!done()) h_.resume();
  }

 private:
  void destroy() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// Awaitable: suspends the routine for `seconds` of game time (0 = until the next frame).
struct WaitSeconds {
  float seconds = 0.f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = seconds; }
  void await_resume() const noexcept {}
};

}  // namespace rwd
