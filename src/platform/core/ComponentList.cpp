#include "platform/core/ComponentList.h"

#include <algorithm>

size_t ComponentList::Find(uint64_t serial) const {
  return size_t(std::lower_bound(entries_.begin(), entries_.end(), serial,
                                 [](const Entry& e, uint64_t s) { return e.serial < s; }) -
                entries_.begin());
}

void ComponentList::Add(Component* c, uint64_t serial) {
  // Components mostly wake in order and join at the end.
  const size_t at = entries_.empty() || entries_.back().serial < serial ? entries_.size() : Find(serial);
  if (at < entries_.size() && entries_[at].serial == serial) {
    if (!entries_[at].live) {
      entries_[at].live = true;
      --stale_;
    }
    return;
  }
  entries_.insert(entries_.begin() + std::ptrdiff_t(at), Entry{c, serial, true});
  // An entry put at or before the one being visited keeps the pass on the same component.
  if (visiting_ && std::ptrdiff_t(at) <= cursor_) ++cursor_;
}

void ComponentList::Remove(const Component* c, uint64_t serial) {
  const size_t at = Find(serial);
  if (at >= entries_.size() || entries_[at].component != c || !entries_[at].live) return;
  entries_[at].live = false;
  ++stale_;
}

void ComponentList::TidyStale() {
  // Amortised: a stale entry costs a skipped slot until a quarter of the list is stale.
  if (stale_ < 16 || stale_ * 4 < entries_.size()) return;
  Drop([](const Component*) { return false; });
}
