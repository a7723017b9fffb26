#pragma once
// Timed sequences as C++20 coroutines.
//
//   Routine StartEngineIE() {
//     co_await seconds(0.5f);   // scaled seconds: a time scale of 0 holds it
//     ...
//   }
//   startRoutine("StartEngineIE", StartEngineIE());
//
// Starting runs the body at once up to its first wait; every wait, even of 0 seconds, yields at
// least one frame (endOfFrame resumes at the end of the current frame). A routine ends when its
// body returns, when it is stopped by name, or when its component is destroyed or its object
// deactivated.

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace og {

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Until };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  float seconds = 0.f;
  std::function<bool()> until;
};

class Routine {
 public:
  struct promise_type {
    WaitRequest wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  /// Runs the body up to its next wait.
  void resume() {
    if (handle_ && !handle_.done()) handle_.resume();
  }
  WaitRequest& wait() { return handle_.promise().wait; }
  std::exception_ptr error() const { return handle_ ? handle_.promise().error : nullptr; }
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

 private:
  Handle handle_;
};

/// The awaitable behind every wait.
struct WaitAwaitable {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = std::move(request); }
  void await_resume() const noexcept {}
};

/// Waits `s` seconds of scaled game time (at least one frame).
inline WaitAwaitable seconds(float s) { return {{WaitKind::Seconds, s, {}}}; }
/// Waits until the next frame's routine phase.
inline WaitAwaitable nextFrame() { return {{WaitKind::NextFrame, 0.f, {}}}; }
/// Waits until the end of the current frame, after rendering.
inline WaitAwaitable endOfFrame() { return {{WaitKind::EndOfFrame, 0.f, {}}}; }
/// Waits until `pred` is true, checked once per frame from the next frame on.
inline WaitAwaitable until(std::function<bool()> pred) { return {{WaitKind::Until, 0.f, std::move(pred)}}; }

}  // namespace og
