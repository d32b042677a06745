#pragma once

#include "platform/core/Ref.h"

class DailyRewardMenuItem;
class Sprite;

// One day of a daily reward set: the gold it pays and, for a gun day, the gun it names.
struct DailyReward {
  enum class eRewardType { COIN = 0, GUN = 1 };

  eRewardType Type = eRewardType::COIN;
  int Amount = 0;  // gold paid for the day (a gun day pays it too); shown on the tile
  int GunId = 0;   // the gun a GUN day names (index into the gun catalogue); shown, never given
  // The picture the tile shows for a GUN day (the gun's market icon); null for gold days.
  Sprite* GunIcon = nullptr;
  // The tile made for this day; empty until the panel is built.
  Ref<DailyRewardMenuItem> MenuItem;

  // Plays today's look on the day's tile.
  void GetReward();
  // Amount for a COIN day, GunId for a GUN day.
  int GetRewardInfo() const;
};
