#include <gtest/gtest.h>

#include "platform/core/RefList.h"
#include "platform/core/Scene.h"
#include "support/TestScene.h"

// A creator's list over a long run: it keeps every object that lives, in order, and stays about as long
// as what lives however many were made and destroyed.
TEST(RefList, KeepsTheLiveInOrderAndStaysBounded) {
  TestScene t;
  std::vector<Ref<GameObject>> list;
  std::vector<GameObject*> keep;
  for (int i = 0; i < 5000; ++i) {
    GameObject* g = t->CreateObject("made " + std::to_string(i));
    AppendKeepingLive(list, g);
    if (i % 1000 == 0)
      keep.push_back(g);
    else
      Destroy(g);
    t.StepFrames(1);
  }
  EXPECT_LE(list.size(), 64u);
  std::vector<GameObject*> live;
  for (const Ref<GameObject>& r : list)
    if (r) live.push_back(r.get());
  EXPECT_EQ(live, keep);
}
