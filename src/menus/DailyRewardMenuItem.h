#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Image;
class Sprite;
class Text;

// One day tile of the daily reward panel: its amount, its day label and three looks (taken, today,
// to come), of which the calendar shows one.
class DailyRewardMenuItem : public Component {
 public:
  Ref<Text> txtReward;
  Ref<Text> txtDay;
  Ref<Image> Icon;  // the gold coin, or the gun of a GUN day
  Ref<GameObject> TakenReward;
  Ref<GameObject> FutureReward;
  Ref<GameObject> CurrentReward;
  Ref<Image> CurrentForward;  // today's highlight

  // txtReward = the amount in decimal; txtDay = "DAY " and the day number.
  void SetText(int reward, int dayId);
  // Taken: the taken look only. Not taken: the look of a day to come only.
  void SetState(bool isTaken);
  // A gun day: the icon shows the gun instead of the coin.
  void ShowGun(Sprite* gunIcon);
  // Today's look (started as a sequence: it plays once the tile is shown).
  void GetReward();

 private:
  Sequence IGetReward();
};
