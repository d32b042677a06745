/*
 * Registers the gun catalogue, prepares the player's guns and looks guns up by index.
 */
#include "player/CommonGun.h"

#include <string>

#include "platform/core/Log.h"

namespace {
GunItem* At(std::vector<GunItem>& list, int id, const char* listName) {
  // With three guns, ids 0 to 2 pass; -1 and 3 are logged and give null.
  if (id >= 0 && size_t(id) < list.size()) return &list[size_t(id)];
  Log::Error(std::string("CommonGun: no gun ") + std::to_string(id) + " in " + listName + " (" +
             std::to_string(list.size()) + " guns)");
  return nullptr;
}
}  // namespace

void CommonGun::Awake() {
  RegisterInstance();
  for (GunItem& gun : Guns) gun.Initialize();
}

void CommonGun::OnDestroy() {
  ClearInstance();
}

GunItem* CommonGun::FindGun(int gunId) {
  return At(Guns, gunId, "Guns");
}

GunItem* CommonGun::FindEnemyGun(int gunId) {
  return At(EnemyGuns, gunId, "EnemyGuns");
}
