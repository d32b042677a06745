#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/FramePacer.h"
#include "platform/app/InputScript.h"
#include "platform/app/LaunchOptions.h"
#include "platform/app/SdlInputRouter.h"
#include "platform/record/FrameGrid.h"
#include "platform/record/RecordEvent.h"
#include "platform/record/RecordReader.h"
#include "platform/record/SessionHeader.h"
#include "platform/services/SceneBlueprint.h"

struct SDL_Window;
class Graphics;
class BoardLink;
class DataDirectoryLock;
class PreferencesStore;
class RunSchedule;
class Scene;
class SceneLoader;
class SessionRecorder;
class SessionReplayer;
class UISystem;

// The application shell (docs/app.md): command line, SDL, the window or the headless surface, sound, the
// player's store, the scene list and the main loop. The scene list comes from the program: build number 0
// is the loading scene the run starts in, build number 1 the game scene it loads (SceneLoader).
//
// One loop iteration: frame time (real in a window rounded to the FrameGrid, 1/60 s headless, the
// record's when replaying) -> Scene::Frame, whose step 1 pumps SDL events and the input script into the
// UI (or the record's input) -> screenshot when due -> Present (window) -> next steps of a running scene
// load, and the loaded scene replacing the current one -> the frame into the session record.
// Every session is recorded (docs/records.md); --replay and --verify play a record instead.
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
  // The shared board of --board or of the stored setting (docs/board.md), or null.
  BoardLink* board() const { return board_.get(); }
  // The address set in the game ("" for none): kept in the store, and used from now on.
  void SetBoardAddress(const std::string& url);
  Scene* scene() const { return scene_.get(); }
  bool headless() const { return options_.headless; }
  int64_t framesRun() const { return framesRun_; }

  // The content the game plays, as the hash the session records keep; set by the program before Main.
  static void SetContentHash(uint64_t hash);
  static uint64_t contentHash();
  // Plays `contents` instead of a session of its own (an in-process verification); before Run.
  void UseRecord(RecordContents contents);
  // The replay of --replay, --verify or UseRecord, or null; after Run it holds the outcome.
  const SessionReplayer* replayer() const { return replayer_.get(); }
  // The store as the session left it (after Run, replays only).
  const std::vector<SessionHeader::StoreEntry>& endStore() const { return endStore_; }
  const std::vector<SessionHeader::ScoreRow>& endScores() const { return endScores_; }
  // The local clock after the replay's last frame, "YYYY-MM-DD HH:MM:SS" (after Run, replays only).
  const std::string& endClock() const { return endClock_; }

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
  bool RunFrameSteps();  // RunFrame without the --frame-cpu line
  // The end of the run: the quit hook, then shutdown. Returns the exit code.
  int Finish();
  void Shutdown();
  void Attach(Scene& scene);
  void PumpInput(Scene& scene);
  bool AdvanceLoading();
  bool TakeScreenshot(RunSchedule& schedule, bool renderedThisFrame);
  uint32_t NextFrameTicks();
  // The record's start in place of the command line's; the reason when it cannot be replayed.
  std::string StartFromRecord();
  SessionHeader LaunchHeader(uint64_t seed, const DateTime& clock) const;
  // A session's start (after the store is open): the seed, the clock from `launch`, the record.
  void BeginSession(const DateTime& launch);
  bool LoadFirstScene();
  // The session's end: the quit hook, the record's end marker, the records folder's index.
  void EndSession();
  // A page hidden: the session ends, and no frame runs until the page is shown again.
  void EndPageSession();
  // A page shown again after a hide: the game starts anew on the same store, window and sound.
  void StartNextPageSession();
  void StartRecording(const SessionHeader& header, const std::string& dataDir);
  void RecordWindow(const Graphics& graphics, bool visible, const SafeArea& safe);
  void ReplayInput(UISystem& ui);
  void Deliver(const RecordEvent& event, UISystem& ui);
  void PaceReplay(bool& render);
  void DrawReplayProgress();
  void TakeEndStore();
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
  std::FILE* frameCpu_ = nullptr;    // --frame-cpu: a line a frame
  std::optional<FramePacer> pacer_;  // window runs only
  std::unique_ptr<SceneLoader> loader_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<RunSchedule> schedule_;
  // --screenshot-on: sets the screenshot's time once its event has happened.
  void WatchScreenshotEvent(RunSchedule& schedule);
  bool screenshotEventSeen_ = false;
  size_t logLinesRead_ = 0;
  OwnedHook onFocusLost_;
  OwnedHook onQuit_;
  bool sdlStarted_ = false;
  bool quitRequested_ = false;
  bool sceneShown_ = false;  // the current scene has been presented in the window
  int64_t framesRun_ = 0;
  double realSeconds_ = 0;  // unscaled frame time since the start
  int exitCode_ = 0;
  uint64_t lastCounter_ = 0;
  FrameGrid grid_;
  std::unique_ptr<SessionRecorder> recorder_;
  std::string recordPath_;  // the data directory's copy of this session's record
  void StartBoard(const std::string& url);
  std::unique_ptr<BoardLink> board_;
  int64_t bestScore_ = -1;  // of the runs this session ended, for the records kept
  std::unique_ptr<SessionReplayer> replayer_;
  int recordedW_ = 0, recordedH_ = 0;  // the window size last recorded, or replayed
  bool recordedVisible_ = true;   // what the game was told of the window's visibility, recorded or replayed
  SafeArea recordedSafe_;         // the safe area last recorded, or replayed
  std::string dataDir_;           // the store's directory ("" on memory)
  bool seedGiven_ = false;        // --seed: every session of a page plays it
  bool pageSessionOver_ = false;  // a page hidden: no frames until it is shown again
  bool hideDue_ = false;          // hidden during a frame: the session ends after it
  bool nextSessionDue_ = false;   // shown again: the next session starts before the next frame
  bool inFrame_ = false;
  bool commitDue_ = false;      // the store committed during this frame: handed on at the frame's end
  bool browserFrames_ = false;  // the browser calls the frames (WebPage::DrivesFrames)
  double replaySpeed_ = 1;      // window replays: recorded seconds per real second
  uint64_t replayDueCounter_ = 0;
  std::vector<SessionHeader::StoreEntry> endStore_;
  std::vector<SessionHeader::ScoreRow> endScores_;
  std::string endClock_;
  App* previousInstance_ = nullptr;
};
