/*
 * Fills one gun tile from a catalogue entry and switches it between the locked, owned and equipped
 * looks. Initialize builds the pictures and ends in Refresh, which works out the look again from
 * the gun's ownership and the stored gun id. A tap goes to MarketGunMenu, whose own Refresh then
 * brings the tiles up to date.
 */
#include "menus/MarketGunItem.h"

#include <string>

#include "gameflow/CommonPlayerSettings.h"
#include "menus/ItemName.h"
#include "menus/MarketGunMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIFigure.h"
#include "player/CommonGun.h"

namespace {
constexpr std::string_view kSelf = "MarketGunItem";
// A locked gun keeps its own outline in a slate tone, readable on the shaded tile.
constexpr Color kSilhouette{0.62f, 0.66f, 0.76f, 1};
}  // namespace

void MarketGunItem::Initialize(GunItem* gun, int pageId) {
  myGunItem = gun;
  myPageId = pageId;
  if (GameObject* box = objIcon.get(); box && gun && gun->prfGun) {
    // The icon box must carry a UIElement: its size is read without a test and sets the size of
    // both figures.
    const Vector2 size = box->GetComponent<UIElement>()->size;
    GameObject* picture = UIFigure::Build(*box, "Picture", gun->prfGun->prototype(), {0, 0}, size);
    imgIcon = picture->GetComponentInChildren<Image>(true);
    // A gun without an Icon keeps the sprite its template came with.
    if (Image* icon = imgIcon.get()) icon->sprite = gun->Icon ? gun->Icon : icon->sprite;
    // The locked look: the same outline in the dark, under the padlock.
    if (GameObject* locked = objUnbuyed.get()) {
      GameObject* dark = UIFigure::Build(*locked, "Silhouette", gun->prfGun->prototype(),
                                         box->transform().localPosition.xy(), size, kSilhouette);
      dark->SetSiblingIndex(0);
    }
  }
  if (Text* name = txtName.get()) name->text = gun ? ItemName::Shown(gun->Name) : "";
  Refresh();
}

bool MarketGunItem::isUnlocked() const {
  return myGunItem && myGunItem->isUnlocked();
}

void MarketGunItem::Unlock() {
  if (myGunItem) myGunItem->Unlock();
}

void MarketGunItem::Refresh() {
  if (!myGunItem) return;
  // Levels count from 0 in the data, so level 0 reads "LEVEL 1".
  if (Text* level = txtLevel.get()) level->text = "LEVEL " + std::to_string(myGunItem->GetLevel() + 1);
  statBars.Show(*myGunItem);
  // Ownership is settled first, so a locked gun gets the locked look even if its id is the stored
  // one.
  if (!myGunItem->isUnlocked()) {
    SetUnbuyed();
    return;
  }
  const CommonGun* guns = CommonGun::Require(kSelf);
  const int selected = CommonPlayerSettings::GetPlayerGunId();
  // The tile holds a pointer and no id, so it compares addresses. The range tests must come before
  // the indexing: a stored id of -1 or one past the list means not equipped.
  const bool isSelected = guns && selected >= 0 && selected < static_cast<int>(guns->Guns.size()) &&
                          &guns->Guns[selected] == myGunItem;
  SetSelected(isSelected);
}

void MarketGunItem::SetUnbuyed() {
  if (GameObject* o = objUnbuyed.get()) o->SetActive(true);
  if (GameObject* o = objSelected.get()) o->SetActive(false);
  if (GameObject* o = objInfo.get()) o->SetActive(false);
}

// The locked look goes off for either value, so a locked tile passed through here looks owned
// until the next Refresh.
void MarketGunItem::SetSelected(bool isSelected) {
  if (GameObject* o = objUnbuyed.get()) o->SetActive(false);
  if (GameObject* o = objSelected.get()) o->SetActive(isSelected);
  if (GameObject* o = objInfo.get()) o->SetActive(isSelected);
}

void MarketGunItem::OnClick() {
  const GameObject* selected = objSelected.get();
  if (MarketGunMenu* market = MarketGunMenu::Require(kSelf))
    market->OnClick_Item(this, 0, selected && selected->activeSelf());
}
