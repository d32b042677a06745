#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Component;

// The components one frame pass visits (their FixedUpdate, Update, LateUpdate, or their sequences), kept
// in order of Awake so a pass runs them in that order. A pass costs what it visits, not what the scene
// holds: components that do nothing in the pass are never in the list.
//
// Invariants: entries are sorted by the components' Awake serial, a component has at most one entry;
// an entry is live (visited) or stale (left out, dropped once a quarter of the list is stale). Entries may be
// added and removed during a pass: one added after the entry being visited is visited in the same pass, one
// added before it is not, exactly as if the pass checked every component of the scene in order.
class ComponentList {
 public:
  // Makes c's entry live, adding it at its place in the order when it has none.
  void Add(Component* c, uint64_t serial);
  // Makes c's entry stale; nothing when it has none or is stale already.
  void Remove(const Component* c, uint64_t serial);

  // Visits every live entry in order; fn may add and remove entries (of this list too).
  template <typename Fn>
  void ForEach(Fn&& fn);
  // Drops the entries of components that are going to be freed (`gone(c)` true) at once, even during a
  // pass, and the stale entries when there are many of them and no pass runs.
  template <typename Gone>
  void Drop(Gone&& gone);

  size_t liveCount() const { return entries_.size() - stale_; }

 private:
  struct Entry {
    Component* component;
    uint64_t serial;
    bool live;
  };
  size_t Find(uint64_t serial) const;  // the index of the entry with that serial, or where it would go
  void TidyStale();

  std::vector<Entry> entries_;
  size_t stale_ = 0;
  // The entry being visited while a pass runs; it can go to -1 when the entries before it are dropped.
  std::ptrdiff_t cursor_ = 0;
  bool visiting_ = false;
};

template <typename Fn>
void ComponentList::ForEach(Fn&& fn) {
  visiting_ = true;
  for (cursor_ = 0; cursor_ < std::ptrdiff_t(entries_.size()); ++cursor_) {
    const Entry& e = entries_[size_t(cursor_)];
    if (e.live) fn(e.component);
  }
  visiting_ = false;
  TidyStale();
}

template <typename Gone>
void ComponentList::Drop(Gone&& gone) {
  size_t kept = 0;
  std::ptrdiff_t cursorAfter = cursor_;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    const bool drop = gone(e.component) || (!e.live && !visiting_);
    if (drop) {
      if (!e.live) --stale_;
      // An entry dropped at or before the one being visited moves the pass back by one, so the pass
      // goes on with the entry that followed.
      if (visiting_ && std::ptrdiff_t(i) <= cursor_) --cursorAfter;
      continue;
    }
    entries_[kept++] = e;
  }
  entries_.resize(kept);
  cursor_ = cursorAfter;
}
