#pragma once

#include <string>

#include "menus/GunStatBars.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GunItem;
class Text;

// What a purchase brought, shown over the market once the prize is taken: a heading ("NEW GUN",
// "NEW OUTFIT"), the prize's picture growing into view, its name and, for a gun, its stat bars. It goes
// by itself after kSeconds of real time, or at a tap anywhere (the panel's backdrop is its button), and
// the page shows again as the purchase left it. With less motion (the stored setting) the prize shows
// at full size at once. Only looks: the prize is already owned and in use when
// it shows.
class MarketReveal : public Component {
 public:
  static constexpr float kGrowSeconds = 0.45f;  // from kStartScale to full size, overshooting a little
  static constexpr float kStartScale = 0.2f;
  static constexpr float kSeconds = 2.4f;

  Ref<Text> txtHeading;
  Ref<Text> txtName;
  Ref<GameObject> objGrow;   // scaled while the prize grows
  Ref<GameObject> objPrize;  // where the prize's picture is built
  Ref<GameObject> objStats;  // the stat bars, shown for a gun
  GunStatBars statBars;

  // Shows `name` under `heading`, pictured from `figure` (a template's prototype); `gun` adds its bars.
  // Returns the picture (null without a figure).
  GameObject* Show(const std::string& heading, const std::string& name, const GameObject* figure,
                   const GunItem* gun);
  void OnClick_Close();
  bool isShowing() const;
  // The prize's scale now (kStartScale .. about 1.1, then 1).
  float growth() const;

 protected:
  void Update() override;

 private:
  Ref<GameObject> picture_;
  float age_ = 0;
};
