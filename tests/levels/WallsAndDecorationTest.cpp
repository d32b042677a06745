/*
 * Checks how floors look: the shades an act derives from its base colour, the wall colours that
 * shift as the player climbs, and the decorations placed on each floor. The colour tests compare
 * wall renderers with palette entries picked by height above the active floor. The decoration
 * tests read the positions of the copies under a floor's "Env"; the pattern tests decorate one
 * floor many times and look only at the copies each round appended.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "TowerWorld.h"
#include "levels/ActController.h"
#include "levels/LevelController.h"
#include "levels/MainLevelManager.h"
#include "levels/StageController.h"
#include "levels/StageCustumizer.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/TemplateRegistry.h"

namespace {

using nlohmann::json;

// Compares all four channels, alpha included, since a gliding colour comes close to its target
// without having to equal it.
bool Near(const Color& a, const Color& b, float eps = 1e-4f) {
  return std::fabs(a.r - b.r) < eps && std::fabs(a.g - b.g) < eps && std::fabs(a.b - b.b) < eps &&
         std::fabs(a.a - b.a) < eps;
}

Color Front(LevelController* level, int k) {
  return level->Stages[size_t(k)]->myFront->color;
}

Color Back(LevelController* level, int k) {
  return level->Stages[size_t(k)]->myBack->color;
}

TEST(ActPalette, TheFiveUpperShadesShareTheBaseHueAndDarken) {
  TowerWorld w;
  ActController* act = w.levels->Acts[0].get();
  // The base is half transparent while the shades are expected opaque, so alpha must not be
  // carried over. Initialize() runs again because the shades were derived from the old base.
  act->Palatte[0] = {1, 0, 0, 0.5f};  // hue 0
  act->Initialize();
  // Hue 0: red = value, green = blue = value x (1 - saturation); opaque.
  const float expected[6][2] = {{0, 0},          {0.07f, 0.875f}, {0.14f, 0.75f},
                                {0.21f, 0.625f}, {0.28f, 0.5f},   {0.35f, 0.375f}};
  // Row 0 of the table is only filler for the base. For k = 2, saturation 0.14 and value 0.75 give
  // red 0.75 and green and blue 0.75 x 0.86 = 0.645.
  for (int k = 1; k <= 5; ++k) {
    const float s = expected[k][0], v = expected[k][1];
    EXPECT_TRUE(Near(act->Palatte[size_t(k)], Color(v, v * (1 - s), v * (1 - s), 1))) << k;
  }
}

TEST(WallColours, FloorsAreColouredByTheirHeightAboveTheActiveFloor) {
  TowerWorld w;
  LevelController* level = w.Level(0);
  const auto& front = w.levels->FrontPalatte;
  const auto& back = level->myActController->Palatte;
  // Built with the first floor active: fronts 0..3 and backs 0..3 (no floor below the first).
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(Front(level, k), front[size_t(k)]) << k;
    // A back wall uses entry k - active + 2: the active floor has entry 2, and entry 1 is left for
    // the floor just below it.
    EXPECT_EQ(Back(level, k), back[size_t(k + 2)]) << k;
  }

  w.Start(0);
  ASSERT_TRUE(w.ClimbTo(1));
  // The walls glide: each frame closes 7.5 x frame time of the remaining difference.
  const Color before = Back(level, 0);
  w.t.StepFrames(1);
  // At 60 frames per second the step is 7.5 / 60 = 0.125, so one frame closes an eighth of the gap
  // between entries 2 and 1.
  EXPECT_TRUE(Near(Back(level, 0), Color::Lerp(before, back[1], 7.5f / 60)));
  // Paused, nothing moves.
  Time::timeScale = 0;
  const Color paused = Back(level, 0);
  w.t.StepFrames(5);
  EXPECT_EQ(Back(level, 0), paused);
  // The time scale is static, so it has to be restored before the glide can go on.
  Time::timeScale = 1;
  // After 180 frames 0.875^180 of the gap is left, far below Near()'s tolerance.
  w.t.StepSeconds(3);
  EXPECT_TRUE(Near(Front(level, 0), front[0]));  // below the active floor: kept
  for (int k = 1; k < 4; ++k) EXPECT_TRUE(Near(Front(level, k), front[size_t(k - 1)])) << k;
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(Near(Back(level, k), back[size_t(k + 1)])) << k;

  // The reset puts the first floor's colours back at once.
  w.levels->Reset();
  // Exact equality with no frame stepped in between: a glide towards these colours would fail
  // here.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Back(level, k), back[size_t(k + 2)]) << k;
}

// Every decoration of a floor: (row height, x slot) of the copies under its Env.
std::vector<Vector3> Decorations(StageController* floor) {
  // Positions keep the child order, which the pattern tests rely on to find new copies at the end.
  std::vector<Vector3> out;
  for (const auto& child : floor->gameObject()->FindInChildren("Env")->children())
    out.push_back(child->transform().localPosition);
  return out;
}

TEST(Decoration, EveryFloorButTheLowestGetsItemsOnTheRowsAndSlots) {
  TowerWorld w;
  w.Start(0);
  LevelController* level = w.active();
  EXPECT_TRUE(Decorations(w.Floor(0)).empty());
  // Set lookups compare floats exactly, so an item must sit on the very slot and row values
  // listed.
  const std::set<float> slots{-1.5f, -1.75f, -2.0f, -2.25f, 1.5f, 1.75f, 2.0f, 2.25f};
  const std::set<float> rows{0.0f, 1.25f, 2.462f};
  for (int k = 1; k < 4; ++k) {
    const std::vector<Vector3> items = Decorations(level->Stages[size_t(k)].get());
    EXPECT_GE(items.size(), 1u);
    EXPECT_LE(items.size(), 2u);
    for (const Vector3& p : items) {
      EXPECT_TRUE(slots.count(p.x)) << p.x;
      EXPECT_TRUE(rows.count(p.y)) << p.y;
      EXPECT_EQ(p.z, StageCustumizer::InstZ);
    }
  }
}

TEST(Decoration, ThePatternThatAvoidsTheMiddleItemsPositionEndsWithASingleBottomTemplate) {
  TowerWorld w;
  w.Start(0);
  ActController* act = w.active()->myActController.get();
  // With one bottom template there is no alternative to draw, so the pattern has to settle for it;
  // a search that kept retrying would hang the test.
  act->Set.prfBottom = {w.registry->Find("DecoSofa")};
  act->Set.prfMidItems = {w.registry->Find("DecoClock")};
  StageCustumizer* customizer = w.Floor(1)->myCustomizer.get();
  int middleThenBottom = 0;
  for (int i = 0; i < 200; ++i) {
    // Copies pile up over the rounds, so the old count is the index of the first new one: with 2
    // before, the new pair is items 2 and 3. About 200 / 7, or 28, hits are expected, well clear
    // of the bound of 10.
    const size_t before = Decorations(w.Floor(1)).size();
    customizer->Custumize();
    const std::vector<Vector3> items = Decorations(w.Floor(1));
    if (items.size() == before + 2 && items[before].y == 1.25f && items[before + 1].y == 0.0f)
      ++middleThenBottom;
  }
  // Pattern 3 (a middle item, then a bottom one) came up and finished: one draw in seven.
  EXPECT_GT(middleThenBottom, 10);
}

TEST(Decoration, TheTwoBottomItemsOfPatternFourLieOnOppositeHalves) {
  TowerWorld w;
  w.Start(0);
  StageCustumizer* customizer = w.Floor(1)->myCustomizer.get();
  int pairs = 0;
  for (int i = 0; i < 200; ++i) {
    const size_t before = Decorations(w.Floor(1)).size();
    customizer->Custumize();
    const std::vector<Vector3> items = Decorations(w.Floor(1));
    // The size check comes first, so the two indices are read only when exactly two copies were
    // added. Both on row 0 marks a pair of bottom items, the first due on the left and the second
    // on the right.
    if (items.size() == before + 2 && items[before].y == 0.0f && items[before + 1].y == 0.0f) {
      ++pairs;
      EXPECT_LT(items[before].x, 0);
      EXPECT_GT(items[before + 1].x, 0);
    }
  }
  // Without at least one pair the checks in the loop would never have run and the test would pass
  // on nothing.
  EXPECT_GT(pairs, 0);
}

}  // namespace
