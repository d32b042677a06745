/*
 * Tells the first launch and the first play from two stored flags that read as 1 while absent.
 * Reading the play flag clears it; the open flag is cleared only at quit.
 */
#include "gameflow/Statistics.h"

#include "platform/storage/PlayerPrefs.h"

void Statistics::Awake() {
  RegisterInstance();
}

void Statistics::OnDestroy() {
  ClearInstance();
}

bool Statistics::isFirstOpen() {
  return int2bool(PlayerPrefs::GetInt(PREF_IS_FIRST_OPEN, 1));
}

bool Statistics::isFirstPlay() {
  const bool first = int2bool(PlayerPrefs::GetInt(PREF_IS_FIRST_PLAY, 1));
  if (first) PlayerPrefs::SetInt(PREF_IS_FIRST_PLAY, 0);
  return first;
}

void Statistics::OnApplicationQuit() {
  PlayerPrefs::SetInt(PREF_IS_FIRST_OPEN, 0);
}
