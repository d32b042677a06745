#pragma once

#include <functional>

#include "platform/ui/PageView.h"

// The market's page view: the platform's page view that also tells its market when a drag begins and
// ends (the market snaps to a whole page after every drag).
class CustomScrollView : public PageView {
 public:
  std::function<void()> onBeginDragCallback;
  std::function<void()> onEndDragCallback;

  void InitializeEvents(std::function<void()> begin, std::function<void()> end);

 protected:
  void OnBeginDrag() override;
  void OnEndDrag() override;
};
