#include "levels/MainLevelManager.h"

#include "platform/storage/PlayerPrefs.h"

void MainLevelManager::Awake() {
  instance = this;
}

void MainLevelManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

int MainLevelManager::GetLastLevel() const {
  return PlayerPrefs::GetInt(LAST_LEVEL, 0);
}

void MainLevelManager::IncreaseLastLevel() {
  const int last = GetLastLevel();
  if (last < numberOfActs_ * 6) PlayerPrefs::SetInt(LAST_LEVEL, last + 1);
}

void MainLevelManager::StartLevel(int index) {
  LastLevelNumb = index;
  if (index < numberOfActs_ * 6) LastActNumb = index / 6;
  ++startLevelCount_;
}

void MainLevelManager::OnLevelFinished(bool isWin) {
  lastFinishedWasWin_ = isWin;
  ++levelFinishedCount_;
}

void MainLevelManager::Reset() {
  ++resetCount_;
}
