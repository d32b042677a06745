#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/Ref.h"

// Appends to a list of handles whose targets may be destroyed meanwhile (what a creator made during a
// run). Before the list would grow its storage, the handles that read empty are dropped, keeping the
// order of the rest: the list stays about as long as what still lives, at an amortised constant cost.
template <typename T>
void AppendKeepingLive(std::vector<Ref<T>>& list, T* item) {
  if (list.size() == list.capacity())
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }), list.end());
  list.emplace_back(item);
}
