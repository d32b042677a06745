/*
 * Lays out the daily gift screen and fills in its rewards. Build makes the hidden panel and gives
 * the controller the panel, the parent for the tiles and a tile template that uses BuildTile as
 * its factory. Each tile comes with its DailyRewardMenuItem already wired to the texts, icon and
 * state overlays it works on. Author separately turns the reward content into the controller's
 * sets.
 */
#include "scenes/DailyRewardPanel.h"

#include <memory>

#include "menus/DailyRewardController.h"
#include "menus/DailyRewardMenuItem.h"
#include "menus/MenuKeyboard.h"
#include "menus/PulseScale.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UIElement.h"
#include "scenes/UiWidgets.h"
#include "scenes/content/PlayerContent.h"
#include "scenes/content/RewardContent.h"

namespace {
using W = UiWidgets;

constexpr Vector2 kTileSize{560, 128};

// One day: today's amber glow behind the card, the card with the day and the amount beside a coin (or
// the gun), and the taken and to-come looks laid over it.
std::unique_ptr<GameObject> BuildTile() {
  // The caller receives ownership of the whole tile; the pointers stored in item refer to children
  // that this root owns.
  auto root = std::make_unique<GameObject>(DailyRewardPanel::kTile);
  root->AddComponent<UIElement>(kTileSize);
  auto* item = root->AddComponent<DailyRewardMenuItem>();

  // Made before the card so that it lies behind it. At 584 by 152 against the card's 560 by 128,
  // it shows 12 units on each side, and the paler Inner covers the nearest 4.
  GameObject* current = W::Rect(*root, "CurrentReward", {0, 0}, kTileSize + Vector2{24, 24});
  current->AddComponent<Panel>(W::kAccent, 40);
  current->AddComponent<PulseScale>(0.035f, 1.1f);
  W::Fill(*current, "Inner", {0, 0}, kTileSize + Vector2{8, 8}, Color::FromHex(0xffe2a0), 34);
  // The current, taken and future looks all start hidden, so a fresh tile shows just the plain
  // card.
  current->SetActive(false);
  item->CurrentReward = current;

  W::Fill(*root, "Card", {0, 0}, kTileSize, Color::FromHex(0x202840), 30);
  W::Fill(*root, "DayBand", {-190, 0}, {180, kTileSize.y - 16}, Color::FromHex(0x2d3549), 24);
  item->txtDay = W::Label(*root, "txtDay", {-190, 0}, {170, 60}, "DAY 1", 34, W::kText, true);
  GameObject* icon = W::Rect(*root, "Icon", {70, 0}, {64, 64});
  auto* iconImage = icon->AddComponent<Image>(SpriteLibrary::Get("circle"), W::kGold);
  // The box is square, so a picture of other proportions, such as a gun, is fitted into it without
  // stretching.
  iconImage->preserveAspect = true;
  item->Icon = iconImage;
  // A child of the icon, so it moves and hides together with it.
  W::Rect(*icon, "Ring", {0, 0}, {40, 40})
      ->AddComponent<Image>(SpriteLibrary::Get("ring"), Color::FromHex(0xc98f12));
  item->txtReward =
      W::Label(*root, "txtReward", {200, 0}, {180, 64}, "0", 44, W::kGold, true, Text::Alignment::Left);

  GameObject* taken = W::Rect(*root, "TakenReward", {0, 0}, kTileSize);
  // Light enough for the day and its gold to stay readable: the tick says it was taken.
  taken->AddComponent<Panel>(Color(0.02f, 0.03f, 0.06f, 0.35f), 30);
  GameObject* tick = W::Rect(*taken, "Tick", {-10, 0}, {76, 76});
  tick->AddComponent<Image>(SpriteLibrary::Get("circle"), Color::FromHex(0x3fb56a));
  W::Label(*tick, "Mark", {0, 2}, {76, 76}, "\xE2\x9C\x93", 50, W::kInk, true);
  taken->SetActive(false);
  item->TakenReward = taken;

  GameObject* future = W::Rect(*root, "FutureReward", {0, 0}, kTileSize);
  future->AddComponent<Panel>(Color(0.02f, 0.03f, 0.06f, 0.35f), 30);
  future->SetActive(false);
  item->FutureReward = future;
  return root;
}
}  // namespace

GameObject* DailyRewardPanel::Build(GameObject& root, DailyRewardController& controller, MenuKeyboard& keys) {
  GameObject* panel = W::Screen(root, kPanel);
  W::Fill(*panel, "Backdrop", {0, 0}, {Canvas::kWidth, Canvas::kHeight}, Color(0.02f, 0.03f, 0.06f, 0.9f))
      ->raycastTarget = true;
  W::Label(*panel, "Title", {0, 578}, {640, 70}, "DAILY GIFT", 54, W::kText, true);
  W::Fill(*panel, "TitleRule", {0, 532}, {110, 6}, W::kAccent, 3);
  // The tiles' column (seven tiles, centres from y -460 to 440), one block for the layout: a short screen
  // with deep insets shrinks the column as a whole between the title and CLAIM.
  controller.TilesParent = W::Rect(*panel, "Tiles", {0, 0}, {kTileSize.x, 2 * 460 + kTileSize.y});
  // The button keeps a Ref and looks the controller up at each press, so a press that finds none
  // does nothing.
  Ref<DailyRewardController> ref(&controller);
  W::Action(
      *panel, kClaim, {0, -584}, {380, 88}, "CLAIM", true,
      [ref] {
        if (DailyRewardController* c = ref.get()) c->OnClick_GetReward();
      },
      40);
  panel->SetActive(false);
  controller.Canvas = panel;
  controller.prfDailyReward = std::make_unique<Template>(kTile, BuildTile);
  keys.SetKeys(panel, {kClaim}, {kClaim});
  return panel;
}

void DailyRewardPanel::Author(DailyRewardController& controller, const RewardContent* rewards,
                              const PlayerContent* player) {
  // Clearing first makes a repeated call replace the sets instead of adding to them; null rewards
  // leave the list empty.
  controller.RewardSets.clear();
  if (!rewards) return;
  for (const auto& days : rewards->DailyRewardSets) {
    DailyRewardSet set;
    for (const RewardContent::Day& d : days) {
      DailyReward day;
      day.Type = d.isGun ? DailyReward::eRewardType::GUN : DailyReward::eRewardType::COIN;
      day.Amount = d.Amount;
      day.GunId = d.GunId;
      // The icon needs the player content and an id below the number of guns: with 5 guns, id 5
      // gets none. The day is still added, with its GunId kept.
      if (d.isGun && player && d.GunId < int(player->Guns.size()))
        day.GunIcon = SpriteLibrary::Get(player->Guns[size_t(d.GunId)].Icon);
      set.DailyReward.push_back(day);
    }
    // The set is made anew for each list, so its days can be moved out here without a copy.
    controller.RewardSets.push_back(std::move(set));
  }
}
