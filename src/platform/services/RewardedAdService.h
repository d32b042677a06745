#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Image;
class Scene;
class Text;

// The desktop stand-in for the phone's rewarded-video ad service. Initialising and loading succeed
// after about kAnswerSeconds; showing a loaded video opens a full-screen "video" panel on a canvas of its
// own (below the native dialog) with a countdown of kVideoSeconds and a close button: the end of the
// countdown reports Finished, closing early Skipped. A video is shown once; the next needs a new load.
// Results come back as callbacks from this component's per-frame step, on the main thread, never inside
// the call that asked. Times are unscaled seconds (a paused game does not hold the service up).
//
// The behaviour (docs/app.md, `--ads`) makes every branch reachable from scripts and tests: answers at
// once (and a shown video finishes at once, without its panel), a failing initialisation or load, a
// shown video reported Skipped or Failed.
class RewardedAdService : public Component {
 public:
  enum class Behaviour { Normal, Instant, FailInit, FailLoad, Skip, Fail };
  enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
  struct Error {
    std::string message;
    std::string fullDescription;
  };
  using Done = std::function<void(const Error* error)>;  // null error: success

  static constexpr float kAnswerSeconds = 2;
  static constexpr float kVideoSeconds = 5;
  static constexpr const char* kRoot = "AdService";
  static constexpr const char* kPanel = "VideoAdPanel";
  static constexpr const char* kCloseButton = "btnVideoClose";
  static constexpr int kSortingOrder = 900;

  // "normal", "instant", "fail-init", "fail-load", "skip", "fail"; false for any other text.
  static bool ParseBehaviour(std::string_view text, Behaviour& out);
  static const char* ResultName(ShowResult result);

  // Makes the service's root object in `scene` (a canvas with the hidden video panel).
  static RewardedAdService* Create(Scene& scene, Behaviour behaviour = Behaviour::Normal);

  void Initialize(Done done);
  bool IsReady() const { return ready_; }
  void Load(Done done);
  void Show(std::function<void(ShowResult)> done);
  // The video panel's close button: ends the video now, reported Skipped.
  void OnClick_Close();

  Behaviour behaviour() const { return behaviour_; }
  // For tools and tests: answers still on their way follow the new behaviour.
  void SetBehaviour(Behaviour behaviour) { behaviour_ = behaviour; }
  bool isInitialized() const { return initialized_; }
  bool isShowingVideo() const;
  // Whole seconds of video left, as the countdown shows them.
  int secondsLeft() const;
  GameObject* panel() const { return panel_.get(); }

 protected:
  void Update() override;

 private:
  struct Pending {
    float secondsLeft;
    std::function<void()> answer;
  };
  void Later(float seconds, std::function<void()> answer);
  void EndVideo(ShowResult result);
  void ShowCountdown();

  Behaviour behaviour_ = Behaviour::Normal;
  bool initialized_ = false;
  bool ready_ = false;
  std::vector<Pending> pending_;
  float videoLeft_ = 0;
  std::function<void(ShowResult)> videoDone_;
  Ref<GameObject> panel_;
  Ref<Text> countdown_;
  Ref<Image> progress_;
};
