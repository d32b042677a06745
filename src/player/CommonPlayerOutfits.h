#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"
#include "player/OutfitItem.h"

// The outfit catalogue; the outfit id is the index in Outfits. Authored, never changes in size.
class CommonPlayerOutfits : public Component, public SingleInstance<CommonPlayerOutfits> {
 public:
  CommonPlayerOutfits() = default;
  explicit CommonPlayerOutfits(std::vector<OutfitItem> outfits) : Outfits(std::move(outfits)) {}

  std::vector<OutfitItem> Outfits;

  // Outfits[outfitId], or null (with an error line) for an id outside the list.
  const OutfitItem* FindOutfit(int outfitId) const;

 protected:
  void Awake() override;
  void OnDestroy() override;
};
