/*
 * Runs one floating score text: a message fills the label, Start schedules the removal and Update
 * moves it.
 */
#include "player/GotScore.h"

#include <any>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

void GotScore::Awake() {
  OnMessage("SetText", [this](const std::any& value) {
    // any_cast matches the exact type, so a float or long is logged and the label stays as it was.
    if (const int* score = std::any_cast<int>(&value))
      SetText(*score);
    else
      Log::Error("GotScore: \"SetText\" needs an int score");
  });
}

void GotScore::Start() {
  if (Scene* scene = gameObject()->scene()) scene->Destroy(gameObject(), kLifeSeconds);
}

void GotScore::Update() {
  const Vector2 up = transform().up();
  // Over its 1.35 s life the text climbs about 270 units.
  transform().Translate(Vector3(up.x, up.y, 0) * (kRiseSpeed * Time::deltaTime));
}

void GotScore::SetText(int score) {
  Text* text = txtScore.get();
  if (!text) return;
  std::string shown = std::to_string(score);
  shown.insert(shown.begin(), '+');
  text->text = std::move(shown);
}
