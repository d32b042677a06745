/*
 * Dresses the player and counts the armour down hit by hit. Refresh checks the stored id, makes
 * the outfit copy and lays both pieces over it; SetOutfit clears the old copy and then goes
 * through Refresh. BreakArmors strikes a piece at once but leaves isArmorOn to IBreak, with
 * isBreaking shutting out further hits in between.
 */
#include "player/PlayerOutfitController.h"

#include "enemies/BaseArmor.h"
#include "enemies/EffectCreator.h"
#include "gameflow/CommonPlayerSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Haptics.h"
#include "player/CommonPlayerOutfits.h"
#include "player/Outfit.h"

namespace {
constexpr std::string_view kSelf = "PlayerOutfitController";
// Moves a piece to the world x and y of a part of the outfit, keeping the piece's own depth.
void PlaceOn(GameObject* piece, const SpriteRenderer* part) {
  if (piece == nullptr) return;
  piece->SetActive(true);
  // With no part to follow, the piece is still shown, where it already stands.
  if (part == nullptr) return;
  const Vector3 at = part->transform().position();
  piece->transform().SetPosition({at.x, at.y, piece->transform().position().z});
}
}  // namespace

void PlayerOutfitController::Start() {
  Refresh();
}

void PlayerOutfitController::Refresh() {
  const CommonPlayerOutfits* catalogue = CommonPlayerOutfits::Require(kSelf);
  if (catalogue == nullptr) return;
  int outfitId = CommonPlayerSettings::GetPlayerOutfitId();
  // With 5 outfits, both -1 and 5 fall back to 0. Only the local id changes; the stored setting
  // keeps its value.
  if (outfitId < 0 || size_t(outfitId) >= catalogue->Outfits.size()) {
    Log::Warning("PlayerOutfitController: stored PREF_PLAYER_OUTFIT " + std::to_string(outfitId) +
                 " is not an outfit (" + std::to_string(catalogue->Outfits.size()) + " outfits); wearing 0");
    outfitId = 0;
  }
  const OutfitItem* item = catalogue->FindOutfit(outfitId);
  if (item == nullptr || item->Prefab == nullptr || !OutfitsParent) {
    Log::Error("PlayerOutfitController: outfit " + std::to_string(outfitId) + " cannot be worn");
    return;
  }
  GameObject* copy = Instantiate(*item->Prefab, OutfitsParent.get());
  if (copy == nullptr) return;
  copy->transform().localPosition = {0, 0, 0};
  myOutfit = copy->GetComponent<Outfit>();
  isArmorOn = true;
  const Outfit* outfit = myOutfit.get();
  PlaceOn(objHelmet.get(), outfit ? outfit->GetHeadRenderer() : nullptr);
  PlaceOn(objBodyArmor.get(), outfit ? outfit->GetBodyRenderer() : nullptr);
}

void PlayerOutfitController::SetOutfit(int outfitId) {
  const CommonPlayerOutfits* catalogue = CommonPlayerOutfits::Require(kSelf);
  if (catalogue == nullptr || catalogue->FindOutfit(outfitId) == nullptr) return;
  // Reached only for a known id, so a refused choice leaves the worn outfit alone. The new id must
  // be stored before Refresh, which reads it back from the settings.
  if (Outfit* worn = myOutfit.get()) Destroy(worn->gameObject());
  CommonPlayerSettings::SetPlayerOutfitId(outfitId);
  Refresh();
}

void PlayerOutfitController::SetArmorArmor(bool state) {
  if (GameObject* piece = objHelmet.get()) piece->SetActive(state);
  if (GameObject* piece = objBodyArmor.get()) piece->SetActive(state);
}

void PlayerOutfitController::BreakArmors(float direction) {
  if (isBreaking) return;
  const int count = armorCount;
  // The count drops at the hit, not when the wait ends. The value from before picks the piece: 2
  // strikes the helmet, 1 the body armour.
  --armorCount;
  if (count == 2) {
    if (GameObject* piece = objHelmet.get())
      if (auto* armor = piece->GetComponent<BaseArmor>()) armor->HitArmor(kHitDamage, direction);
    // The argument is what isArmorOn becomes after the wait: true here, as the body armour
    // remains, and false for the last piece.
    StartSequence("IBreak", IBreak(true));
  } else if (count == 1) {
    if (GameObject* piece = objBodyArmor.get())
      if (auto* armor = piece->GetComponent<BaseArmor>()) armor->HitArmor(kHitDamage, direction);
    StartSequence("IBreak", IBreak(false));
  }
  if (EffectCreator* effects = EffectCreator::Require(kSelf))
    effects->CreateBodyArmorHit(transform().position());
  Haptics::Pulse(Haptics::kHitTaken);
  isBreaking = true;
}

Sequence PlayerOutfitController::IBreak(bool endArmorState) {
  co_await WaitForSeconds(kBreakTime);
  // Until this runs isArmorOn stays true, so PlayerMain sends hits to BreakArmors, which ignores
  // them, and not to Die.
  isArmorOn = endArmorState;
  isBreaking = false;
}
