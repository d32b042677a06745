#include "scenes/MarketPanels.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "menus/CustomScrollView.h"
#include "menus/MarketGunInfo.h"
#include "menus/MarketGunItem.h"
#include "menus/MarketGunMenu.h"
#include "menus/MarketOutfitItem.h"
#include "menus/MarketOutfitMenu.h"
#include "menus/MarketPagerItem.h"
#include "menus/MarketReveal.h"
#include "menus/MenuKeyboard.h"
#include "menus/VideoAdRewardMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "scenes/UiWidgets.h"

namespace {
using W = UiWidgets;

// The market card below the player's band, and the parts inside it (canvas y of their centres).
constexpr float kCardTop = 236;
constexpr float kViewY = -92;
constexpr Vector2 kViewSize{Canvas::kWidth, 556};
constexpr Vector2 kTileSize{212, 176};
constexpr float kTileStepX = 224, kTileStepY = 186;
constexpr float kPagerY = -398;
constexpr float kBottomY = -528;

constexpr Color kCardColor{0.055f, 0.07f, 0.115f, 0.97f};
// Owned tiles are light enough for the guns' dark metal; locked ones are shaded darker.
constexpr Color kTileColor{0.3f, 0.34f, 0.45f, 1};
constexpr Color kTileLit{0.27f, 0.33f, 0.52f, 1};  // bluer than the others, dark enough for its texts
constexpr Color kLockColor{0.78f, 0.8f, 0.86f, 1};

template <typename T, typename... Args>
std::function<void()> Call(T* target, void (T::*handler)(Args...), Args... args) {
  Ref<T> ref(target);
  return [ref, handler, args...] {
    if (T* t = ref.get()) (t->*handler)(args...);
  };
}

Image* AddImage(GameObject& parent, std::string name, Vector2 at, Vector2 size, const char* sprite, Color c) {
  return W::Rect(parent, std::move(name), at, size)->AddComponent<Image>(SpriteLibrary::Get(sprite), c);
}

// A padlock: the shackle (a ring's upper half shows above the body), the body and its keyhole.
GameObject* Padlock(GameObject& parent, Vector2 at, float size) {
  GameObject* lock = W::Rect(parent, "Padlock", at, {size, size});
  AddImage(*lock, "Shackle", {0, size * 0.18f}, {size * 0.62f, size * 0.7f}, "ring", kLockColor);
  W::Fill(*lock, "Body", {0, -size * 0.16f}, {size * 0.82f, size * 0.56f}, kLockColor, size * 0.1f);
  AddImage(*lock, "Keyhole", {0, -size * 0.12f}, {size * 0.16f, size * 0.16f}, "circle",
           Color(0.1f, 0.11f, 0.16f, 1));
  return lock;
}

// A price on a button: a dark tag with a coin and the number in gold, readable over the button and
// over its short-gold cover.
Text* PriceTag(GameObject& button, Vector2 at, float width) {
  GameObject* tag = W::Rect(button, "PriceTag", at, {width, 44});
  tag->AddComponent<Panel>(Color(0.06f, 0.07f, 0.11f, 0.88f), 22);
  W::Coin(*tag, "Coin", {-width / 2 + 26, 0}, 30);
  return W::Label(*tag, "Price", {18, 0}, {width - 56, 40}, "0", 30, W::kGold, true);
}

// The cover over a button while the gold is short: the button greys out and says so. The caption
// takes `captionWidth` canvas units: a narrow one (beside a price tag) breaks it onto two lines.
GameObject* ShortGoldCover(GameObject& button, Vector2 size, Vector2 captionAt, float captionWidth) {
  GameObject* cover = W::Rect(button, "NotEnoughGold", {0, 0}, size);
  cover->AddComponent<Panel>(W::kSlate, size.y / 2);
  const bool narrow = captionWidth < 300;
  W::Label(*cover, "Need", captionAt, {captionWidth, narrow ? 64.0f : 40.0f},
           narrow ? "NEED MORE\nGOLD" : "NEED MORE GOLD", 26, W::kMuted, true);
  return cover;
}

// The title bar: back on the left, the title, the gold on the right.
void TitleBar(GameObject& panel, MarketMenu& market, const char* title, const char* backName) {
  W::TitleBar(panel, title, backName, Call(&market, &MarketMenu::OnClick_Back));
  GameObject* chip = W::Rect(panel, "GoldChip", {250, 580}, {180, 64});
  chip->AddComponent<Panel>(Color(0.02f, 0.03f, 0.06f, 0.75f), 32);
  W::Coin(*chip, "Coin", {-56, 0}, 36);
  market.txtGold =
      W::Label(*chip, "txtGold", {24, 0}, {110, 44}, "0", 32, W::kGold, true, Text::Alignment::Left);
}

// The page view under the card, its content and one page root per price.
void PageView(GameObject& card, MarketMenu& market, size_t pages) {
  GameObject* view = W::Rect(card, "PagesView", {0, kViewY - (kCardTop - 640) / 2}, kViewSize);
  auto* scroll = view->AddComponent<CustomScrollView>();
  const float width = kViewSize.x * static_cast<float>(pages > 0 ? pages : 1);
  GameObject* content = W::Rect(*view, "ScrollContent", {-kViewSize.x / 2, 0}, {width, kViewSize.y});
  content->GetComponent<UIElement>()->pivot = {0, 0.5f};
  scroll->content = content;
  market.PagesScrollRect = scroll;
  market.ScrollContent = content;
  market.PagesParent = content;
  for (size_t i = 0; i < pages; ++i)
    market.Pages.push_back(W::Rect(*content, "Page" + std::to_string(i),
                                   {kViewSize.x * (static_cast<float>(i) + 0.5f), 0}, kViewSize));
}

// The pager dot template: an unlit dot and a lit, wider one.
std::shared_ptr<const Template> PagerDot() {
  return std::make_shared<Template>("PagerDot", [] {
    auto dot = std::make_unique<GameObject>("PagerDot");
    dot->AddComponent<UIElement>(Vector2(60, 24));
    auto* item = dot->AddComponent<MarketPagerItem>();
    GameObject* off = UIElement::CreateChild(*dot, "Off", {0, 0}, {18, 18});
    off->AddComponent<Image>(SpriteLibrary::Get("circle"), Color(1, 1, 1, 0.28f));
    GameObject* on = UIElement::CreateChild(*dot, "On", {0, 0}, {44, 18});
    on->AddComponent<Panel>(W::kAccent, 9);
    item->On = on;
    item->Off = off;
    return dot;
  });
}

// Position of tile i (0..8) on its page: three rows of three, the first row on top.
Vector2 TileAt(int i) {
  return {kTileStepX * static_cast<float>(i % 3 - 1), kTileStepY * static_cast<float>(1 - i / 3)};
}

// A tile's frame: its button, the lit frame of the chosen look, and the locked look's cover group.
struct TileParts {
  GameObject* tile;
  GameObject* selected;
  GameObject* locked;
};

TileParts Tile(GameObject& page, const std::string& name, Vector2 at, std::function<void()> onClick) {
  GameObject* tile = W::Rect(page, name, at, kTileSize);
  tile->AddComponent<Panel>(kTileColor, 22);
  tile->AddComponent<Button>()->onClick.AddListener(std::move(onClick));
  GameObject* selected = W::Rect(*tile, "Selected", {0, 0}, kTileSize);
  selected->AddComponent<Panel>(W::kAccent, 22);
  W::Fill(*selected, "Inner", {0, 0}, kTileSize - Vector2(10, 10), kTileLit, 18);
  return {tile, selected, nullptr};
}

// The locked look lies over the tile as the next object on the page, not inside the tile: its shade
// takes a finger or a click that lands on a locked item, so that item is bought with the unlock button
// and not taken by a tap (a press on it still drags the pages). The tile's handler equips whatever it
// is given; this layout decides that only owned items receive taps. Same size and centre as the tile,
// so tile-local positions hold inside it.
// With `picture` given the shade covers only that band of the tile (its bottom and top, tile-local), so
// the texts around it keep their contrast; the whole tile still takes the finger.
void LockedLook(TileParts& parts, Vector2 padlockAt, std::optional<Vector2> picture = std::nullopt) {
  GameObject& page = *parts.tile->parent();
  parts.locked = W::Rect(page, "Locked", parts.tile->transform().localPosition.xy(), kTileSize);
  W::Fill(*parts.locked, "Catch", {0, 0}, kTileSize, Color(0, 0, 0, 0))->raycastTarget = true;
  const float shadeBottom = picture ? picture->x : -kTileSize.y / 2;
  const float shadeTop = picture ? picture->y : kTileSize.y / 2;
  W::Fill(*parts.locked, "Shade", {0, (shadeTop + shadeBottom) / 2}, {kTileSize.x, shadeTop - shadeBottom},
          Color(0.04f, 0.05f, 0.08f, 0.62f), 22);
  Padlock(*parts.locked, padlockAt, 46);
}

// A gun's stat bars on a dark plate (readable on any tile): a caption and a bar per stat, in
// GunStatBars' order, one row each, top to bottom.
GunStatBars StatBars(GameObject& parent, Vector2 at, Vector2 size, float fontSize) {
  static const char* const kCaptions[3] = {"DAMAGE", "BULLETS", "RELOAD"};
  static constexpr Color kBarColors[3] = {Color::FromHex(0xff6a5c), W::kAccent, Color::FromHex(0x6cc4ff)};
  GameObject* plate = W::Rect(parent, "StatBars", at, size);
  plate->AddComponent<Panel>(Color(0.05f, 0.06f, 0.1f, 0.8f), 10);
  const float row = size.y / 3;
  const float captionWidth = fontSize * 4.9f;
  const float barWidth = size.x - captionWidth - 22;
  GunStatBars bars;
  for (int i = 0; i < 3; ++i) {
    const float y = size.y / 2 - row * (static_cast<float>(i) + 0.5f);
    W::Label(*plate, std::string("Caption") + kCaptions[i], {-size.x / 2 + 8 + captionWidth / 2, y},
             {captionWidth, row}, kCaptions[i], fontSize, W::kText, true, Text::Alignment::Left);
    const Vector2 barAt{size.x / 2 - 8 - barWidth / 2, y};
    W::Fill(*plate, std::string("Track") + kCaptions[i], barAt, {barWidth, row * 0.42f},
            Color(1, 1, 1, 0.14f), row * 0.21f);
    Image* bar = AddImage(*plate, std::string("Bar") + kCaptions[i], barAt, {barWidth, row * 0.42f}, "square",
                          kBarColors[i]);
    bar->type = Image::Type::Filled;
    bars.bars[static_cast<size_t>(i)] = bar;
  }
  return bars;
}

// The bottom bar: the unlock button (price, short-gold cover) and the watch-video button.
void BottomBar(GameObject& card, MarketMenu& market, const char* unlockName, const char* videoName) {
  GameObject* bottom = W::Rect(card, "Bottom", {0, kBottomY - (kCardTop - 640) / 2}, {Canvas::kWidth, 140});
  market.objBottom = bottom;
  Button* unlock = W::Action(*bottom, unlockName, {-100, 0}, {420, 116}, "", true,
                             Call(&market, &MarketMenu::OnClick_Unlock));
  GameObject* u = unlock->gameObject();
  W::Label(*u, "Heading", {0, 24}, {400, 40}, "UNLOCK RANDOM", 30, W::kInk, true);
  market.objUnlockButtonNotEnoughGold = ShortGoldCover(*u, {420, 116}, {0, 24}, 400);
  market.txtUnlockPrice = PriceTag(*u, {0, -24}, 170);
  market.objUnlockButton = u;

  Button* video = W::Action(*bottom, videoName, {222, 0}, {196, 116}, "", false,
                            Call(&market, &MarketMenu::OnClick_WatchVideo));
  GameObject* v = video->gameObject();
  AddImage(*v, "Play", {-52, 0}, {44, 44}, "triangle", W::kText)->gameObject()->transform().localRotation =
      -90;
  W::Coin(*v, "Coin", {-6, 16}, 28);
  W::Label(*v, "Reward", {50, 16}, {80, 36}, "+25", 30, W::kGold, true, Text::Alignment::Left);
  W::Label(*v, "Watch", {28, -24}, {140, 30}, "WATCH", 22, W::kMuted, true);
}

// The shared part of a market panel; returns the card that holds the pages.
GameObject* MarketPanel(GameObject& root, MarketMenu& market, const char* name, const char* title,
                        const char* backName, const char* unlockName, const char* videoName, size_t pages) {
  GameObject* panel = W::Screen(root, name);
  TitleBar(*panel, market, title, backName);
  const float height = kCardTop + 640;
  GameObject* card = W::Rect(*panel, "Card", {0, (kCardTop - 640) / 2}, {Canvas::kWidth, height});
  card->AddComponent<Panel>(kCardColor, 36);
  W::Fill(*card, "Edge", {0, height / 2 - 3}, {120, 6}, Color(1, 1, 1, 0.18f), 3);
  PageView(*card, market, pages);
  GameObject* pager = W::Rect(*card, "Pager", {0, kPagerY - (kCardTop - 640) / 2}, {Canvas::kWidth, 30});
  market.PagerParent = pager;
  market.prfPager = PagerDot();
  BottomBar(*card, market, unlockName, videoName);
  return panel;
}

template <typename Item>
void SetPrices(std::vector<MarketPage<Item>>& pages, const std::vector<int>& prices) {
  pages.resize(prices.size());
  for (size_t i = 0; i < prices.size(); ++i) pages[i].Price = prices[i];
}

// One text row of the info panel: the caption on the left, the value on the right; after an upgrade
// that changed it, an amber frame around the row and the old value with an arrow before the new one.
Text* StatRow(GameObject& card, MarketGunInfo& menu, const char* caption, float y) {
  W::Fill(card, std::string("Row") + caption, {0, y}, {520, 56}, Color(1, 1, 1, 0.05f), 14);
  GameObject* changed = W::Rect(card, std::string("Changed") + caption, {0, y}, {528, 64});
  changed->AddComponent<Panel>(W::kAccent, 18);
  W::Fill(*changed, "Inner", {0, 0}, {520, 56}, Color(0.16f, 0.15f, 0.12f, 1), 14);
  Text* was = W::Label(*changed, "Was", {46, 0}, {180, 44}, "", 28, W::kAccent, true, Text::Alignment::Right);
  changed->SetActive(false);
  W::Label(card, std::string("Caption") + caption, {-100, y}, {300, 40}, caption, 28, W::kMuted, true,
           Text::Alignment::Left);
  Text* value = W::Label(card, std::string("txt") + caption, {150, y}, {200, 44}, "0", 32, W::kText, true,
                         Text::Alignment::Right);
  menu.statChanges.push_back({value, was, changed});
  return value;
}

void InfoPanel(GameObject& panel, MarketGunMenu& market) {
  GameObject* info = W::Screen(panel, MarketPanels::kInfoPanel);
  W::Fill(*info, "Backdrop", {0, 0}, {Canvas::kWidth, Canvas::kHeight}, W::kDim)->raycastTarget = true;
  auto* menu = info->AddComponent<MarketGunInfo>();
  market.InfoMenu = menu;
  GameObject* card = W::Rect(*info, "Card", {0, -40}, {600, 900});
  card->AddComponent<Panel>(W::kCard, 36);
  menu->txtName = W::Label(*card, "txtName", {0, 394}, {520, 60}, "", 46, W::kText, true);
  menu->txtLevel = W::Label(*card, "txtLevel", {0, 344}, {520, 40}, "LEVEL 1", 28, W::kAccent, true);
  GameObject* stage = W::Rect(*card, "IconStage", {0, 232}, {520, 170});
  stage->AddComponent<Panel>(Color(1, 1, 1, 0.06f), 24);
  menu->objIcon = W::Rect(*stage, "Icon", {0, 0}, {380, 130});
  menu->txtDamage = StatRow(*card, *menu, "DAMAGE", 104);
  menu->txtBulletCount = StatRow(*card, *menu, "BULLETS", 40);
  menu->txtReloadSec = StatRow(*card, *menu, "RELOAD", -24);
  W::Label(*card, "ReloadUnit", {272, -24}, {30, 44}, "s", 28, W::kMuted, true, Text::Alignment::Left);
  menu->txtAccuracy = StatRow(*card, *menu, "ACCURACY", -88);

  GameObject* offer = W::Rect(*card, "UpgradeOffer", {0, -230}, {560, 180});
  menu->objUpgradeOffer = offer;
  W::Label(*offer, "NextCaption", {0, 88}, {520, 34}, "NEXT UPGRADE", 24, W::kMuted, true);
  menu->objReloadSpeed10Percent =
      W::Label(*offer, "ReloadSpeed10Percent", {0, 54}, {520, 44}, "RELOAD 10% FASTER", 32, W::kText, true)
          ->gameObject();
  menu->objDamageByOne =
      W::Label(*offer, "DamageByOne", {0, 54}, {520, 44}, "+1 DAMAGE", 32, W::kText, true)->gameObject();
  menu->objBulletByOne =
      W::Label(*offer, "BulletByOne", {0, 54}, {520, 44}, "+1 BULLET A SHOT", 32, W::kText, true)
          ->gameObject();
  menu->txtUpgradePreview = W::Label(*offer, "UpgradePreview", {0, 20}, {540, 32}, "", 26, W::kAccent, true);
  Button* upgrade = W::Action(*offer, MarketPanels::kInfoUpgrade, {0, -50}, {400, 96}, "", true,
                              Call(menu, &MarketGunInfo::OnClick_Upgrade));
  menu->objUpgradeButton = upgrade;
  GameObject* u = upgrade->gameObject();
  W::Label(*u, "Heading", {-84, 0}, {200, 44}, "UPGRADE", 32, W::kInk, true);
  menu->objUpgradeButtonFront = ShortGoldCover(*u, {400, 96}, {-84, 0}, 180);
  menu->txtPrice = PriceTag(*u, {96, 0}, 170);
  menu->objFullyUpgraded =
      W::Label(*card, "FullyUpgraded", {0, -230}, {520, 60}, "FULLY UPGRADED", 40, W::kGold, true)
          ->gameObject();

  W::Action(*card, MarketPanels::kInfoExit, {0, -390}, {300, 88}, "CLOSE", false,
            Call(menu, &MarketGunInfo::OnClick_Exit), 30);
  info->SetActive(false);
}

// The purchase's reveal over the whole market panel: the backdrop is its close button.
void RevealPanel(GameObject& panel, MarketMenu& market, MenuKeyboard& keys, const char* closeName,
                 bool stats) {
  GameObject* root = W::Screen(panel, "Reveal");
  auto* reveal = root->AddComponent<MarketReveal>();
  market.objReveal = reveal;
  Panel* backdrop =
      W::Fill(*root, closeName, {0, 0}, {Canvas::kWidth, Canvas::kHeight}, Color(0.02f, 0.03f, 0.06f, 0.9f));
  backdrop->raycastTarget = true;
  backdrop->gameObject()->AddComponent<Button>()->onClick.AddListener(
      Call(reveal, &MarketReveal::OnClick_Close));
  reveal->txtHeading = W::Label(*root, "Heading", {0, 380}, {640, 90}, "", 72, W::kAccent, true);
  GameObject* grow = W::Rect(*root, "Grow", {0, 130}, {600, 340});
  reveal->objGrow = grow;
  AddImage(*grow, "Glow", {0, 0}, {520, 520}, "circle", Color(1, 0.81f, 0.29f, 0.14f));
  AddImage(*grow, "Ring", {0, 0}, {420, 420}, "ring", Color(1, 0.81f, 0.29f, 0.35f));
  reveal->objPrize = W::Rect(*grow, "Prize", {0, 0}, {480, 260});
  reveal->txtName = W::Label(*root, "txtName", {0, -130}, {640, 70}, "", 54, W::kText, true);
  if (stats) {
    reveal->statBars = StatBars(*root, {0, -270}, {480, 150}, 28);
    if (Image* bar = reveal->statBars.bars[0].get()) reveal->objStats = bar->gameObject()->parent();
  }
  W::Label(*root, "Continue", {0, -470}, {600, 40}, "TAP TO CONTINUE", 28, W::kMuted, true);
  keys.SetKeys(root, {closeName}, {closeName});
  root->SetActive(false);
}

// The market's page keys: Left / Right and the wheel flip one page while its panel is shown.
void PageKeys(MenuKeyboard& keys, GameObject* panel, MarketMenu& market) {
  Ref<MarketMenu> ref(&market);
  keys.SetPageKeys(panel, [ref](int direction) {
    if (MarketMenu* m = ref.get()) m->FlipPage(direction);
  });
}
}  // namespace

