#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/services/SceneBlueprint.h"
#include "platform/services/SceneLoader.h"

class Image;
class Text;

// The first scene of the program (build number 0): the title over a progress bar that fills while the
// game scene (build number 1) is built in the background. The platform swaps the scenes once the game
// scene is built.
class LoadingScene : public Component {
 public:
  static constexpr int kGameSceneBuildNumber = 1;
  static constexpr const char* kSceneName = "Loading";
  // Object names tests use.
  static constexpr const char* kLoadingBar = "imgLoading";
  static constexpr const char* kLoadingLabel = "txtLoading";

  // Set when the load starts; the bar follows the load only while it is set.
  bool loadScene = false;
  Ref<Image> imgLoading;  // the progress bar (fill 0..1)
  Ref<Text> txtLoading;   // "Loading 40%"; optional
  // The background load of the game scene, once started.
  std::shared_ptr<const SceneLoader::Operation> async;

  // The loading scene for the scene list: camera, title, bar and this component.
  static SceneBlueprint Blueprint();

 protected:
  void Start() override;
  void Update() override;

 private:
  Sequence LoadNewScene();
};
