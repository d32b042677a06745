/*
 * Shows a boss hit as a rising number. The "SetText" operation writes the label, Start schedules
 * the removal, and Update moves the object along its own up axis.
 */
#include "enemies/BossDamage.h"

#include <any>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

BossDamage::BossDamage() {
  // Registered in the constructor, so the number can be delivered before Start has run. Any type
  // other than int is refused with a warning.
  OnMessage("SetText", [this](const std::any& value) {
    if (const int* damage = std::any_cast<int>(&value))
      SetText(*damage);
    else
      Log::Warning("BossDamage: SetText needs an int; the number is left as it was");
  });
}

std::string BossDamage::TextFor(int damage) {
  std::string text = std::to_string(damage);
  text.insert(text.begin(), '-');
  return text;
}

void BossDamage::SetText(int damage) {
  if (Text* label = txtDamage.get()) label->text = TextFor(damage);
}

void BossDamage::Start() {
  myTransform = &transform();
  Destroy(gameObject(), kLifetime);
}

void BossDamage::Update() {
  if (myTransform == nullptr) return;
  const Vector2 up = myTransform->up() * (kRiseSpeed * Time::deltaTime);
  myTransform->Translate(Vector3{up.x, up.y, 0});
}
