/*
 * Words a headshot label from the current bonus, then lifts it each frame until the delayed
 * Destroy requested in Start removes it.
 */
#include "enemies/Headshot.h"

#include <string>

#include "gameflow/PointController.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace {
constexpr std::string_view kSelf = "Headshot";
}  // namespace

std::string Headshot::TextFor(int headshotBonus) {
  // A bonus of 0, used when there is no PointController, also gives the plain word; 3 gives
  // "HEADSHOT X3".
  if (headshotBonus < 2) return "HEADSHOT";
  return "HEADSHOT X" + std::to_string(headshotBonus);
}

void Headshot::Start() {
  myTransform = &transform();
  const PointController* points = PointController::Require(kSelf);
  const int bonus = points ? points->HeadshotBonus : 0;
  if (Text* label = text.get()) label->text = TextFor(bonus);
  Destroy(gameObject(), kLifetime);
}

void Headshot::Update() {
  if (myTransform == nullptr) return;
  // Follows the object's own up axis, so a tilted label drifts sideways too.
  const Vector2 up = myTransform->up() * (kRiseSpeed * Time::deltaTime);
  myTransform->Translate(Vector3{up.x, up.y, 0});
}
