/*
 * Fills one outfit tile with a dressed picture and a dark silhouette, then shows it as locked,
 * owned or worn. Initialize builds both figures and ends in Refresh, which compares the tile's
 * outfit with the stored outfit id. Taps are passed to MarketOutfitMenu, which changes the outfit
 * and refreshes the market.
 */
#include "menus/MarketOutfitItem.h"

#include "gameflow/CommonPlayerSettings.h"
#include "menus/MarketOutfitMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIFigure.h"
#include "player/CommonPlayerOutfits.h"

namespace {
constexpr std::string_view kSelf = "MarketOutfitItem";
constexpr Color kSilhouette{0.02f, 0.025f, 0.04f, 0.92f};

// Gives null both when the picture has no piece of that name and when the piece has no Image, so
// callers test the result.
Image* PieceNamed(GameObject& picture, const char* name) {
  Transform* piece = picture.transform().Find(name);
  return piece ? piece->gameObject().GetComponent<Image>() : nullptr;
}
}  // namespace

void MarketOutfitItem::Initialize(const OutfitItem* outfit, int /*pageId*/) {
  myOutfitItem = outfit;
  if (GameObject* box = objIcon.get(); box && outfit && outfit->Prefab) {
    const Vector2 size = box->GetComponent<UIElement>()->size;
    GameObject* picture = UIFigure::Build(*box, "Picture", outfit->Prefab->prototype(), {0, 0}, size);
    // The template is shared by shape, not by look: the head and body sprites come from the outfit
    // and are set on the built picture. The silhouette below is not dressed and keeps the
    // template's own sprites.
    Dress(*picture, *outfit);
    imgHead = PieceNamed(*picture, "head");
    imgBody = PieceNamed(*picture, "body");
    if (GameObject* locked = objUnbuyed.get())
      UIFigure::Build(*locked, "Silhouette", outfit->Prefab->prototype(), box->transform().localPosition.xy(),
                      size, kSilhouette)
          ->SetSiblingIndex(0);
  }
  Refresh();
}

// Static and free of tile state, so MarketOutfitMenu::TakePrize can dress the reveal's picture the
// same way. A missing piece is skipped.
void MarketOutfitItem::Dress(GameObject& picture, const OutfitItem& outfit) {
  if (Image* head = PieceNamed(picture, "head")) head->sprite = outfit.GetHeadSprite();
  if (Image* body = PieceNamed(picture, "body")) body->sprite = outfit.GetBodySprite();
}

bool MarketOutfitItem::isUnlocked() const {
  return myOutfitItem && myOutfitItem->isUnlocked();
}

void MarketOutfitItem::Unlock() {
  if (myOutfitItem) myOutfitItem->Unlock();
}

void MarketOutfitItem::Refresh() {
  if (!myOutfitItem) return;
  // A locked outfit returns here, before the worn test, even if its id is the stored one.
  if (!myOutfitItem->isUnlocked()) {
    SetUnbuyed();
    return;
  }
  const CommonPlayerOutfits* outfits = CommonPlayerOutfits::Require(kSelf);
  const int selected = CommonPlayerSettings::GetPlayerOutfitId();
  // Worn means that the stored id leads to this very catalogue entry. The bounds are tested first
  // because the id indexes the list: with 18 outfits, 0 to 17 pass and 18 counts as not worn.
  SetSelected(outfits && selected >= 0 && selected < static_cast<int>(outfits->Outfits.size()) &&
              &outfits->Outfits[selected] == myOutfitItem);
}

void MarketOutfitItem::SetUnbuyed() {
  if (GameObject* o = objUnbuyed.get()) o->SetActive(true);
  if (GameObject* o = objSelected.get()) o->SetActive(false);
}

// Hides the locked look whatever the argument; for a tile still locked, Refresh has to bring it
// back.
void MarketOutfitItem::SetSelected(bool isSelected) {
  if (GameObject* o = objUnbuyed.get()) o->SetActive(false);
  if (GameObject* o = objSelected.get()) o->SetActive(isSelected);
}

void MarketOutfitItem::OnClick() {
  if (MarketOutfitMenu* market = MarketOutfitMenu::Require(kSelf)) market->OnClick_Item(this);
}
