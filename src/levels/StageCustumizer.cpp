/*
 * Decorates a floor by drawing one of seven patterns, then a template for each row and an x slot
 * for each copy. The templates come from the act, reached through the floor and its level, so
 * without that chain nothing is placed. An empty template list travels as index -1, then a null
 * template, which Place turns into no decoration.
 */
#include "levels/StageCustumizer.h"

#include "levels/ActController.h"
#include "levels/LevelController.h"
#include "levels/StageController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"

namespace {

// A uniform index into a list of n entries; -1 when the list is empty.
int DrawIndex(size_t n) {
  return n == 0 ? -1 : Random::RangeInclusive(0, int(n) - 1);
}

const Template* At(const std::vector<const Template*>& list, int index) {
  return index < 0 ? nullptr : list[size_t(index)];
}

}  // namespace

// Each call adds new copies and removes none from an earlier call.
void StageCustumizer::Custumize() {
  // Filled only when empty, so a list set beforehand is kept and repeated calls do not append the
  // halves again.
  if (Horizontal.empty()) {
    Horizontal.insert(Horizontal.end(), HorizontalLeft.begin(), HorizontalLeft.end());
    Horizontal.insert(Horizontal.end(), HorizontalRight.begin(), HorizontalRight.end());
  }
  StageController* stage = GetComponent<StageController>();
  LevelController* level = stage ? stage->GetLevelController() : nullptr;
  ActController* act = level ? level->myActController.get() : nullptr;
  if (!act) {
    Log::Warning("StageCustumizer: " + gameObject()->name + " has no act to take decorations from");
    return;
  }
  const CustimizationSet& set = act->Set;
  // A missing row falls back to the one below it: with Vertical {0, 1.25}, top items land at 1.25,
  // and with no rows everything sits at 0.
  const float bottom = Vertical.size() > 0 ? Vertical[0] : 0;
  const float middle = Vertical.size() > 1 ? Vertical[1] : bottom;
  const float top = Vertical.size() > 2 ? Vertical[2] : middle;
  // These draw afresh at every call, so two bottomItem() calls in one pattern may give different
  // templates or the same one.
  auto bottomItem = [&] { return At(set.prfBottom, DrawIndex(set.prfBottom.size())); };
  auto middleItem = [&] { return At(set.prfMidItems, DrawIndex(set.prfMidItems.size())); };
  auto topItem = [&] { return At(set.prfTopItems, DrawIndex(set.prfTopItems.size())); };

  switch (Random::RangeInclusive(0, 6)) {
    case 0:
      InstatiateObjectHorizontalRandom(bottomItem(), bottom);
      break;
    case 1:
      InstatiateObjectHorizontalRandom(middleItem(), middle);
      break;
    case 2:
      InstatiateObjectHorizontalRandom(topItem(), top);
      break;
    case 3: {
      // The bottom item must not sit at the middle item's position in its own list. The draw is made
      // among the other positions only, so it ends even when the bottom list has a single entry at
      // that position (then that entry is taken).
      const int mid = DrawIndex(set.prfMidItems.size());
      InstatiateObjectHorizontalRandom(At(set.prfMidItems, mid), middle);
      const int n = int(set.prfBottom.size());
      int pick = -1;
      // With mid outside the bottom list there is nothing to exclude, so the draw is plain. An
      // empty bottom list also ends here, which keeps the range below from going negative.
      if (n == 1 || mid < 0 || mid >= n) {
        pick = DrawIndex(size_t(n));
      } else {
        // Draws from one position fewer, then steps over mid. With n = 4 and mid = 1 the draw is 0
        // to 2: 0 stays 0, 1 becomes 2 and 2 becomes 3, each equally likely.
        pick = Random::RangeInclusive(0, n - 2);
        if (pick >= mid) ++pick;
      }
      InstatiateObjectHorizontalRandom(At(set.prfBottom, pick), bottom);
      break;
    }
    case 4:
      InstatiateObjectHorizontalLeftRandom(bottomItem(), bottom);
      InstatiateObjectHorizontalRightRandom(bottomItem(), bottom);
      break;
    case 5:
      // The two rows draw their slots independently, so both items may share the same x.
      InstatiateObjectHorizontalRandom(middleItem(), middle);
      InstatiateObjectHorizontalRandom(topItem(), top);
      break;
    // Only 6 reaches this branch, since the draw is 0 to 6 inclusive.
    default:
      InstatiateObjectHorizontalLeftRandom(bottomItem(), bottom);
      InstatiateObjectHorizontalRandom(topItem(), top);
      break;
  }
}

GameObject* StageCustumizer::Place(const Template* templ, const std::vector<float>& slots, float yPos) {
  // The empty check must precede the slot draw, because DrawIndex would return -1 and index
  // outside the list.
  if (!templ || slots.empty()) return nullptr;
  GameObject* parent = EnvParent ? EnvParent.get() : gameObject();
  GameObject* copy = Instantiate(*templ, parent);
  if (!copy) return nullptr;
  copy->transform().localPosition = {slots[size_t(DrawIndex(slots.size()))], yPos, InstZ};
  return copy;
}

GameObject* StageCustumizer::InstatiateObjectHorizontalRandom(const Template* templ, float yPos) {
  return Place(templ, Horizontal, yPos);
}

GameObject* StageCustumizer::InstatiateObjectHorizontalLeftRandom(const Template* templ, float yPos) {
  return Place(templ, HorizontalLeft, yPos);
}

GameObject* StageCustumizer::InstatiateObjectHorizontalRightRandom(const Template* templ, float yPos) {
  return Place(templ, HorizontalRight, yPos);
}
