/*
 * Covers the reward panel, where the player picks one of several face-down cards and is paid its
 * gold. The first test drives a single card through the reward types by calling Refresh and
 * GetReward directly. The second plays the panel as a user would: show it, pick a card, confirm
 * with OK, then do the same from the keyboard.
 */
#include <gtest/gtest.h>

#include "gameflow/PointController.h"
#include "menus/RewardMenu.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/RewardPanel.h"
#include "support/LaunchedGame.h"

namespace {

// The text of an unturned card. A NONE card also keeps it after being turned, so the text alone
// cannot tell the two apart.
const std::string kFaceDown = "?";

TEST(RewardPicker, EachCardShowsAndPaysItsGoldAndANoneCardOnlyTurnsItsIconUpright) {
  GameDataDir dir("reward_cards");
  LaunchedGame g(dir);
  RewardMenu& menu = *g.Find(RewardPanel::kPanel)->GetComponent<RewardMenu>();
  RewardItem& card = menu.RewardItems.front();
  Sprite* gold = SpriteLibrary::Get("circle");
  Sprite* star = SpriteLibrary::Get("star");
  struct Case {
    RewardItem::eType type;
    const char* shown;
    int paid;
  };
  using T = RewardItem::eType;
  // GOLD_200 shows and pays 150, the same as GOLD_150, so the enumerator's name must not be taken
  // as the amount.
  for (const Case& c :
       {Case{T::GOLD_50, "+50", 50}, Case{T::GOLD_100, "+100", 100}, Case{T::GOLD_150, "+150", 150},
        Case{T::GOLD_200, "+150", 150}, Case{T::NONE, "?", 0}}) {
    SCOPED_TRACE(c.shown);
    card.Type = c.type;
    // One card serves all the cases, so its text, icon and tilt are put back first. Otherwise the
    // values left by the case before could satisfy the checks.
    card.txtVal->text = kFaceDown;
    card.imgIcon->sprite = star;
    card.imgIcon->transform().localRotation = 18;
    card.Refresh(gold);
    EXPECT_EQ(card.txtVal->text, c.shown);
    EXPECT_EQ(card.imgIcon->transform().localRotation, 0);
    // A paying card swaps its icon for the sprite passed to Refresh, while a NONE card keeps the
    // star it had.
    EXPECT_EQ(card.imgIcon->sprite, c.paid > 0 ? gold : star);
    // Read again in each case because the gold adds up across the loop.
    const int before = PointController::instance->GetGold();
    card.GetReward();
    EXPECT_EQ(PointController::instance->GetGold(), before + c.paid);
  }
}

TEST(RewardPicker, ThePanelDealsFaceDownCardsOneIsPickedAndPaidThenOkClosesIt) {
  GameDataDir dir("reward_panel");
  LaunchedGame g(dir);
  GameObject* panel = g.Find(RewardPanel::kPanel);
  RewardMenu& menu = *panel->GetComponent<RewardMenu>();
  panel->SetActive(true);
  g.t.StepFrames(1);
  EXPECT_EQ(menu.selectStarts(), 1);
  EXPECT_FALSE(g.Shown(RewardPanel::kOk));
  EXPECT_EQ(g.TextOf("txtVal"), "?");
  // Shown again: the selection starts over.
  panel->SetActive(false);
  panel->SetActive(true);
  EXPECT_EQ(menu.selectStarts(), 2);
  // Hiding the panel must end the first selection. Without that, two sequences would be running
  // after the second showing.
  EXPECT_EQ(menu.runningSequenceCount(), 1);

  const int gold = PointController::instance->GetGold();
  // Button names count from 1 and RewardItems from 0, so this is entry 2.
  ASSERT_TRUE(g.ui().Click("btnRewardCard3"));  // the GOLD_200 card
  EXPECT_EQ(menu.RewardItems[2].txtVal->text, "+150");
  EXPECT_EQ(PointController::instance->GetGold(), gold + 150);
  EXPECT_TRUE(g.Shown(RewardPanel::kOk));
  ASSERT_TRUE(g.ui().Click("btnRewardCard1"));  // one pick a showing
  EXPECT_EQ(PointController::instance->GetGold(), gold + 150);
  EXPECT_EQ(menu.RewardItems[0].txtVal->text, "?");
  g.Tap("Return");
  EXPECT_FALSE(g.Shown(RewardPanel::kPanel));
  // The button's own flag is checked as well, because a hidden panel would conceal a button left
  // on, which would then be there at the next showing before a pick.
  EXPECT_FALSE(menu.objBtnOk->activeSelf());

  // From the keyboard: Enter picks the first card, then closes.
  panel->SetActive(true);
  // The same key does two jobs: with nothing picked it takes card 0, worth 50, and after a pick it
  // presses OK. The total is then 150 + 50 above the starting gold.
  g.Tap("Return");
  EXPECT_EQ(menu.picked(), 0);
  EXPECT_EQ(PointController::instance->GetGold(), gold + 150 + 50);
  g.Tap("Return");
  EXPECT_FALSE(g.Shown(RewardPanel::kPanel));
}

}  // namespace
