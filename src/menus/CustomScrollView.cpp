/*
 * Passes the start and end of a drag to two stored callbacks, each run after the base class has
 * handled the event and skipped when empty.
 */
#include "menus/CustomScrollView.h"

#include <utility>

void CustomScrollView::InitializeEvents(std::function<void()> begin, std::function<void()> end) {
  onBeginDragCallback = std::move(begin);
  onEndDragCallback = std::move(end);
}

void CustomScrollView::OnBeginDrag() {
  PageView::OnBeginDrag();
  if (onBeginDragCallback) onBeginDragCallback();
}

void CustomScrollView::OnEndDrag() {
  PageView::OnEndDrag();
  if (onEndDragCallback) onEndDragCallback();
}
