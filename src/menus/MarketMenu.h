#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class CustomScrollView;
class MarketPagerItem;
class MarketReveal;
class Template;
class Text;

// Common base of the gun market and the outfit market, one instance per market panel: the page view
// with one page of nine items per price, the pager dots, the snap to a whole page after every drag and
// the glide there, the gold label, the paid random unlock with its roulette, the watch-video button and
// the way back to the main panel. Each instance registers under the market it belongs to, so the gold
// keeper can reach both.
//
// Pages: with n pages, page i rests at the view's normalized position i / (n - 1). The markets have at
// least two pages (the content loader checks it); a market without pages (a test world without
// catalogues) shows nothing and does nothing.
class MarketMenu : public Component {
 public:
  enum class eMarket { GUN = 0, OUTFIT = 1 };

  explicit MarketMenu(eMarket market = eMarket::GUN) : market_(market) {}

  // The gun market's and the outfit market's instance (null while that market does not exist).
  static MarketMenu* GunMarket() { return gunMarket_; }
  static MarketMenu* OutfitMarket() { return outfitMarket_; }

  // Items on one page (tile k of a market is on page k / 9).
  static constexpr int kItemsPerPage = 9;
  // Seconds the camera glides back toward the main menu view before the main panel shows.
  static constexpr float kBackSeconds = 0.5f;
  // A drag that ends this close to the selected page (normalized position) changes nothing.
  static constexpr float kSnapTolerance = 0.025f;
  // The glide covers min(1, kGlideRate x frame seconds) of what is left each frame.
  static constexpr float kGlideRate = 5;
  // Pager dots are this many canvas units apart.
  static constexpr float kPagerSpacing = 75;
  // The roulette: nine lights; the pauses after them (seconds) shorten after the fourth and the
  // seventh; the prize stays lit a little longer.
  static constexpr int kRouletteLights = 9;
  static constexpr float kRoulettePrizeSeconds = 0.75f;

  // Authored.
  std::shared_ptr<const Template> prfPager;  // a pager dot; carries a MarketPagerItem
  Ref<GameObject> PagerParent;               // while it is hidden the view does not glide
  Ref<GameObject> PagesParent;               // not read
  Ref<GameObject> ScrollContent;             // the moving content of the page view
  Ref<CustomScrollView> PagesScrollRect;
  std::vector<Ref<GameObject>> Pages;  // the page roots, in page order
  Ref<Text> txtGold;
  Ref<GameObject> objUnlockButton;               // buys a random item of the selected page
  Ref<GameObject> objUnlockButtonNotEnoughGold;  // cover while the gold is short of the page price
  Ref<GameObject> objBottom;                     // the bottom bar, hidden while the roulette runs
  Ref<Text> txtUnlockPrice;                      // price of the selected page
  Ref<MarketReveal> objReveal;                   // what a purchase brought, shown once it is taken

  // State.
  std::vector<Ref<MarketPagerItem>> Pagers;
  float TargetNormalizedScrollPos = 0;
  float ScrollStartPos = 0;
  bool isScrollling = false;
  int SelectedPage = 0;
  bool isRandomUnlocking = false;

  eMarket market() const { return market_; }

  // Gold label: the number.
  void SetGoldText(int gold);
  // Selects a page; the view glides there.
  virtual void SelectPage(int index);
  // Selects a page and puts the view there at once.
  virtual void SelectPageDirect(int index);
  // Back to the main panel: the camera glides to the menu view with every panel hidden, then the
  // main panel shows. The markets ignore it while the roulette runs.
  virtual void OnClick_Back();
  // Called when the market panel opens.
  virtual void OnMarketActivated();
  // Every tile's look again, then the unlock button's cover.
  virtual void Refresh() = 0;

  void OnDown_Scroll();
  void OnUp_Scroll();
  void OnClick_WatchVideo();
  // Draws one of the selected page's locked items, stores the price and the item in one commit, then
  // shows the roulette landing on it. Nothing while the roulette runs, while the gold is short, or when
  // the commit fails (the gold and the item stay as they were).
  void OnClick_Unlock();
  // Shows the paid prize: at once when it was the page's only locked item, else through the roulette.
  void UnlockRandom(int prize);
  // A tile of the selected page that was locked at the payment, other than lastOne (drawn evenly).
  int GetValidRandomBowFromGroup(int lastOne);
  // The cover over the unlock button while the gold is short of the selected page's price.
  void RefreshUnlockButton();
  // One page toward later (+1) or earlier (-1) pages, with the page sound; the keys and the wheel.
  void FlipPage(int direction);

  int numberOfPages() const { return static_cast<int>(Pages.size()); }
  float scrollPosition() const;

 protected:
  // Markets that override these call the base first.
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The set-up run when first active: drag callbacks and pager; the markets add their own after it.
  virtual void SetUp();
  void InitializePager();
  // The page's price and unlock button, shared by SelectPage and SelectPageDirect.
  void ShowPageOffer(int index);

  // What the roulette and the unlock need of a market's tiles (index within the selected page).
  virtual int PagePrice(int page) const = 0;
  virtual int TilesOnPage(int page) const = 0;
  virtual bool IsTileUnlocked(int page, int index) const = 0;
  virtual void SetTileSelected(int page, int index, bool selected) = 0;
  virtual void UnlockTile(int page, int index) = 0;
  // The prize goes to the player: equipped or worn, with the market's sound.
  virtual void TakePrize(int page, int index) = 0;

  bool IsPageUnlocked(int page) const;
  int NumberOfLockedItems(int page) const;
  int OnlyLockedItemIndex(int page) const;
  int Gold() const;

 private:
  Sequence IStartMain();
  Sequence IUnlockRandom();
  void SetPageViewEnabled(bool enabled);
  void AfterPrize(int page);

  static constexpr float kDigitWidth = 0.7f;  // of the font size, for a bold digit
  float goldFontSize_ = 0;                    // the gold label's authored size, read at the first show
  std::vector<int> lockedAtPayment_;          // the page's tiles locked when the gold was paid
  std::vector<int> lights_;  // the roulette's tiles in the order they light; the last is the prize

  static inline MarketMenu* gunMarket_ = nullptr;
  static inline MarketMenu* outfitMarket_ = nullptr;
  static const bool kStateRegistered;  // with ProcessState

  eMarket market_;
};
