#pragma once

#include "platform/core/Ref.h"

class Animator;
class GameObject;
class Image;
class Sprite;
class Text;

// One card of the reward picker, worth a fixed amount of gold.
struct RewardItem {
  // GOLD_200 shares GOLD_150's value, so it shows and pays 150.
  enum class eType { NONE = 0, GOLD_50 = 1, GOLD_100 = 2, GOLD_150 = 3, GOLD_200 = 3 };

  Ref<Image> imgIcon;
  Ref<Image> imgFrame;       // not read
  Ref<Text> txtVal;          // "+50", "+100" or "+150"
  Ref<GameObject> objThumb;  // not read
  Ref<Animator> Anim;        // not read
  eType Type = eType::NONE;

  // Turns the icon upright; a gold card shows its amount and takes the gold icon. NONE changes nothing
  // more.
  void Refresh(Sprite* goldIcon);
  // Adds the card's gold (none for NONE) through the score keeper, which stores it.
  void GetReward() const;
  // The card's gold: 50, 100, 150, or 0 for NONE.
  int Amount() const;
};
