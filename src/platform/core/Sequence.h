#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

// A resumable routine stepped by the scene once per frame (the game's "sequence").
//
//   Sequence IFire() { ...; co_await WaitForSeconds(0.5f); ...; co_await NextFrame(); ... }
//   StartSequence("IFire", IFire());
//
// A Sequence may also co_await another Sequence: the inner one runs to its end first.
// The first step runs inside StartSequence; later steps run in the frame's sequence phase.
// Owner: the component that started it. It ends with the component and when its object is hidden.
struct SequenceWait {
  enum class Kind { None, Seconds, Frame, Until };
  Kind kind = Kind::None;
  double until = 0;                 // Seconds: scaled Time::time at which to resume
  uint64_t frame = 0;               // frame in which the wait began; every wait resumes in a later frame
  std::function<bool()> predicate;  // Until: resume once it holds
};

// Shared by a root sequence and every sequence it awaits.
struct SequenceRoot {
  SequenceWait wait;
  std::coroutine_handle<> resumeAt;  // innermost suspended coroutine
  bool done = false;
};

class [[nodiscard]] Sequence {
 public:
  struct promise_type {
    SequenceRoot* root = nullptr;
    std::coroutine_handle<> continuation;  // the sequence awaiting this one, if any
    bool failed = false;                   // an exception escaped: the whole sequence ends

    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
      struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
          auto& p = h.promise();
          if (p.continuation && !p.failed) return p.continuation;
          if (p.root) p.root->done = true;
          return std::noop_coroutine();
        }
        void await_resume() noexcept {}
      };
      return FinalAwaiter{};
    }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }

  Handle handle() const { return handle_; }
  Handle release() { return std::exchange(handle_, {}); }

  // Awaiting a sequence runs it inside the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    handle_.promise().root = parent.promise().root;
    handle_.promise().continuation = parent;
    return handle_;
  }
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

// co_await WaitForSeconds(s): resume in the first later frame by which s seconds of scaled time have
// passed (never in the same frame; time scale 0 holds it). s <= 0 or not finite waits one frame.
struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// co_await NextFrame(): resume in the next frame's sequence phase.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// co_await WaitUntil(pred): resume in the first later frame in which pred() holds (checked in the
// sequence phase of each frame). An empty predicate resumes next frame.
struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) noexcept;
  void await_resume() const noexcept {}
};
