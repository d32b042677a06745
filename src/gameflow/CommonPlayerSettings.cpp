/*
 * Reads and writes both selections straight through PlayerPrefs and keeps no copy here, so the
 * static calls need no registered instance. Until something is stored, both getters return 0, the
 * first list position.
 */
#include "gameflow/CommonPlayerSettings.h"

#include "platform/storage/PlayerPrefs.h"

void CommonPlayerSettings::Awake() {
  RegisterInstance();
}

void CommonPlayerSettings::OnDestroy() {
  ClearInstance();
}

int CommonPlayerSettings::GetPlayerGunId() {
  return PlayerPrefs::GetInt(SELECTED_GUN, 0);
}

void CommonPlayerSettings::SetPlayerGunId(int id) {
  PlayerPrefs::SetInt(SELECTED_GUN, id);
}

int CommonPlayerSettings::GetPlayerOutfitId() {
  return PlayerPrefs::GetInt(PREF_PLAYER_OUTFIT, 0);
}

void CommonPlayerSettings::SetPlayerOutfitId(int id) {
  PlayerPrefs::SetInt(PREF_PLAYER_OUTFIT, id);
}