GameObject* MarketPanels::BuildGunMarket(GameObject& root, MarketGunMenu& market, MenuKeyboard& keys,
                                         const std::vector<int>& pagePrices, const char* backName) {
  GameObject* panel = MarketPanel(root, market, "Menu_Market", "GUNS", backName, kGunUnlock, kGunWatchVideo,
                                  pagePrices.size());
  SetPrices(market.GunPages, pagePrices);
  for (size_t p = 0; p < market.Pages.size(); ++p)
    for (int i = 0; i < 9; ++i) {
      const int id = static_cast<int>(p) * 9 + i;
      GameObject* page = market.Pages[p].get();
      // The tile is made first so that its button's handler can hold it.
      TileParts parts = Tile(*page, kGunItem + std::to_string(id), TileAt(i), nullptr);
      auto* item = parts.tile->AddComponent<MarketGunItem>();
      parts.tile->GetComponent<Button>()->onClick.AddListener(Call(item, &MarketGunItem::OnClick));
      item->objSelected = parts.selected;
      // Top to bottom: the level in the corner, the picture, the name, the stat bars.
      item->txtLevel = W::Label(*parts.tile, "txtLevel", {-46, 72}, {104, 22}, "LEVEL 1", 17, W::kAccent,
                                true, Text::Alignment::Left);
      item->objIcon = W::Rect(*parts.tile, "Icon", {0, 38}, {150, 52});
      item->txtName = W::Label(*parts.tile, "txtName", {0, -2}, {200, 28}, "", 23, W::kText, true);
      item->statBars = StatBars(*parts.tile, {0, -52}, {196, 62}, 14);
      LockedLook(parts, {0, 38}, Vector2{12, 64});
      item->objUnbuyed = parts.locked;
      GameObject* badge = W::Rect(*parts.tile, "Info", {80, 62}, {40, 40});
      badge->AddComponent<Image>(SpriteLibrary::Get("circle"), W::kAccent);
      W::Label(*badge, "I", {0, 1}, {40, 40}, "i", 28, W::kInk, true);
      item->objInfo = badge;
    }
  InfoPanel(*panel, market);
  keys.SetKeys(panel, {backName}, {kGunUnlock});
  RevealPanel(*panel, market, keys, kGunReveal, true);
  // The info panel is above the market: registered after it, it takes the keys while shown.
  if (GameObject* info = market.InfoMenu ? market.InfoMenu->gameObject() : nullptr)
    keys.SetKeys(info, {kInfoExit}, {kInfoUpgrade});
  PageKeys(keys, panel, market);
  return panel;
}

