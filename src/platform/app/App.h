#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/FramePacer.h"
#include "platform/app/InputScript.h"
#include "platform/app/LaunchOptions.h"
#include "platform/app/SdlInputRouter.h"
#include "platform/services/SceneBlueprint.h"

struct SDL_Window;
class Graphics;
class DataDirectoryLock;
class PreferencesStore;
class RunSchedule;
class Scene;
class SceneLoader;

// The application shell (docs/app.md): command line, SDL, the window or the headless surface, sound, the
// player's store, the scene list and the main loop. The scene list comes from the program: build number 0
// is the loading scene the run starts in, build number 1 the game scene it loads (SceneLoader).
//
// One loop iteration: frame time (real in a window, 1/60 s headless) -> Scene::Frame, whose step 1 pumps
// SDL events and the input script into the UI -> screenshot when due -> Present (window) -> next steps of
// a running scene load, and the loaded scene replacing the current one.
class App {
 public:
  // Hooks the game sets (from a scene's build step or a component); each belongs to the scene that was
  // current when it was set and is dropped with that scene.
  using Hook = std::function<void()>;

  App(LaunchOptions options, std::vector<SceneFactory> sceneList);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // The whole program: parses the arguments, answers --help, --version and --print-prefs, else runs.
  // Returns the exit code: 0 done; 1 could not start, a scene failed to load or the screenshot could not be
  // written; 2 bad arguments or input.
  static int Main(int argc, const char* const* argv, std::vector<SceneFactory> sceneList);
  // The running application, or null (tests without one).
  static App* instance();

  // Runs until the schedule ends, the window is closed or the game asks to quit. Returns the exit code.
  int Run();
  // Ends the loop after the current frame (the game's own quit, an autoplay run that is over).
  void RequestQuit() { quitRequested_ = true; }
  // Called when the window loses focus (the game opens its pause panel).
  void SetOnFocusLost(Hook hook);
  // Called once when the loop ends, whatever ended it, before the scene is torn down.
  void SetOnQuit(Hook hook);

  const LaunchOptions& options() const { return options_; }
  Scene* scene() const { return scene_.get(); }
  bool headless() const { return options_.headless; }
  int64_t framesRun() const { return framesRun_; }

  // Prints the store of the data directory as KEY<TAB>int|string<TAB>VALUE lines, sorted by key.
  // Tabs, newlines and backslashes inside values are written as \t, \n, \r and \\ so a line stays a line.
  static int PrintPrefs(const std::string& dataDir);

 private:
  struct OwnedHook {
    Scene* owner = nullptr;
    Hook hook;
  };

  int Start();
  // One loop iteration; false once the run is over (nothing was run then).
  bool RunFrame();
  // The end of the run: the quit hook, then shutdown. Returns the exit code.
  int Finish();
  void Shutdown();
  void Attach(Scene& scene);
  void PumpInput(Scene& scene);
  bool AdvanceLoading();
  bool TakeScreenshot(RunSchedule& schedule, bool renderedThisFrame);
  float NextFrameSeconds();
  bool WindowVisible() const;
  static double DisplayRefreshHz(SDL_Window* window);
  static void Call(const OwnedHook& hook);

  LaunchOptions options_;
  std::vector<SceneFactory> sceneList_;
  std::optional<InputScript> script_;
  SdlInputRouter router_;
  std::unique_ptr<DataDirectoryLock> dataLock_;  // held while store_ is open; see DataDirectoryLock
  std::unique_ptr<PreferencesStore> store_;
  std::unique_ptr<Graphics> graphics_;
  std::optional<FramePacer> pacer_;  // window runs only
  std::unique_ptr<SceneLoader> loader_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<RunSchedule> schedule_;
  OwnedHook onFocusLost_;
  OwnedHook onQuit_;
  bool sdlStarted_ = false;
  bool quitRequested_ = false;
  int64_t framesRun_ = 0;
  double realSeconds_ = 0;  // unscaled frame time since the start
  int exitCode_ = 0;
  uint64_t lastCounter_ = 0;
  App* previousInstance_ = nullptr;
};
