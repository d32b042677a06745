#pragma once

// Whether this build can run work on another thread. The browser build has no threads: there starting a
// std::thread throws and std::async(std::launch::async) never returns, so work meant for a thread is done
// on the caller's when this is false.
class Threads {
 public:
  static constexpr bool Available() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return false;
#else
    return true;
#endif
  }
};
