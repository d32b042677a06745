#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Image;
class OutfitItem;

// One outfit tile of the outfit market: the outfit's head and body (with their details), a locked
// look (a dark silhouette with a padlock) and the worn look.
class MarketOutfitItem : public Component {
 public:
  Ref<Image> imgIcon;  // not set
  Ref<Image> imgHead;
  Ref<Image> imgBody;
  Ref<GameObject> objIcon;                   // where the picture is built (the tile's picture box)
  const OutfitItem* myOutfitItem = nullptr;  // into CommonPlayerOutfits::Outfits, fixed in size
  Ref<GameObject> objUnbuyed;
  Ref<GameObject> objSelected;

  void Initialize(const OutfitItem* outfit, int pageId);
  // Gives a picture of an outfit template its head and body sprites.
  static void Dress(GameObject& picture, const OutfitItem& outfit);
  void Refresh();
  void SetUnbuyed();
  void SetSelected(bool isSelected);
  // The tile's button: dresses the player in the outfit.
  void OnClick();

  bool isUnlocked() const;
  // The outfit becomes owned (stored).
  void Unlock();
};
