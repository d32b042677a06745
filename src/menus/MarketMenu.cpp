#include "menus/MarketMenu.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "gameflow/GameStateManager.h"
#include "gameflow/PointController.h"
#include "menus/CustomScrollView.h"
#include "menus/MarketPagerItem.h"
#include "menus/MenuTransition.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/storage/StoreBatch.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "player/CameraFollow.h"
#include "services/AdvertisingManager.h"
#include "services/InGameAudioControl.h"

namespace {
constexpr std::string_view kSelf = "MarketMenu";

// Takes a pointer to member so that the clip is read from the audio controller after it has been
// found; without a controller there is no sound.
void PlaySound(AudioClipRef InGameAudioControl::*clip, float volume) {
  if (InGameAudioControl* audio = InGameAudioControl::Require(kSelf)) audio->PlayAudio(audio->*clip, volume);
}
}  // namespace

void MarketMenu::Awake() {
  (market_ == eMarket::GUN ? gunMarket_ : outfitMarket_) = this;
}

void MarketMenu::OnDestroy() {
  MarketMenu*& slot = market_ == eMarket::GUN ? gunMarket_ : outfitMarket_;
  // Cleared only if the slot still holds this instance, so a market that registered later is not
  // removed by the old one's destruction.
  if (slot == this) slot = nullptr;
}

void MarketMenu::Start() {
  SetUp();
}

void MarketMenu::SetUp() {
  isScrollling = false;
  TargetNormalizedScrollPos = 0;
  // The callbacks hold this Ref and test it when they run, instead of capturing a bare pointer to
  // the market.
  Ref<MarketMenu> self(this);
  if (CustomScrollView* view = PagesScrollRect.get())
    view->InitializeEvents(
        [self] {
          if (MarketMenu* m = self.get()) m->OnDown_Scroll();
        },
        [self] {
          if (MarketMenu* m = self.get()) m->OnUp_Scroll();
        });
  InitializePager();
}

// Can be run again: the old dots are destroyed first. Three dots land at -75, 0 and 75.
void MarketMenu::InitializePager() {
  for (const Ref<MarketPagerItem>& dot : Pagers)
    if (MarketPagerItem* d = dot.get()) Destroy(d->gameObject());
  Pagers.clear();
  const int n = numberOfPages();
  GameObject* parent = PagerParent.get();
  if (n == 0 || !prfPager || !parent) return;
  // Odd counts are centred on 0; even ones start 25 left of where a centred row would (n = 2: -50, 25).
  float x = (n % 2 == 0 ? 25.0f : 0.0f) - kPagerSpacing * static_cast<float>((n - n % 2) / 2);
  for (int i = 0; i < n; ++i) {
    GameObject* dot = Instantiate(*prfPager, parent);
    if (!dot) continue;
    Vector3& p = dot->transform().localPosition;
    p = {x, p.y, 0};
    MarketPagerItem* item = dot->GetComponent<MarketPagerItem>();
    // Pushed even if the component is missing, because the number of entries sets the page spacing
    // in SelectPage and the last page in FlipPage.
    Pagers.push_back(item);
    if (item) item->SetState(false);
    x += kPagerSpacing;
  }
  SelectedPage = 0;
  SelectPage(0);
}

// Sets the target and the dots but does not move the view. With five dots, page 3 rests at 3 / 4 =
// 0.75. A single dot rests at 0, which avoids dividing by zero. Without dots the selection is left
// as it was.
void MarketMenu::SelectPage(int index) {
  const int dots = static_cast<int>(Pagers.size());
  if (dots == 0) return;
  SelectedPage = index;
  TargetNormalizedScrollPos =
      dots > 1 ? (1.0f / static_cast<float>(dots - 1)) * static_cast<float>(index) : 0;
  for (const Ref<MarketPagerItem>& dot : Pagers)
    if (MarketPagerItem* d = dot.get()) d->SetState(false);
  if (index >= 0 && index < dots)
    if (MarketPagerItem* d = Pagers[index].get()) d->SetState(true);
}

void MarketMenu::SelectPageDirect(int index) {
  // The qualified name calls this class's version and bypasses a market's override, so an
  // override's extra work does not run from here.
  MarketMenu::SelectPage(index);
  if (CustomScrollView* view = PagesScrollRect.get())
    view->SetHorizontalNormalizedPosition(TargetNormalizedScrollPos);
}

float MarketMenu::scrollPosition() const {
  const CustomScrollView* view = PagesScrollRect.get();
  return view ? view->horizontalNormalizedPosition() : 0;
}

void MarketMenu::Update() {
  CustomScrollView* view = PagesScrollRect.get();
  const GameObject* pager = PagerParent.get();
  if (!view || GameStateManager::GAME_STATE == GameState::GAME || !pager || !pager->activeInHierarchy() ||
      isScrollling)
    return;
  const float p = view->horizontalNormalizedPosition();
  view->SetHorizontalNormalizedPosition(p + (TargetNormalizedScrollPos - p) *
                                                std::min(1.0f, kGlideRate * Time::deltaTime));
}

