#pragma once

#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class SpriteRenderer;

// An enemy's white flash on a hit: every sprite of the enemy drawn white for kSeconds of real time, then
// its own colour again. Added to the enemy's root by the first hit; a hit during a flash starts it anew.
// Only looks: no rule reads it. Off while motion is reduced (the stored setting).
class HitFlash : public Component {
 public:
  static constexpr float kSeconds = 0.07f;
  static constexpr Color kFlashColor = Color::white();

  // Flashes `enemy` (adding the component on first use).
  static void On(GameObject& enemy);
  // The stored "reduced motion" setting, which turns the flash off.
  static bool Reduced();

  bool isFlashing() const { return left_ > 0; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void Start(GameObject& enemy);
  void Restore();

  struct Painted {
    Ref<SpriteRenderer> sprite;
    Color own;
  };
  std::vector<Painted> painted_;
  float left_ = 0;
};
