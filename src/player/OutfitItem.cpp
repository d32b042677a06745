/*
 * Answers whether an outfit is owned from the stored preferences, and reads its pictures through
 * the Outfit on its template.
 */
#include "player/OutfitItem.h"

#include "gameflow/StoredKeys.h"
#include "platform/core/Template.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/Outfit.h"

// A default outfit is owned without reading storage; otherwise a missing template, or a key never
// written, counts as locked.
bool OutfitItem::isUnlocked() const {
  if (isDefault) return true;
  return Prefab != nullptr && PlayerPrefs::GetInt(StoredKeys::OutfitUnlocked(Prefab->name()), 0) == 1;
}

void OutfitItem::Unlock() const {
  if (Prefab != nullptr) PlayerPrefs::SetInt(StoredKeys::OutfitUnlocked(Prefab->name()), 1);
}

Sprite* OutfitItem::GetHeadSprite() const {
  const Outfit* outfit = Prefab ? Prefab->Proto<Outfit>() : nullptr;
  return outfit ? outfit->GetHeadSprite() : nullptr;
}

Sprite* OutfitItem::GetBodySprite() const {
  const Outfit* outfit = Prefab ? Prefab->Proto<Outfit>() : nullptr;
  return outfit ? outfit->GetBodySprite() : nullptr;
}