void MarketMenu::OnDown_Scroll() {
  // Stops the glide, which would otherwise pull against the finger.
  isScrollling = true;
  if (const GameObject* content = ScrollContent.get()) ScrollStartPos = content->transform().localPosition.x;
}

// A drag moves by one page at most, however long it is. With three pages and page 1 selected
// (target 0.5), letting go at 0.52 changes nothing and Update glides back, while 0.56 turns the
// page.
void MarketMenu::OnUp_Scroll() {
  isScrollling = false;
  // A drag cut short by the roulette (the unlock pressed with the other hand) keeps the page: the
  // roulette and its price belong to the page that was selected when the gold was paid.
  if (Pagers.empty() || isRandomUnlocking) return;
  const float p = scrollPosition();
  if (std::fabs(p - TargetNormalizedScrollPos) <= kSnapTolerance) return;
  const GameObject* content = ScrollContent.get();
  const float x = content ? content->transform().localPosition.x : ScrollStartPos;
  // The content moved left (+1) when the player dragged toward later pages.
  const float s = Mathf::Sign(ScrollStartPos - x);
  const int last = static_cast<int>(Pagers.size()) - 1;
  // Stays 0 when the drag goes past the first or last page: the same page is selected again and
  // the view glides back to it.
  int step = 0;
  if (s < 0)
    step = SelectedPage > 0 ? -1 : 0;
  else
    step = SelectedPage < last ? 1 : 0;
  PlaySound(&InGameAudioControl::MarketPageChange, 0);
  SelectPage(SelectedPage + step);
}

void MarketMenu::FlipPage(int direction) {
  if (Pagers.empty() || isRandomUnlocking) return;
  // A direction of 0 counts as forward. At either end the clamp gives the current page, and the
  // call returns without a sound.
  const int next =
      std::clamp(SelectedPage + (direction < 0 ? -1 : 1), 0, static_cast<int>(Pagers.size()) - 1);
  if (next == SelectedPage) return;
  PlaySound(&InGameAudioControl::MarketPageChange, 0);
  SelectPage(next);
}

void MarketMenu::SetGoldText(int gold) {
  if (Text* t = txtGold.get()) {
    t->text = std::to_string(gold);
    // A long purse shrinks to fit its chip instead of running off it: a bold digit is about 0.7 of the
    // font's size wide.
    if (goldFontSize_ == 0) goldFontSize_ = t->fontSize;
    const UIElement* box = t->gameObject()->GetComponent<UIElement>();
    const float fits = box ? box->size.x / (kDigitWidth * static_cast<float>(t->text.size())) : goldFontSize_;
    t->fontSize = std::min(goldFontSize_, fits);
  }
  // The unlock button's cover follows the gold (a rewarded video while the market is open).
  if (SelectedPage >= 0 && SelectedPage < numberOfPages()) RefreshUnlockButton();
}

void MarketMenu::OnClick_Back() {
  StartSequence("IStartMain", IStartMain());
}

void MarketMenu::OnMarketActivated() {
  RefreshUnlockButton();
}

void MarketMenu::OnClick_WatchVideo() {
  if (AdvertisingManager* ads = AdvertisingManager::Require(kSelf)) ads->ShowRewardedAd();
}

// The menus are fetched again after the wait, since the instance found before it may be gone by
// then.
Sequence MarketMenu::IStartMain() {
  if (CameraFollow* camera = CameraFollow::Require(kSelf)) camera->SetMainMenu();
  if (MenuTransition* menus = MenuTransition::Require(kSelf)) menus->Activate(nullptr);
  co_await WaitForSeconds(kBackSeconds);
  if (MenuTransition* menus = MenuTransition::Require(kSelf)) menus->Activate(menus->Menu_Main);
  co_await NextFrame();
}

// Without a point controller the gold counts as 0, so a page with a price above 0 cannot be
// bought.
int MarketMenu::Gold() const {
  const PointController* points = PointController::Require(kSelf);
  return points ? points->Gold : 0;
}

// A page with no tiles has nothing locked and so counts as unlocked.
bool MarketMenu::IsPageUnlocked(int page) const {
  return NumberOfLockedItems(page) == 0;
}

int MarketMenu::NumberOfLockedItems(int page) const {
  int locked = 0;
  for (int i = 0; i < TilesOnPage(page); ++i) locked += !IsTileUnlocked(page, i);
  return locked;
}

// Meant for a page with exactly one locked item. The 0 at the end is also a valid index, so it
// does not tell the caller that nothing was locked.
int MarketMenu::OnlyLockedItemIndex(int page) const {
  for (int i = 0; i < TilesOnPage(page); ++i)
    if (!IsTileUnlocked(page, i)) return i;
  return 0;
}

// SelectedPage must already equal index: the price label uses index, but the cover is worked out
// from SelectedPage.
void MarketMenu::ShowPageOffer(int index) {
  if (index < 0 || index >= numberOfPages()) return;
  if (Text* price = txtUnlockPrice.get()) price->text = std::to_string(PagePrice(index));
  if (GameObject* unlock = objUnlockButton.get()) unlock->SetActive(!IsPageUnlocked(index));
  RefreshUnlockButton();
}

