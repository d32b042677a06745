/*
 * Drives the paged gun and outfit markets with drags, keys and the wheel, and checks that the
 * selected page, the dots, the unlock price and the gold label follow. Each test builds its own
 * scene, sends input, steps frames and reads the result back from the live menu object. Gold goes
 * into the store before the first frame is stepped, so the menus start up with it. SelectedPage is
 * compared right after the input, while the scroll position is compared after 1.5 seconds, because
 * a released view glides to its page.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "MarketWorld.h"
#include "menus/CustomScrollView.h"
#include "menus/MarketPagerItem.h"
#include "platform/ui/UIElement.h"

namespace {

using json = nlohmann::json;

// The shipped guns with a third page of nine more.
std::map<std::string, std::string> ThreePages() {
  // Guns and pages grow together, nine guns and one page entry, so that the extra guns have a page
  // and a price of their own.
  json guns = json::parse(GameSceneWorld::ShippedFile("guns.json"));
  for (int i = 0; i < 9; ++i) {
    json extra = guns["Guns"][1];
    // Ownership is stored under a key made from the gun's name, so nine plain copies would share
    // one unlocked flag.
    extra["Name"] = "Extra " + std::to_string(i);
    guns["Guns"].push_back(extra);
  }
  guns["Pages"].push_back({{"Price", 5000}});
  return {{"guns.json", guns.dump()}};
}

// Both halves of the dot must agree: one with On and Off active together does not count as lit.
// The other dots are not looked at.
bool DotLit(const MarketMenu& market, int page) {
  return market.Pagers[page]->On->activeSelf() && !market.Pagers[page]->Off->activeSelf();
}

TEST(MarketPages, TheViewSnapsToAWholePageAfterADragWithThePageSound) {
  MarketWorld w;
  w.OpenGunMarket();
  MarketGunMenu& market = *w.gunMarket;
  const AudioClipRef& sound = InGameAudioControl::instance->MarketPageChange;
  ASSERT_EQ(market.Pagers.size(), 2u);
  EXPECT_FLOAT_EQ(market.Pagers[0]->transform().localPosition.x, -50) << "two dots: -50 and 25";
  EXPECT_FLOAT_EQ(market.Pagers[1]->transform().localPosition.x, 25);
  EXPECT_TRUE(DotLit(market, 0));

  struct Case {
    const char* what;
    float dx;  // canvas units; toward later pages is to the left
    int page;  // selected after the drag
    bool sound;
  } cases[] = {
      {"a short drag ends within 0.025 of the page: nothing", -14, 0, false},
      {"an overscroll before the first page keeps it, with the sound", 120, 0, true},
      {"a drag toward later pages selects the next", -300, 1, true},
      {"a drag past the last page keeps it, with the sound", -300, 1, true},
      {"back toward earlier pages", 300, 0, true},
  };
  // The cases run on one market and build on each other: the selected page goes 0, 0, 1, 1, 0.
  // Reordering them changes what each drag starts from. The silent case has to stay first, before
  // a page sound has been started.
  for (const Case& c : cases) {
    w.Drag(c.dx);
    EXPECT_EQ(market.SelectedPage, c.page) << c.what;
    EXPECT_EQ(MarketWorld::Playing(sound), c.sound) << c.what;
    EXPECT_TRUE(DotLit(market, c.page)) << c.what;
    // The view glides back onto the selected page.
    w.t.StepSeconds(1.5f);
    // With two pages the scroll position runs from 0 to 1, so the page index is also the resting
    // position. With three pages, page 1 would rest at 0.5 instead.
    EXPECT_NEAR(market.scrollPosition(), static_cast<float>(c.page), 0.01f) << c.what;
  }
}

TEST(MarketPages, ADragBelongsToTheFingerThatStartedItAndASecondFingerNeitherMovesNorEndsIt) {
  MarketWorld w;
  w.OpenGunMarket();
  MarketGunMenu& market = *w.gunMarket;
  const float y = -92;
  const auto contentX = [&] { return market.ScrollContent->transform().localPosition.x; };
  // Finger 1 drags a little toward later pages and holds.
  w.ui().PointerDownCanvas(1, {0, y});
  w.t.StepFrames(1);
  w.ui().PointerMoveCanvas(1, {-40, y});
  w.t.StepFrames(1);
  ASSERT_TRUE(market.isScrollling);
  // Finger 1 now stays still, so a change from this value could come only from finger 2.
  const float held = contentX();
  // Finger 2 comes down elsewhere on the pages and moves far the other way, then lifts first.
  w.ui().PointerDownCanvas(2, {100, y});
  w.t.StepFrames(1);
  // The offsets put finger 2 at 115, 220 and 500, a small move first and then large ones, all
  // opposite to finger 1's direction.
  for (float dx : {15.0f, 120.0f, 400.0f}) {
    w.ui().PointerMoveCanvas(2, {100 + dx, y});
    w.t.StepFrames(1);
    EXPECT_FLOAT_EQ(contentX(), held) << dx;
  }
  w.ui().PointerUpCanvas(2, {500, y});
  w.t.StepFrames(1);
  EXPECT_TRUE(market.isScrollling) << "the drag goes on";
  EXPECT_EQ(market.SelectedPage, 0);
  // Finger 1 decides: on toward the next page.
  w.ui().PointerMoveCanvas(1, {-300, y});
  w.t.StepFrames(1);
  w.ui().PointerUpCanvas(1, {-300, y});
  w.t.StepFrames(1);
  EXPECT_FALSE(market.isScrollling);
  EXPECT_EQ(market.SelectedPage, 1);
}

// The drag covers 1400 units in eight steps of 175. Three pages are needed here, since with two
// the last page would stop the view at page 1 anyway.
TEST(MarketPages, ALongDragAcrossSeveralPagesMovesOnePageOnly) {
  MarketWorld w(0, {}, ThreePages());
  ASSERT_EQ(w.error, "");
  w.OpenGunMarket();
  ASSERT_EQ(w.gunMarket->Pagers.size(), 3u);
  EXPECT_FLOAT_EQ(w.gunMarket->Pagers[0]->transform().localPosition.x, -75) << "three dots centred";
  w.Drag(-1400);
  EXPECT_EQ(w.gunMarket->SelectedPage, 1);
  w.t.StepSeconds(1.5f);
  EXPECT_NEAR(w.gunMarket->scrollPosition(), 0.5f, 0.01f) << "page 1 of 3 rests at 1 / 2";
}

// The 400 gold equals the first page's price, and an exact match counts as enough: the
// short-of-gold cover is off on page 0 and on for page 1 at 1500.
TEST(MarketPages, KeysAndTheWheelFlipOnePageAndTheUnlockButtonFollowsThePage) {
  MarketWorld w(400);
  w.OpenOutfitMarket();
  MarketOutfitMenu& market = *w.outfitMarket;
  EXPECT_EQ(market.txtUnlockPrice->text, "400");
  w.Tap("Right");
  EXPECT_EQ(market.SelectedPage, 1);
  EXPECT_EQ(market.txtUnlockPrice->text, "1500");
  EXPECT_TRUE(market.objUnlockButtonNotEnoughGold->activeSelf()) << "400 gold is short of 1500";
  w.Tap("D");
  EXPECT_EQ(market.SelectedPage, 1) << "no page after the last";
  w.ui().Wheel(1);  // away from the player: earlier pages
  w.t.StepFrames(1);
  EXPECT_EQ(market.SelectedPage, 0);
  EXPECT_FALSE(market.objUnlockButtonNotEnoughGold->activeSelf());
  w.ui().Wheel(-2);
  w.t.StepFrames(1);
  EXPECT_EQ(market.SelectedPage, 1);
  // Leaving and coming back keeps the page.
  w.Tap("Escape");
  w.t.StepSeconds(1);
  EXPECT_EQ(MenuTransition::instance->VisibleMenu(), MenuTransition::instance->Menu_Main.get());
  w.OpenOutfitMarket();
  EXPECT_EQ(market.SelectedPage, 1);
}

TEST(MarketPages, AMarketFirstShowsThePageOfTheEquippedGun) {
  // The plain scene is used because the MarketWorld constructor already steps two frames, and the
  // equipped gun must be stored before those. With nine guns to a page, id 12 falls on page 12 / 9
  // = 1. Neither market is opened: the page is chosen during startup.
  GameSceneWorld w;
  PlayerPrefs::SetInt("SELECTED_GUN", 12);
  w.t.StepFrames(2);
  EXPECT_EQ(MarketGunMenu::instance->SelectedPage, 1);
  EXPECT_FLOAT_EQ(MarketGunMenu::instance->scrollPosition(), 1) << "put there at once, no glide";
  EXPECT_EQ(MarketOutfitMenu::instance->SelectedPage, 0);
}

TEST(MarketPages, GoldChangedWhileAMarketIsOpenShowsAtOnce) {
  MarketWorld w(250);
  w.OpenGunMarket();
  EXPECT_EQ(w.gunMarket->txtGold->text, "250");
  EXPECT_TRUE(w.gunMarket->objUnlockButtonNotEnoughGold->activeSelf());
  // No frame is stepped before the checks, so the label and the cover must be updated within the
  // SetGold call itself. 310 clears the page's price of 300, which 250 did not.
  PointController::instance->SetGold(310);
  EXPECT_EQ(w.gunMarket->txtGold->text, "310");
  EXPECT_FALSE(w.gunMarket->objUnlockButtonNotEnoughGold->activeSelf());
}

TEST(MarketPages, AGoldChipOfSevenDigitsOrMoreShrinksItsNumberToStayOnTheChip) {
  MarketWorld w(300);
  w.OpenGunMarket();
  Text& label = *w.gunMarket->txtGold;
  const float authored = label.fontSize;
  const float room = label.gameObject()->GetComponent<UIElement>()->size.x;
  // The order matters: 42 follows the ten-digit maximum of an int, which shows that the label
  // grows back to its authored size after shrinking. At the smallest allowed size, 15, those ten
  // digits take 0.696 * 15 * 10 = 104.4 units.
  for (int gold : {300, 99999, 1234567, 2147483647, 42}) {
    PointController::instance->SetGold(gold);
    const std::string digits = std::to_string(gold);
    EXPECT_EQ(label.text, digits);
    // A bold DejaVu digit is 0.696 of the font size wide.
    EXPECT_LE(0.696f * label.fontSize * static_cast<float>(digits.size()), room) << gold;
    EXPECT_GE(label.fontSize, 15) << gold << ": still readable";
    if (digits.size() <= 4) {
      EXPECT_EQ(label.fontSize, authored) << gold;
    }
  }
}

}  // namespace
