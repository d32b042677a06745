#pragma once

#include <functional>
#include <utility>
#include <vector>

// A list of handlers without arguments (a button's press, release and click; a page view's drags).
// Invoke calls them in the order added, on a copy of the list, so a handler may add or remove handlers.
class UIEvent {
 public:
  using Handler = std::function<void()>;

  void AddListener(Handler handler) { listeners.push_back(std::move(handler)); }
  void RemoveAllListeners() { listeners.clear(); }
  int listenerCount() const { return static_cast<int>(listeners.size()); }
  void Invoke() const {
    auto copy = listeners;
    for (const auto& h : copy)
      if (h) h();
  }

  std::vector<Handler> listeners;
};