GameObject* MarketPanels::BuildOutfitMarket(GameObject& root, MarketOutfitMenu& market, MenuKeyboard& keys,
                                            const std::vector<int>& pagePrices, const char* backName) {
  GameObject* panel = MarketPanel(root, market, "Menu_Outfit", "OUTFITS", backName, kOutfitUnlock,
                                  kOutfitWatchVideo, pagePrices.size());
  SetPrices(market.OutfitPages, pagePrices);
  for (size_t p = 0; p < market.Pages.size(); ++p)
    for (int i = 0; i < 9; ++i) {
      const int id = static_cast<int>(p) * 9 + i;
      TileParts parts = Tile(*market.Pages[p].get(), kOutfitItem + std::to_string(id), TileAt(i), nullptr);
      auto* item = parts.tile->AddComponent<MarketOutfitItem>();
      parts.tile->GetComponent<Button>()->onClick.AddListener(Call(item, &MarketOutfitItem::OnClick));
      item->objSelected = parts.selected;
      item->objIcon = W::Rect(*parts.tile, "Icon", {0, 6}, {150, 150});
      LockedLook(parts, {0, 0});
      item->objUnbuyed = parts.locked;
    }
  keys.SetKeys(panel, {backName}, {kOutfitUnlock});
  RevealPanel(*panel, market, keys, kOutfitReveal, false);
  PageKeys(keys, panel, market);
  return panel;
}

