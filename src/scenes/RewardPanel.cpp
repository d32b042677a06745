/*
 * Builds the reward picker as a hidden overlay and wires it to one RewardMenu. Build adds the menu
 * to the inactive panel, fills its icons, its three RewardItems and its OK button object, and
 * passes the clicks back to it by card index.
 */
#include "scenes/RewardPanel.h"

#include <string>

#include "menus/MenuKeyboard.h"
#include "menus/RewardMenu.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "scenes/UiWidgets.h"

namespace {
using W = UiWidgets;
using T = RewardItem::eType;
// The reward behind each card, from left to right; the position here is the index given to
// OnClick_Card.
constexpr T kCards[] = {T::GOLD_50, T::GOLD_100, T::GOLD_200};
}  // namespace

GameObject* RewardPanel::Build(GameObject& root, MenuKeyboard& keys) {
  GameObject* panel = W::Screen(root, kPanel);
  panel->SetActive(false);  // before the menu is added: it wakes when first shown
  W::Fill(*panel, "Backdrop", {0, 0}, {Canvas::kWidth, Canvas::kHeight}, W::kDim)->raycastTarget = true;
  GameObject* card = W::Rect(*panel, "Card", {0, 0}, {640, 520});
  card->AddComponent<Panel>(W::kCard, 36);
  W::Label(*card, "Title", {0, 196}, {560, 70}, "PICK A CARD", 46, W::kText, true);
  auto* menu = panel->AddComponent<RewardMenu>();
  menu->GoldIcon = SpriteLibrary::Get("circle");
  menu->CardBackIcon = SpriteLibrary::Get("star");
  // The click handlers look the menu up through this ref and do nothing when it gives null.
  Ref<RewardMenu> ref(menu);
  for (int i = 0; i < 3; ++i) {
    // Centres at -200, 0 and 200: cards 170 wide leave gaps of 30 and end at 285, inside the
    // card's half width of 320.
    const float x = -200.0f + 200.0f * float(i);
    // The digit makes the names btnRewardCard1 to 3; the first must equal kFirstCard, which the
    // keyboard looks for.
    GameObject* cardObject = W::Rect(*card, std::string(kCard).append(1, char('1' + i)), {x, 10}, {170, 230});
    cardObject->AddComponent<Panel>(W::kSlate, 22);
    auto* button = cardObject->AddComponent<Button>();
    button->onClick.AddListener([ref, i] {
      if (RewardMenu* m = ref.get()) m->OnClick_Card(i);
    });
    RewardItem item;
    item.Type = kCards[i];
    W::Fill(*cardObject, "Frame", {0, 0}, {150, 210}, Color::FromHex(0x3a445e), 16);
    GameObject* icon = W::Rect(*cardObject, "imgIcon", {0, 30}, {90, 90});
    item.imgIcon = icon->AddComponent<Image>(nullptr, W::kGold);
    item.txtVal = W::Label(*cardObject, "txtVal", {0, -66}, {160, 56}, "?", 40, W::kGold, true);
    // Added last, when the image and the label are set, because the list gets a copy.
    menu->RewardItems.push_back(item);
  }
  Button* ok = W::Action(
      *card, kOk, {0, -190}, {300, 88}, "OK", true,
      [ref] {
        if (RewardMenu* m = ref.get()) m->OnClick_Ok();
      },
      40);
  menu->objBtnOk = ok->gameObject();
  // Enter picks the first card while none is picked, then presses OK.
  keys.SetKeys(panel, {kOk}, {kOk, kFirstCard});
  return panel;
}
