/*
 * Runs the whole App headless on two small scenes and checks what a run leaves behind: exit code,
 * frame count, screenshot files and session records. The first scene asks for the second, which is
 * built in steps between frames and then takes over. The App destroys its scenes, so their
 * components write into a Record owned by the fixture, reached through g_record. A test sets
 * options, calls RunApp, which returns after the App is gone, and then reads the record. Loading
 * takes the first two frames, so game frames are the total less two.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/app/App.h"
#include "platform/app/RecordVerifier.h"
#include "platform/app/WebPage.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/record/RecordShelf.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/services/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIElement.h"
#include "support/LogExpectations.h"

namespace fs = std::filesystem;

namespace {

// What the scenes of one run saw, kept outside them (the App tears them down).
struct Record {
  std::vector<std::string> events;
  std::vector<float> progress;
  int gameUpdates = 0;
  int draws = 0;
  std::vector<double> clickTimes;
  std::vector<float> draws01;
  int quitAtFrame = -1;
  int focusLost = 0;
  int quits = 0;
  int hides = 0;
  bool pushFocusLost = false;
};
// Points at the fixture's record from SetUp to TearDown. Tests that run twice assign a fresh
// Record to the same object, which keeps the pointer valid.
Record* g_record = nullptr;

class StartsLoad : public Component {
 protected:
  // Index 1 is the second factory handed to RunApp, so the order of that list matters.
  void Start() override { op_ = SceneLoader::instance()->LoadSceneAsync(1); }
  void Update() override { g_record->progress.push_back(op_->progress); }
  std::shared_ptr<const SceneLoader::Operation> op_;
};

class CountsFrames : public Component {
 protected:
  void Update() override {
    // Counted before the comparisons, so quitAtFrame 3 asks to quit in the third game frame. The
    // default of -1 matches no frame.
    ++g_record->gameUpdates;
    g_record->draws01.push_back(Random::value());
    if (g_record->gameUpdates == g_record->quitAtFrame) App::instance()->RequestQuit();
    if (g_record->pushFocusLost && g_record->gameUpdates == 2) {
      SDL_Event e{};
      e.type = SDL_WINDOWEVENT;
      e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
      // Goes through SDL's own event queue, so the notice takes the same way into the App as one
      // from a real window.
      SDL_PushEvent(&e);
    }
  }
};

// Stands for the page around the browser build: hidden in the game's second frame and shown again before
// the next one, once (later sessions leave it alone).
class HidesThePage : public Component {
 protected:
  void Update() override {
    // updates_ starts at zero again in the next session, because its scene is built anew. The
    // count in the record outlives the session and is what stops a second hide.
    if (++updates_ != 2 || g_record->hides > 0) return;
    ++g_record->hides;
    WebPage::NotifyHidden();
    WebPage::NotifyShown();
  }

 private:
  int updates_ = 0;
};

class CountsDraws : public Renderer {
 public:
  // The game scene has one such object and one camera, so the number of calls is the number of
  // frames drawn.
  void Draw(Graphics&, const Affine2&) override { ++g_record->draws; }
};

SceneBlueprint Loading() {
  SceneBlueprint bp;
  bp.sceneName = "Loading";
  bp.steps.push_back({"all", [](Scene& s) { s.CreateObject("Loader")->AddComponent<StartsLoad>(); }});
  return bp;
}

SceneBlueprint Game() {
  SceneBlueprint bp;
  bp.sceneName = "Game";
  for (const char* step : {"one", "two", "three"})
    bp.steps.push_back({step, [step](Scene&) {
                          // Notes the frame count at build time, which shows between which frames
                          // a step ran.
                          g_record->events.push_back(std::string(step) + "@" +
                                                     std::to_string(Time::frameCount));
                        }});
  bp.steps.push_back({"objects", [](Scene& s) {
                        s.CreateObject("Camera")->AddComponent<Camera>();
                        s.CreateObject("Counter")->AddComponent<CountsFrames>();
                        s.CreateObject("Drawn")->AddComponent<CountsDraws>();
                        GameObject* canvas = s.CreateObject("Canvas");
                        canvas->AddComponent<UIElement>(Vector2(720, 1280));
                        canvas->AddComponent<Canvas>();
                        auto* fire = UIElement::CreateChild(*canvas, "Fire", Vector2(0, 0), Vector2(100, 100))
                                         ->AddComponent<Button>();
                        fire->onClick.AddListener([] { g_record->clickTimes.push_back(Time::time); });
                        // Both hooks are set in a build step of the game scene, so each session
                        // sets them again and a session that ends before this step counts no quit.
                        App::instance()->SetOnFocusLost([] { ++g_record->focusLost; });
                        App::instance()->SetOnQuit([] { ++g_record->quits; });
                      }});
  return bp;
}

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_record = &record;
    // The process id and the test's name keep test programs running side by side out of each
    // other's folders. What an earlier run may have left under the same name is removed first.
    dir = fs::temp_directory_path() / ("floorshot_app_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    options.headless = true;
    options.dataDir = (dir / "data").string();
    Log::SetQuiet(true);
    Log::ClearHistory();
  }
  void TearDown() override {
    Log::SetQuiet(false);
    g_record = nullptr;
    fs::remove_all(dir);
  }
  int RunApp(std::vector<SceneFactory> list = {Loading, Game}) {
    // The App lives only inside this call, so its frame count is copied out before it goes.
    App app(options, std::move(list));
    int code = app.Run();
    framesRun = app.framesRun();
    return code;
  }
  std::string WriteFile(const std::string& name, const std::string& text) {
    const std::string path = (dir / name).string();
    std::ofstream(path) << text;
    return path;
  }

  Record record;
  LaunchOptions options;
  fs::path dir;
  int64_t framesRun = 0;
};

TEST_F(AppTest, StartsInTheLoadingSceneAndSwapsInTheGameSceneBuiltThreeStepsAFrame) {
  options.frames = 10;
  ASSERT_EQ(RunApp(), 0);
  EXPECT_EQ(framesRun, 10);
  // Three of the four build steps run after frame 1, the last after frame 2; the game scene runs frames
  // 3..10.
  EXPECT_EQ(record.events, (std::vector<std::string>{"one@1", "two@1", "three@1"}));
  // The first loading frame sees nothing built, the second sees three of four steps done. The last
  // step then completes the load, and no loading frame is left to see 1.
  EXPECT_EQ(record.progress, (std::vector<float>{0.0f, 0.75f}));
  EXPECT_EQ(record.gameUpdates, 8);
  EXPECT_EQ(record.draws, 0) << "headless runs without a screenshot draw nothing";
  EXPECT_EQ(record.quits, 1);
  EXPECT_EQ(App::instance(), nullptr);
  EXPECT_EQ(Scene::current(), nullptr);
}

TEST_F(AppTest, ScriptedEventsArriveAtTheFirstFrameReachingTheirTime) {
  options.seconds = 1.0;
  // A click by name, then a tap in canvas units on the button (pointer events are routed in step 1).
  options.inputFile = WriteFile(
      "in.txt", "# fire twice\n0.5 click Fire\n0.75 pointer 3 down 10 -20\n0.8 pointer 3 up 10 -20\n");
  ASSERT_EQ(RunApp(), 0);
  EXPECT_EQ(framesRun, 60);
  ASSERT_EQ(record.clickTimes.size(), 2u);
  // Each click must fall in the first frame at or after its time, less than 1/60 s late. The tap
  // counts at its release at 0.8, not at its press at 0.75.
  for (auto [time, due] : {std::pair{record.clickTimes[0], 0.5}, std::pair{record.clickTimes[1], 0.8}}) {
    EXPECT_GE(time, due - 1e-6);
    EXPECT_LT(time, due + 1.0 / 60 - 1e-6);
  }
}

TEST_F(AppTest, ScreenshotAtItsTimeDrawsThatFrameOnly) {
  options.seconds = 1.0;
  options.screenshotFile = (dir / "shot.png").string();
  options.screenshotAt = 0.5;
  ASSERT_EQ(RunApp(), 0);
  EXPECT_EQ(record.draws, 1);
  std::ifstream png(options.screenshotFile, std::ios::binary);
  ASSERT_TRUE(png) << "no screenshot";
  unsigned char header[24] = {};
  // A PNG file starts with an 8-byte signature, whose bytes 1 to 3 spell the name, then the length
  // and type of the first chunk. Width and height follow at 16 and 20, highest byte first: 720 is
  // stored as 0, 0, 2, 208.
  png.read(reinterpret_cast<char*>(header), sizeof header);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(header + 1), 3), "PNG");
  auto be32 = [&](int at) {
    return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
  };
  EXPECT_EQ(be32(16), 720);
  EXPECT_EQ(be32(20), 1280);
}

TEST_F(AppTest, AScreenshotOnAnEventIsTakenItsDelayAfterTheEventAndOnlyThen) {
  options.seconds = 2.0;
  options.screenshotFile = (dir / "on.png").string();
  options.screenshotOnShown = "Drawn";  // made by the game scene's last build step
  options.screenshotOnDelay = 0.25;
  ASSERT_EQ(RunApp(), 0);
  EXPECT_EQ(record.draws, 1) << "one frame drawn: the screenshot's";
  EXPECT_TRUE(fs::exists(options.screenshotFile));

  // An event that never comes leaves the last frame as the screenshot.
  record = Record();
  options.screenshotFile = (dir / "never.png").string();
  // The first trigger has to be cleared, or the object being shown would take the screenshot again
  // and the missing log line would prove nothing.
  options.screenshotOnShown.clear();
  options.screenshotOnLog = "a line nobody writes";
  ASSERT_EQ(RunApp(), 0);
  EXPECT_EQ(record.draws, 1);
  EXPECT_TRUE(fs::exists(options.screenshotFile));
}

TEST_F(AppTest, QuitRequestEndsTheRunAndTheLastFrameIsStillTheScreenshot) {
  options.seconds = 5.0;
  options.screenshotFile = (dir / "last.png").string();
  record.quitAtFrame = 3;
  record.pushFocusLost = true;
  ASSERT_EQ(RunApp(), 0);
  EXPECT_EQ(record.gameUpdates, 3);
  // Two loading frames and three game frames, far fewer than the 5 s allow. No screenshot time is
  // set, so the frame of the quit is the one drawn.
  EXPECT_EQ(framesRun, 2 + 3);
  EXPECT_EQ(record.focusLost, 1);
  EXPECT_EQ(record.quits, 1);
  EXPECT_EQ(record.draws, 1);
  EXPECT_TRUE(fs::exists(options.screenshotFile));
}

TEST_F(AppTest, SameSeedSameDraws) {
  options.frames = 8;
  options.seed = 1234;
  ASSERT_EQ(RunApp(), 0);
  std::vector<float> first = record.draws01;
  // The first run's draws are copied above before this wipes them; without the reset the second
  // run would append to the same list. Eight frames less two of loading give six draws.
  record = Record();
  ASSERT_EQ(RunApp(), 0);
  EXPECT_EQ(record.draws01, first);
  EXPECT_EQ(first.size(), 6u);
}

TEST_F(AppTest, BadInputOrAFailingLoadEndTheRunWithTheirCodes) {
  ExpectLogError("The scene list is empty");
  options.frames = 10;
  // Ten frames end long before 1 s, so the bad second line would not come due. Code 2 with zero
  // frames shows that the whole file is read before the run starts.
  options.inputFile = WriteFile("bad.txt", "0.5 click Fire\n1 fly\n");
  EXPECT_EQ(RunApp(), 2);
  EXPECT_EQ(framesRun, 0);
  EXPECT_TRUE(record.events.empty());

  // Without this the bad input would end the next runs with code 2 before any scene is loaded.
  options.inputFile.clear();
  SceneFactory failing = [] {
    SceneBlueprint bp;
    bp.sceneName = "Game";
    bp.steps.push_back({"content", [](Scene&) { throw std::runtime_error("levels.json: bad"); }});
    return bp;
  };
  EXPECT_EQ(RunApp({Loading, failing}), 1);
  ExpectLogError("Loading scene 'Game' failed in step 'content': levels.json: bad");
  EXPECT_EQ(RunApp({}), 1);
}

}  // namespace

// A page is never quit, only hidden: a hide ends the session as a quit does (the quit hook, the record's
// end), and shown again the page plays the next session from a new start: its own record, which replays
// from its own start like the first. After the run the notices reach nothing.
TEST_F(AppTest, AHiddenPageEndsItsSessionAndShownAgainStartsTheNext) {
  options.frames = 30;
  SceneFactory hiding = [] {
    SceneBlueprint bp = Game();
    // A fifth build step still fits after frame 2, so the hide comes in frame 4, the game's
    // second.
    bp.steps.push_back({"page", [](Scene& s) { s.CreateObject("Page")->AddComponent<HidesThePage>(); }});
    return bp;
  };
  EXPECT_EQ(RunApp({Loading, hiding}), 0);
  EXPECT_EQ(record.hides, 1);
  EXPECT_EQ(record.quits, 2) << "the hide's, then the next session's end";
  const RecordShelf shelf(RecordShelf::FolderIn(options.dataDir));
  const std::vector<std::string> records = shelf.Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(shelf.ReadIndex().size(), 2u) << "both sessions finished";
  std::vector<RecordVerifier::Result> verified;
  for (const std::string& file : records) {
    verified.push_back(
        RecordVerifier::VerifyFile(RecordShelf::FolderIn(options.dataDir) + "/" + file, {Loading, hiding}));
    EXPECT_TRUE(verified.back().verified) << file << ": " << verified.back().reason;
    EXPECT_TRUE(verified.back().complete) << file;
  }
  EXPECT_LT(verified[0].frames, 30u) << "the first session ends in the frame of the hide";
  EXPECT_EQ(verified[1].frames, 30u) << "the next one plays its own frames from its start";
  // Zeroed here so that a count above zero at the end could only come from the two notices below.
  record.quits = 0;
  WebPage::NotifyHidden();
  WebPage::NotifyShown();
  EXPECT_EQ(record.quits, 0);
}
