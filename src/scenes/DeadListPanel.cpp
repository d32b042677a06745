/*
 * Builds the dead list screen as a tree of UI objects and stores the parts that change at run time
 * in the DeadListMenu passed in. Each gang gets a GangList whose boss tiles are made by one
 * helper, and each tile's DeadlistItem holds its own picture, name and dead mark. Names and the
 * reward start as placeholders, and the gangs, dead marks and reward button start inactive. Clicks
 * go back to the menu through a Ref.
 */
#include "scenes/DeadListPanel.h"

#include <string>

#include "levels/MainLevelManager.h"
#include "menus/DeadListMenu.h"
#include "menus/DeadlistItem.h"
#include "menus/GangList.h"
#include "menus/MenuKeyboard.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "scenes/UiWidgets.h"

namespace {
constexpr std::string_view kSelf = "DeadListPanel";
using W = UiWidgets;

constexpr Vector2 kTileSize{316, 286};
constexpr float kColumnX = 168;
// A gang's object is just the size of its three rows of tiles, so that a screen with little room fits
// the tiles themselves between the gang's name and its reward (CanvasLayout).
constexpr float kGangY = -52;
// The height is exactly three rows: 296 + 296 between the outer centres plus one 286 tile makes
// 878. Changing kRowY or the tile height means changing this too.
constexpr Vector2 kGangSize{720, 878};
constexpr float kRowY[3] = {296, 0, -296};  // from the gang's centre

// One boss: a card, the picture (body and head from the boss), the name, and the dead mark over them.
DeadlistItem* BuildTile(GameObject& gang, int k) {
  // Tiles run left to right, then down: k = 3 is odd, so it goes right at x = 168, and 3 / 2 = 1
  // puts it in the middle row at y = 0. Only k from 0 to 5 has a row in kRowY.
  const Vector2 at{k % 2 == 0 ? -kColumnX : kColumnX, kRowY[k / 2]};
  GameObject* tile = W::Rect(gang, "Boss" + std::to_string(k + 1), at, kTileSize);
  tile->AddComponent<Panel>(Color::FromHex(0x1d2438), 28);
  auto* item = tile->AddComponent<DeadlistItem>();
  W::Label(*tile, "LevelNumber", {-118, 112}, {60, 40}, std::to_string(k + 1), 26, W::kMuted, true);

  GameObject* portrait = W::Rect(*tile, "Portrait", {0, 8}, {kTileSize.x, 220});
  W::Fill(*portrait, "Spot", {0, -4}, {212, 212}, Color::FromHex(0x2a3350), 106);
  item->PortraitScale = 138;
  item->PortraitOrigin = {0, -72};
  item->imgBody = W::Rect(*portrait, "imgBody", {0, 0}, {60, 80})->AddComponent<Image>(nullptr, W::kMuted);
  item->imgHead = W::Rect(*portrait, "imgHead", {0, 60}, {50, 50})->AddComponent<Image>(nullptr, W::kMuted);

  W::Fill(*tile, "NameBand", {0, -113}, {kTileSize.x - 16, 48}, Color::FromHex(0x141a2a), 20);
  item->txtName = W::Label(*tile, "txtName", {0, -113}, {kTileSize.x - 24, 44}, "?", 28, W::kText, true);

  GameObject* dead = W::Rect(*tile, "objDead", {0, 0}, kTileSize);
  dead->AddComponent<Panel>(Color(0.05f, 0.02f, 0.03f, 0.5f), 28);
  // Two 250 by 22 bars turned 45 degrees each way around the same centre form the X.
  for (float angle : {45.0f, -45.0f}) {
    GameObject* bar = W::Rect(*dead, "Cross", {0, 14}, {250, 22});
    bar->AddComponent<Panel>(W::kDanger, 11);
    bar->transform().localRotation = angle;
  }
  GameObject* stamp = W::Rect(*dead, "Stamp", {92, 104}, {130, 44});
  stamp->transform().localRotation = -12;
  stamp->AddComponent<Panel>(W::kDanger, 10);
  W::Label(*stamp, "Text", {0, 0}, {130, 44}, "DEAD", 28, W::kText, true);
  dead->SetActive(false);
  item->objDead = dead;
  return item;
}
}  // namespace

GameObject* DeadListPanel::Build(GameObject& root, DeadListMenu& menu, MenuKeyboard& keys) {
  GameObject* panel = W::Screen(root, kPanel);
  W::Fill(*panel, "Shade", {0, 0}, {Canvas::kWidth, Canvas::kHeight}, Color(0.03f, 0.04f, 0.08f, 0.86f));
  // Both click handlers capture this Ref by value and check it on each press, so a press does
  // nothing once it yields null.
  Ref<DeadListMenu> ref(&menu);
  menu.btnBack = W::TitleBar(*panel, "DEAD LIST", kBack, [ref] {
                   if (DeadListMenu* m = ref.get()) m->OnClick_Back();
                 })->gameObject();
  menu.txtName = W::Label(*panel, "txtName", {0, 464}, {660, 70}, "", 50, W::kAccent, true);
  Text* caption =
      W::Label(*panel, "Caption", {0, 418}, {660, 34}, "wanted: the gang's six bosses", 24, W::kMuted);
  menu.objGangDetails.emplace_back(caption->gameObject());

  GameObject* gangs = W::Rect(*panel, kGangs, {0, 0}, {Canvas::kWidth, Canvas::kHeight});
  menu.GangsParent = gangs;
  const MainLevelManager* levels = MainLevelManager::Require(kSelf);
  const int count = levels ? levels->NumberOfActs() : 6;
  for (int a = 0; a < count; ++a) {
    GameObject* gangObject = W::Rect(*gangs, "Gang" + std::to_string(a + 1), {0, kGangY}, kGangSize);
    auto* gang = gangObject->AddComponent<GangList>();
    // Bosses is filled in level order, so index k holds the tile numbered k + 1. LevelsPerAct must
    // stay within the six places BuildTile can lay out.
    for (int k = 0; k < MainLevelManager::LevelsPerAct; ++k)
      gang->Bosses.emplace_back(BuildTile(*gangObject, k));
    gangObject->SetActive(false);
  }

  GameObject* rewardRow = W::Rect(*panel, "RewardRow", {0, -530}, {500, 50});
  menu.objGangDetails.emplace_back(rewardRow);
  W::Label(*rewardRow, "Caption", {-90, 0}, {260, 44}, "GANG REWARD", 28, W::kMuted, true,
           Text::Alignment::Right);
  W::Coin(*rewardRow, "Coin", {70, 0}, 38);
  // Left-aligned from x = 160 - 70 = 90, just past the coin's right edge at 70 + 19 = 89, so a
  // longer amount grows away from the coin.
  menu.txtReward =
      W::Label(*rewardRow, "txtReward", {160, 0}, {140, 48}, "0", 38, W::kGold, true, Text::Alignment::Left);
  Button* take = W::Action(
      *panel, kGetReward, {0, -595}, {400, 88}, "TAKE REWARD", true,
      [ref] {
        if (DeadListMenu* m = ref.get()) m->OnClick_GetReward();
      },
      34);
  menu.btnGetReward = take->gameObject();
  take->gameObject()->SetActive(false);
  // Buttons are passed by name, so these must be the same constants given to the title bar and the
  // reward button above.
  keys.SetKeys(panel, {kBack, kGetReward}, {kGetReward});
  return panel;
}
