/*
 * Publishes the outfit list as the single instance and answers bounds-checked lookups by id.
 */
#include "player/CommonPlayerOutfits.h"

#include <string>

#include "platform/core/Log.h"

void CommonPlayerOutfits::Awake() {
  RegisterInstance();
}

void CommonPlayerOutfits::OnDestroy() {
  ClearInstance();
}

const OutfitItem* CommonPlayerOutfits::FindOutfit(int outfitId) const {
  // With an empty list every id fails this test, 0 included.
  if (outfitId >= 0 && size_t(outfitId) < Outfits.size()) return &Outfits[size_t(outfitId)];
  Log::Error("CommonPlayerOutfits: no outfit " + std::to_string(outfitId) + " (" +
             std::to_string(Outfits.size()) + " outfits)");
  return nullptr;
}