GameObject* MarketPanels::BuildRewardDialog(GameObject& root, VideoAdRewardMenu& menu, MenuKeyboard& keys) {
  GameObject* dialog = W::Screen(root, kRewarded);
  W::Fill(*dialog, "Backdrop", {0, 0}, {Canvas::kWidth, Canvas::kHeight}, W::kDim)->raycastTarget = true;
  GameObject* card = W::Rect(*dialog, "Card", {0, 0}, {520, 440});
  card->AddComponent<Panel>(W::kCard, 36);
  W::Label(*card, "Title", {0, 150}, {480, 60}, "THANKS FOR WATCHING", 31, W::kText, true);
  W::Coin(*card, "Coin", {-70, 36}, 90);
  menu.txtAmount = W::Label(*card, "Amount", {60, 36}, {200, 90}, "+25", 76, W::kGold, true);
  W::Label(*card, "Caption", {0, -52}, {480, 40}, "gold added", 28, W::kMuted, true);
  W::Action(*card, kRewardedClose, {0, -148}, {320, 96}, "COLLECT", true,
            Call(&menu, &VideoAdRewardMenu::OnClick_Close), 36);
  menu.dlgRewarded = dialog;
  keys.SetKeys(dialog, {kRewardedClose}, {kRewardedClose});
  dialog->SetActive(false);
  return dialog;
}