void MarketMenu::RefreshUnlockButton() {
  if (SelectedPage < 0 || SelectedPage >= numberOfPages()) return;
  if (GameObject* cover = objUnlockButtonNotEnoughGold.get())
    cover->SetActive(Gold() < PagePrice(SelectedPage));
}

void MarketMenu::OnClick_Unlock() {
  // The roulette is checked before the gold is taken, so gold is never paid without an item.
  if (isRandomUnlocking || SelectedPage < 0 || SelectedPage >= numberOfPages()) return;
  const int page = SelectedPage;
  const int price = PagePrice(page);
  PointController* points = PointController::Require(kSelf);
  if (!points || IsPageUnlocked(page) || Gold() < price) return;
  lockedAtPayment_.clear();
  for (int i = 0; i < TilesOnPage(page); ++i)
    if (!IsTileUnlocked(page, i)) lockedAtPayment_.push_back(i);
  // The prize is drawn before anything is shown, and the price and the prize are one commit: a game that
  // ends while the roulette runs has paid for what it won, never for nothing.
  const int prize = lockedAtPayment_[static_cast<size_t>(
      Random::RangeInclusive(0, static_cast<int>(lockedAtPayment_.size()) - 1))];
  const int goldBefore = points->Gold;
  StoreBatch purchase(StoreBatch::eKind::SPEND);
  points->SetGold(goldBefore - price);
  UnlockTile(page, prize);
  if (!purchase.Commit()) {
    // Nothing was bought: the store holds the old gold and the item still locked, so does the screen.
    points->ShowGold(goldBefore);
    Refresh();
    return;
  }
  UnlockRandom(prize);
}

void MarketMenu::UnlockRandom(int prize) {
  if (isRandomUnlocking) return;
  const int page = SelectedPage;
  if (lockedAtPayment_.size() <= 1) {
    TakePrize(page, prize);
    if (GameObject* unlock = objUnlockButton.get()) unlock->SetActive(true);
    SetPageViewEnabled(true);
    AfterPrize(page);
    return;
  }
  // The lights are drawn from the last (the prize) back to the first: each differs from the one after it.
  lights_.assign(kRouletteLights, prize);
  for (int i = kRouletteLights - 2; i >= 0; --i)
    lights_[static_cast<size_t>(i)] = GetValidRandomBowFromGroup(lights_[static_cast<size_t>(i) + 1]);
  isRandomUnlocking = true;
  StartSequence("IUnlockRandom", IUnlockRandom());
}

int MarketMenu::GetValidRandomBowFromGroup(int lastOne) {
  // The roulette runs only with two tiles or more locked at the payment, so one other than lastOne exists.
  std::vector<int> candidates;
  for (int tile : lockedAtPayment_)
    if (tile != lastOne) candidates.push_back(tile);
  if (candidates.empty()) return lastOne;
  return candidates[static_cast<size_t>(Random::RangeInclusive(0, static_cast<int>(candidates.size()) - 1))];
}

void MarketMenu::SetPageViewEnabled(bool enabled) {
  if (CustomScrollView* view = PagesScrollRect.get()) view->SetEnabled(enabled);
}

// The unlock button stays while the page still has something locked.
void MarketMenu::AfterPrize(int page) {
  if (GameObject* unlock = objUnlockButton.get(); unlock && IsPageUnlocked(page)) unlock->SetActive(false);
}

Sequence MarketMenu::IUnlockRandom() {
  const int page = SelectedPage;
  if (GameObject* bottom = objBottom.get()) bottom->SetActive(false);
  SetPageViewEnabled(false);
  // Lit tiles only: the locked look comes off until the final refresh.
  for (int k = 0; k < TilesOnPage(page); ++k) SetTileSelected(page, k, false);
  int c = -1;
  float wait = 0.5f;
  for (int i = 0;; ++i) {
    c = lights_[static_cast<size_t>(i)];
    SetTileSelected(page, c, true);
    PlaySound(&InGameAudioControl::NormalButtonClick, 1);
    if (i == kRouletteLights - 1) {
      co_await WaitForSeconds(kRoulettePrizeSeconds);
      break;
    }
    co_await WaitForSeconds(wait);
    SetTileSelected(page, c, false);
    if (i == 6)
      wait = 0.25f;
    else if (i == 3)
      wait = 0.4f;
  }
  isRandomUnlocking = false;
  TakePrize(page, c);
  if (GameObject* bottom = objBottom.get()) bottom->SetActive(true);
  SetPageViewEnabled(true);
  AfterPrize(page);
  Refresh();
  co_await NextFrame();
}

// In class scope, so it reaches the private statics.
const bool MarketMenu::kStateRegistered = ProcessState::Register(
    "MarketMenu markets", ProcessState::Lifetime::Run,
    [] {
      gunMarket_ = nullptr;
      outfitMarket_ = nullptr;
    },
    [] { return gunMarket_ == nullptr && outfitMarket_ == nullptr; });
