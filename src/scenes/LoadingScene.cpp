/*
 * Builds the loading screen and keeps it in step with a background load. The blueprint's single
 * step creates the camera, canvas and bar, then adds the component and hands it the bar and label.
 * On start a sequence asks the loader for the game scene and keeps the operation in a shared
 * field. Each update reads that field and copies its progress to the screen.
 */
#include "scenes/LoadingScene.h"

#include <cmath>
#include <string>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "scenes/UiWidgets.h"

namespace {
using W = UiWidgets;
constexpr Color kBackground = Color::FromHex(0x1b2233);

void BuildScreen(Scene& scene) {
  scene.CreateObject("Main Camera")->AddComponent<Camera>()->backgroundColor = kBackground;
  GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<UIElement>(Vector2(Canvas::kWidth, Canvas::kHeight));
  canvas->AddComponent<Canvas>();
  W::Label(*canvas, "Title", {0, 120}, {680, 100}, "FLOORSHOT", 86, W::kText, true);
  W::Fill(*canvas, "TitleRule", {0, 58}, {120, 6}, W::kAccent, 3);
  // The 460 x 28 frame around the 452 x 20 bar leaves a rim of 4 units on every side.
  GameObject* frame =
      W::Fill(*canvas, "LoadingFrame", {0, -40}, {460, 28}, Color(1, 1, 1, 0.12f), 14)->gameObject();
  auto* bar =
      W::Rect(*frame, LoadingScene::kLoadingBar, {0, 0}, {452, 20})->AddComponent<Image>(nullptr, W::kAccent);
  bar->type = Image::Type::Filled;
  bar->SetFillAmount(0);
  auto* loading = canvas->AddComponent<LoadingScene>();
  loading->imgLoading = bar;
  loading->txtLoading =
      W::Label(*canvas, LoadingScene::kLoadingLabel, {0, -100}, {460, 40}, "Loading 0%", 28, W::kMuted);
}
}  // namespace

void LoadingScene::Start() {
  loadScene = true;
  StartSequence("LoadNewScene", LoadNewScene());
}

Sequence LoadingScene::LoadNewScene() {
  // Without a loader the operation stays null: the loop below ends at once and the bar stays at 0.
  if (SceneLoader* loader = SceneLoader::instance()) async = loader->LoadSceneAsync(kGameSceneBuildNumber);
  // A failed load is never done; the application ends the run with the loader's message.
  while (async && !async->isDone && async->error.empty()) co_await NextFrame();
}

void LoadingScene::Update() {
  if (!loadScene || !async) return;
  if (Image* bar = imgLoading.get()) bar->SetFillAmount(async->progress);
  // Rounded, not cut off: a progress of 0.286 reads 29%, not 28%.
  if (Text* label = txtLoading.get())
    label->text = "Loading " + std::to_string(int(std::lround(async->progress * 100))) + "%";
}

SceneBlueprint LoadingScene::Blueprint() {
  SceneBlueprint blueprint;
  blueprint.sceneName = kSceneName;
  blueprint.steps.push_back({"loading screen", BuildScreen});
  return blueprint;
}
