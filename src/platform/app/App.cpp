#include "platform/app/App.h"
#include "platform/services/BoardLink.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "platform/app/AppInputSystem.h"
#include "platform/app/CommandLine.h"
#include "platform/app/RecordVerifier.h"
#include "platform/app/RunSchedule.h"
#include "platform/app/WebPage.h"
#include "platform/audio/AlsaMessages.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/record/RecordShelf.h"
#include "platform/record/SessionEvents.h"
#include "platform/record/SessionRecorder.h"
#include "platform/record/SessionReplayer.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/LocalClock.h"
#include "platform/services/SceneLoader.h"
#include "platform/services/ScreenSleep.h"
#include "platform/services/WindowVisibility.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/DataDirectoryLock.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/storage/ScoreTable.h"
#include "platform/ui/ButtonReport.h"
#include "platform/ui/TextReport.h"
#include "platform/ui/UISystem.h"

namespace {
App* g_instance = nullptr;
uint64_t g_contentHash = 0;

#ifdef __EMSCRIPTEN__
constexpr const char* kBuildKind = "browser";
#else
constexpr const char* kBuildKind = "desktop";
#endif

// A session's seed when none is given. The performance counter alone starts near the same value on
// every page load (a browser counts it from the page's start, coarsely), so two players' sessions would
// often share a seed and play the same first seconds; the system's random source spreads them over all
// 64 bits. The seed is recorded, so replays never draw it again.
uint64_t DrawSessionSeed() {
  uint64_t seed = uint64_t(SDL_GetPerformanceCounter());
  try {
    std::random_device source;
    seed ^= (uint64_t(source()) << 32) ^ uint64_t(source());
  } catch (const std::exception& e) {
    Log::Warning(std::string("No random source for the session's seed (") + e.what() +
                 "); the clock seeds it");
  }
  return seed;
}

uint64_t FirstDraw() {
  std::mt19937_64 copy = Random::engine();
  return copy();
}

constexpr double kBoardDrainSeconds = 15;  // at most, at the end of a session, for its upload
constexpr int kCanvasW = 720;
constexpr int kCanvasH = 1280;
// Build steps of the game scene run a frame: the loading bar still moves, and the main panel comes a few
// frames after the start rather than one frame a step. The same in every run, so that a recorded session
// replays frame for frame.
constexpr int kLoadingStepsPerFrame = 3;

// The portrait window at its design size, shrunk to fit the display's usable area.
void WindowSizeForDisplay(int& w, int& h) {
  w = kCanvasW;
  h = kCanvasH;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  const double scale = std::min({1.0, 0.92 * usable.w / kCanvasW, 0.92 * usable.h / kCanvasH});
  w = std::max(90, int(std::lround(kCanvasW * scale)));
  h = std::max(160, int(std::lround(kCanvasH * scale)));
}

// Video drivers that draw into memory and show nothing on any screen.
bool IsInvisibleDriver(const std::string& name) {
  return name == "offscreen" || name == "dummy" || name == "evdev";
}

std::string EnvOrEmpty(const char* name) {
  const char* value = SDL_getenv(name);
  return value ? value : "";
}

// The video drivers SDL may try for a window, in its own order: none that only draws into memory, and no
// Wayland when it has no socket to look for (the attempt only prints a complaint).
std::string VisibleVideoDrivers() {
  const bool waylandPossible =
      !EnvOrEmpty("XDG_RUNTIME_DIR").empty() || EnvOrEmpty("WAYLAND_DISPLAY")[0] == '/';
  std::string list;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string name = SDL_GetVideoDriver(i);
    if (IsInvisibleDriver(name) || (name == "wayland" && !waylandPossible)) continue;
    list += (list.empty() ? "" : ",") + name;
  }
  return list;
}

// Why a window run cannot show a window, or empty when it may try. sdlError: why SDL video did not start
// (null before trying); driver: the video driver SDL chose (null before starting it).
std::string NoWindowReason(const char* sdlError, const char* driver = nullptr) {
  const std::string forced = EnvOrEmpty("SDL_VIDEODRIVER");
  if (!forced.empty() && IsInvisibleDriver(forced)) return "SDL_VIDEODRIVER=" + forced + " shows no window";
  if (!sdlError && !(driver && IsInvisibleDriver(driver))) return "";
  const std::string display = EnvOrEmpty("DISPLAY");
  const std::string wayland = EnvOrEmpty("WAYLAND_DISPLAY");
  std::string why = !display.empty()   ? "the display DISPLAY=" + display + " cannot be opened"
                    : !wayland.empty() ? "the display WAYLAND_DISPLAY=" + wayland + " cannot be opened"
                                       : std::string("neither DISPLAY nor WAYLAND_DISPLAY is set");
  if (sdlError) why += std::string(" (") + sdlError + ")";
  return why;
}

std::string NoWindowLine(const std::string& why) {
  return "No display to open the game window on: " + why +
         "; playing needs a window (a headless run, --headless, shows nothing and cannot be played: it is "
         "for tests "
         "and screenshots, add --screenshot FILE to see a frame)";
}

std::string EscapeValue(const std::string& value) {
  std::string out;
  for (char c : value) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}
}  // namespace

App::App(LaunchOptions options, std::vector<SceneFactory> sceneList)
    : options_(std::move(options)), sceneList_(std::move(sceneList)), previousInstance_(g_instance) {
  g_instance = this;
}

App::~App() {
  Shutdown();
  if (g_instance == this) g_instance = previousInstance_;
}

App* App::instance() {
  return g_instance;
}

int App::Main(int argc, const char* const* argv, std::vector<SceneFactory> sceneList) {
  CommandLine::Result parsed = CommandLine::Parse(argc, argv);
  if (!parsed.ok()) {
    std::fprintf(stderr, "floorshot: %s\n\n%s", parsed.error.c_str(), CommandLine::Usage().c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(CommandLine::Usage().c_str(), stdout);
    return 0;
  }
  if (parsed.options.version) {
    std::printf("%s\n", CommandLine::VersionLine().c_str());
    return 0;
  }
  if (parsed.options.printPrefs) return PrintPrefs(parsed.options.dataDir);
  if (!parsed.options.verifyFile.empty()) {
    const RecordVerifier::Result result =
        RecordVerifier::VerifyFile(parsed.options.verifyFile, std::move(sceneList));
    std::printf("%s\n", result.Json().c_str());
    if (!result.verified)
      std::fprintf(stderr, "floorshot: the record does not verify: %s\n", result.reason.c_str());
    return result.exitCode();
  }
  // On the heap: in a browser the frames outlive this call's stack.
  auto app = std::make_unique<App>(std::move(parsed.options), std::move(sceneList));
  return app->Run();
}

int App::PrintPrefs(const std::string& dataDir) {
  const std::string dir = DataDirectory::Resolve(dataDir);
  if (dir.empty()) {
    std::fprintf(stderr, "floorshot: no data directory to read (see the line above)\n");
    return 1;
  }
  auto store = PreferencesStore::Open(dir);
  // The board's token is a secret: a support printout says only that it is there.
  for (const PreferencesStore::Entry& e : store->Entries())
    std::printf("%s\t%s\t%s\n", EscapeValue(e.key).c_str(), e.isInt ? "int" : "string",
                e.key == BoardClient::kTokenKey ? "(secret, not shown)" : EscapeValue(e.value).c_str());
  return 0;
}

void App::SetContentHash(uint64_t hash) {
  g_contentHash = hash;
}
uint64_t App::contentHash() {
  return g_contentHash;
}

void App::UseRecord(RecordContents contents) {
  replayer_ = std::make_unique<SessionReplayer>(std::move(contents));
}

std::string App::StartFromRecord() {
  const RecordContents& record = replayer_->contents();
  if (!record.error.empty()) return record.error;
  const SessionHeader& h = record.header;
  if (g_contentHash != 0 && h.contentHash != g_contentHash)
    return "it was played on other content (content hash " + std::to_string(h.contentHash) +
           ", this game's " + std::to_string(g_contentHash) + ")";
  const std::optional<DateTime> clock = LocalClock::Parse(h.clock);
  if (!clock) return "its local clock at launch '" + h.clock + "' is not a date and time";
  Random::InitState(h.seed);
  // What reads the run's seed (the human-like bot's hand) reads the record's, as the session did.
  options_.seed = h.seed;
  if (FirstDraw() != h.randomCheck)
    return "the seed " + std::to_string(h.seed) + " does not start the random source where the record's did";
  LocalClock::StartAt(*clock, [] { return Time::unscaledTime; });
  // The record's frames are the schedule: no cap of a headless run without a duration cuts it short.
  options_.frames = std::max<int64_t>(1, int64_t(record.frameCount()));
  options_.seconds.reset();
  options_.autoplay = h.autoplay;
  options_.autoplayHuman = h.autoplayHuman;
  options_.ads = h.ads;
  options_.gamesService = h.gamesService;
  store_ = PreferencesStore::InMemory();
  for (const SessionHeader::StoreEntry& e : h.store) {
    if (e.isInt) {
      char* end = nullptr;
      const long long v = std::strtoll(e.value.c_str(), &end, 10);
      if (e.value.empty() || *end != '\0' || v < INT32_MIN || v > INT32_MAX)
        return "the start store's " + e.key + " holds '" + e.value + "', not a whole number";
      store_->SetInt(e.key, int(v));
    } else {
      store_->SetString(e.key, e.value);
    }
  }
  ScoreTable scores(*store_);
  for (const SessionHeader::ScoreRow& r : h.scores)
    if (!scores.Restore({r.board, {r.id, r.score, int(r.level), r.date}}))
      return "the start store's leaderboard row " + std::to_string(r.id) + " cannot be put back";
  PlayerPrefs::Use(store_.get());
  SessionEvents::SetListener([this](const RecordEvent& e) { replayer_->OnLiveEvent(e); });
  return "";
}

SessionHeader App::LaunchHeader(uint64_t seed, const DateTime& clock) const {
  SessionHeader h;
  h.gameVersion = FLOORSHOT_VERSION;
  h.contentHash = g_contentHash;
  h.buildKind = kBuildKind;
  h.seed = seed;
  h.randomCheck = FirstDraw();
  h.clock = LocalClock::ToText(clock);
  h.headless = options_.headless;
  h.autoplay = options_.autoplay;
  h.autoplayHuman = options_.autoplayHuman;
  h.ads = options_.ads;
  h.gamesService = options_.gamesService;
  for (const PreferencesStore::Entry& e : store_->Entries())
    if (!SessionHeader::IsPrivateKey(e.key)) h.store.push_back({e.key, e.isInt, e.value});
  for (const ScoreTable::BoardRow& r : ScoreTable(*store_).All())
    h.scores.push_back({r.board, r.row.id, r.row.score, r.row.level, r.row.date});
  return h;
}

void App::StartBoard(const std::string& url) {
  if (!BoardClient::Available()) {
    Log::Warning("This build has no board client; the board is left unused");
    return;
  }
  if (recordPath_.empty()) {
    Log::Warning("The board needs a data directory with session records; the board is left unused");
    return;
  }
  board_ = std::make_unique<BoardLink>(url, recordPath_);
}

void App::SetBoardAddress(const std::string& url) {
  PlayerPrefs::SetString(BoardLink::kUrlKey, url);
  // The command line's address stays for this run; a replay never reaches a board.
  if (!options_.board.empty() || replayer_ || (board_ && board_->url() == url)) return;
  board_.reset();
  if (!url.empty()) StartBoard(url);
}

void App::StartRecording(const SessionHeader& header, const std::string& dataDir) {
  if (!dataDir.empty()) recordPath_ = RecordShelf(RecordShelf::FolderIn(dataDir)).StartSession();
  recorder_ =
      std::make_unique<SessionRecorder>(header, std::vector<std::string>{recordPath_, options_.recordFile});
  SessionEvents::SetListener([this](const RecordEvent& e) {
    if (e.kind == RecordEvent::Kind::RunEnded && e.numbers.size() > 2)
      bestScore_ = std::max(bestScore_, e.numbers[2]);
    recorder_->Add(e);
  });
}

void App::RecordWindow(const Graphics& graphics, bool visible, const SafeArea& safe) {
  const Graphics::Size output = graphics.outputSize();
  if (output.w != recordedW_ || output.h != recordedH_) {
    RecordEvent e;
    e.kind = RecordEvent::Kind::WindowSize;
    e.pointer = recordedW_ = output.w;
    recordedH_ = output.h;
    e.numbers = {output.h};
    recorder_->Add(e);
  }
  if (visible != recordedVisible_) {
    recordedVisible_ = visible;
    recorder_->Add(RecordEvent::Of(visible ? RecordEvent::Kind::Shown : RecordEvent::Kind::Hidden));
  }
  if (!(safe == recordedSafe_)) {
    recordedSafe_ = safe;
    RecordEvent e;
    e.kind = RecordEvent::Kind::SafeArea;
    e.x = safe.left;
    e.y = safe.top;
    e.z = safe.right;
    e.w = safe.bottom;
    recorder_->Add(e);
  }
}

void App::ReplayInput(UISystem& ui) {
  // The viewer's own input only steers the replay: Tab plays it faster, closing the window ends it.
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) quitRequested_ = true;
    if (event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.sym == SDLK_TAB)
      replaySpeed_ = replaySpeed_ >= 16 ? 1 : replaySpeed_ * 2;
  }
  if (recordedW_ > 0) ui.SetWindowSize(recordedW_, recordedH_);
  ui.SetSafeArea(recordedSafe_);
  for (const RecordEvent& e : replayer_->frame().events) Deliver(e, ui);
}

void App::Deliver(const RecordEvent& e, UISystem& ui) {
  using Kind = RecordEvent::Kind;
  const Vector2 at(e.x, e.y);
  switch (e.kind) {
    case Kind::PointerDown:
      ui.PointerDownCanvas(e.pointer, at);
      break;
    case Kind::PointerMove:
      ui.PointerMoveCanvas(e.pointer, at);
      break;
    case Kind::PointerUp:
      ui.PointerUpCanvas(e.pointer, at);
      break;
    case Kind::Key:
      ui.Key(e.name, e.down);
      break;
    case Kind::Pad:
      ui.GamepadButton(e.name, e.down);
      break;
    case Kind::Wheel:
      ui.Wheel(e.x);
      break;
    case Kind::Press:
      ui.Press(e.name);
      break;
    case Kind::Release:
      ui.Release(e.name);
      break;
    case Kind::Click:
      ui.Click(e.name);
      break;
    case Kind::WindowSize:
      recordedW_ = e.pointer;
      recordedH_ = e.numbers.empty() ? 0 : int(e.numbers[0]);
      ui.SetWindowSize(recordedW_, recordedH_);
      break;
    case Kind::FocusLost:
      Call(onFocusLost_);
      break;
    case Kind::SafeArea:
      recordedSafe_ = {e.y, e.z, e.w, e.x};
      ui.SetSafeArea(recordedSafe_);
      break;
    case Kind::Hidden:
    case Kind::Shown:
      // What the game reads this frame: the window was hidden (an ad's video waits) or shown again.
      recordedVisible_ = e.kind == Kind::Shown;
      WindowVisibility::Set(recordedVisible_);
      break;
    case Kind::Quit:
      quitRequested_ = true;
      break;
    case Kind::ServiceAnswer:  // checks, compared by the replayer
    case Kind::RunEnded:
      break;
  }
}

void App::PaceReplay(bool& render) {
  // Real speed (times replaySpeed_): each frame is due when the recorded time before it has passed.
  // Frames that are late are played without being drawn until the replay has caught up.
  const uint64_t now = SDL_GetPerformanceCounter();
  const double frequency = double(SDL_GetPerformanceFrequency());
  if (replayDueCounter_ == 0) replayDueCounter_ = now;
  if (replayDueCounter_ > now) {
    SDL_Delay(uint32_t(double(replayDueCounter_ - now) / frequency * 1000.0));
  } else if (double(now - replayDueCounter_) / frequency > 0.25) {
    replayDueCounter_ = now;  // far behind (a slow machine): no race to catch up
  } else if (double(now - replayDueCounter_) / frequency > 1.0 / 30) {
    render = false;
  }
  const double seconds = FrameGrid::Seconds(replayer_->frame().ticks) / replaySpeed_;
  replayDueCounter_ += uint64_t(seconds * frequency);
}

void App::DrawReplayProgress() {
  const Graphics::Size size = graphics_->outputSize();
  const double total = replayer_->secondsTotal();
  const float done = total > 0 ? float(replayer_->secondsPlayed() / total) : 1.0f;
  const float h = std::max(4.0f, float(size.h) / 160.0f);
  const float y = float(size.h) - h;
  graphics_->FillRect(0, y, float(size.w), h, Color{0.1f, 0.1f, 0.1f, 1});
  graphics_->FillRect(0, y, float(size.w) * done, h,
                      replaySpeed_ > 1 ? Color{1, 0.6f, 0.1f, 1} : Color{1, 1, 1, 1});
}

void App::TakeEndStore() {
  endClock_ = LocalClock::ToText(LocalClock::Now());
  endStore_.clear();
  endScores_.clear();
  if (!store_) return;
  // What a record's header leaves out (the board's keys, which a replay may still type) is no part of the
  // end store either: the next session's record starts from the store without them.
  for (const PreferencesStore::Entry& e : store_->Entries())
    if (!SessionHeader::IsPrivateKey(e.key)) endStore_.push_back({e.key, e.isInt, e.value});
  for (const ScoreTable::BoardRow& r : ScoreTable(*store_).All())
    endScores_.push_back({r.board, r.row.id, r.row.score, r.row.level, r.row.date});
}

void App::SetOnFocusLost(Hook hook) {
  onFocusLost_ = {Scene::current(), std::move(hook)};
}
void App::SetOnQuit(Hook hook) {
  onQuit_ = {Scene::current(), std::move(hook)};
}

void App::Call(const OwnedHook& hook) {
  if (hook.hook) hook.hook();
}

int App::Start() {
  // Everything that can be wrong with the arguments is checked before a window opens.
  if (std::string why; !options_.logFile.empty() && !Log::SetFile(options_.logFile, &why)) {
    std::fprintf(stderr, "floorshot: cannot use the log file '%s': %s\n", options_.logFile.c_str(),
                 why.c_str());
    return 2;
  }
  if (!options_.frameCpuFile.empty() && !(frameCpu_ = std::fopen(options_.frameCpuFile.c_str(), "w"))) {
    std::fprintf(stderr, "floorshot: cannot write the frame CPU file '%s'\n", options_.frameCpuFile.c_str());
    return 2;
  }
  if (!options_.inputFile.empty()) {
    InputScript::ParseResult parsed = InputScript::Load(options_.inputFile);
    if (!parsed.ok()) {
      std::fprintf(stderr, "floorshot: %s\n", parsed.error.c_str());
      return 2;
    }
    script_.emplace(std::move(parsed.events), options_.inputFile);
  }
  if (sceneList_.empty()) {
    Log::Error("The scene list is empty");
    return 1;
  }
  if (!replayer_ && (!options_.replayFile.empty() || !options_.verifyFile.empty())) {
    RecordContents contents = RecordReader::ReadFile(options_.replayFile + options_.verifyFile);
    UseRecord(std::move(contents));
  }
  std::string dir;
  if (replayer_) {
    // A replay never opens or writes a data directory: the record's store is rebuilt in memory.
    if (std::string why = StartFromRecord(); !why.empty()) {
      replayer_->Fail(why);
      // A verification reports it in its own line.
      if (options_.verifyFile.empty())
        std::fprintf(stderr, "floorshot: the record cannot be replayed: %s\n", why.c_str());
      return 3;
    }
  } else {
    // The player's store: a data directory that cannot be used still lets the game run (on memory).
    dir = DataDirectory::Resolve(options_.dataDir);
    // One game per data directory: a second one would overwrite the first one's saved data.
    if (!dir.empty() && DataDirectoryLock::Take(dir, dataLock_) == DataDirectoryLock::eResult::IN_USE) {
      Log::Error("The data directory " + dir + " is in use by another running game; close that one first");
      return 1;
    }
    store_ = dir.empty() ? PreferencesStore::InMemory() : PreferencesStore::Open(dir);
    store_ = BoardLink::FreshStoreIfAsked(std::move(store_), dir);
    PlayerPrefs::Use(store_.get());
    dataDir_ = dir;
    seedGiven_ = options_.seed.has_value();
    BeginSession(options_.clock ? *options_.clock : LocalClock::Now());
    if (const std::string url = BoardLink::Address(options_.board, *store_); !url.empty()) StartBoard(url);
  }
  // The record never lags behind the store: a commit ends the record's block with the frame it came in
  // (or at once, between frames), and only then is the store handed on (in a browser: copied, with the
  // record's tail, to localStorage at once and to IndexedDB soon after). A page is left without a quit:
  // its hiding is the last moment the game is sure to run.
  store_->SetOnCommit([this] {
    if (recorder_ && !recorder_->StoreCommitted(scene_.get()))
      commitDue_ = true;
    else
      WebPage::StoreCommitted(store_->connection());
  });
  // A page being hidden ends the session as a quit does (the browser may never run it again); shown
  // again, the page plays the next session.
  // A page notices between frames; one that came during a frame takes effect at its end.
  WebPage::SetOnHidden([this] {
    if (replayer_ || pageSessionOver_) return;
    if (inFrame_)
      hideDue_ = true;
    else
      EndPageSession();
  });
  WebPage::SetOnShown([this] {
    if (pageSessionOver_ || hideDue_) nextSessionDue_ = true;
  });
  WebPage::SetButtonReport([this] { return scene_ ? ButtonReport::Json(scene_->System<UISystem>()) : "[]"; });
  WebPage::SetTextReport([this] { return scene_ ? TextReport::Json(*scene_) : "[]"; });

  if (options_.headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (!options_.headless) {
    // SDL's own fallbacks draw into memory: a window run there would play invisibly until killed.
    if (std::string why = NoWindowReason(nullptr); !why.empty()) {
      Log::Error(NoWindowLine(why));
      return 1;
    }
    if (EnvOrEmpty("SDL_VIDEODRIVER").empty())
      SDL_SetHint(SDL_HINT_VIDEODRIVER, VisibleVideoDrivers().c_str());
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (options_.headless)
      Log::Error(std::string("SDL could not start: ") + SDL_GetError());
    else
      Log::Error(NoWindowLine(NoWindowReason(SDL_GetError())));
    return 1;
  }
  sdlStarted_ = true;
  if (!options_.headless) {
    if (std::string why = NoWindowReason(nullptr, SDL_GetCurrentVideoDriver()); !why.empty()) {
      Log::Error(NoWindowLine(why));
      return 1;
    }
  }
  // Gamepads are a bonus: without them the game plays with the mouse, touch and the keyboard.
  if (!options_.headless && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    Log::Warning(std::string("No gamepads: ") + SDL_GetError());

  if (options_.headless) {
    graphics_ = Graphics::CreateHeadless(options_.width > 0 ? options_.width : kCanvasW,
                                         options_.height > 0 ? options_.height : kCanvasH);
  } else {
    int w = options_.width, h = options_.height;
    if (w <= 0) WindowSizeForDisplay(w, h);
    graphics_ = Graphics::CreateWindowed("Floorshot", w, h);
  }
  if (!graphics_) return 1;  // Graphics logged why
  RenderSystem::SetGraphics(graphics_.get());
  // A browser paces the frames itself.
  if (!options_.headless && !WebPage::DrivesFrames(false) && !replayer_)
    pacer_.emplace(DisplayRefreshHz(graphics_->window()));

  // No sound device is no reason not to play.
  if (options_.headless) {
    AudioDevice::OpenNull();
  } else if (AlsaMessages::Silence(); SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("No sound: ") + SDL_GetError());
    AudioDevice::OpenNull();
  } else {
    AudioDevice::Open();
  }
  ScreenSleep::SetNeverSleep(true);

  return LoadFirstScene() ? 0 : 1;
}

void App::BeginSession(const DateTime& launch) {
  const uint64_t seed = seedGiven_ ? *options_.seed : DrawSessionSeed();
  Random::InitState(seed);
  // The session's seed, given or drawn, is the one the record keeps and a replay sets again.
  options_.seed = seed;
  // The local clock runs on from its start with the game's frame time, so a session replays exactly
  // (the frames of a window follow real time).
  LocalClock::StartAt(launch, [] { return Time::unscaledTime; });
  if (options_.recordSession) StartRecording(LaunchHeader(seed, launch), dataDir_);
}

bool App::LoadFirstScene() {
  loader_ = std::make_unique<SceneLoader>(sceneList_, kLoadingStepsPerFrame);
  scene_ = loader_->LoadScene(0);
  if (!scene_) return false;  // the loader logged why
  Attach(*scene_);
  scene_->MakeCurrent();
  return true;
}

void App::EndSession() {
  // The frames so far are safe before the quit hook writes the store; the end marker follows it.
  if (recorder_) recorder_->Flush(scene_.get());
  Call(onQuit_);
  if (!recorder_) return;
  recorder_->Finish(scene_.get());
  // With a board, the board keeps the index (BoardLink::Finish).
  if (!recordPath_.empty() && !board_)
    RecordShelf(RecordShelf::FolderOf(recordPath_)).EndSession(recordPath_, bestScore_);
}

void App::EndPageSession() {
  EndSession();
  // The board takes the record now, with no wait: a page cannot block.
  if (board_) board_->Finish(recorder_ ? recordPath_ : std::string(), bestScore_, 0);
  recorder_.reset();
  pageSessionOver_ = true;
  hideDue_ = false;
  // The finished record (its end marker and the index) goes with the store at once, then to IndexedDB.
  WebPage::SessionEnded();
}

void App::StartNextPageSession() {
  // The game starts again as at a launch, from the store as it stands, so that this session's record
  // replays from its own start like any other: a run left by the hide is not continued.
  scene_.reset();
  loader_.reset();
  onFocusLost_ = {};
  onQuit_ = {};
  ProcessState::Reset(ProcessState::Lifetime::Run);
  Time::Reset();
  framesRun_ = 0;
  realSeconds_ = 0;
  quitRequested_ = false;
  lastCounter_ = 0;
  grid_ = FrameGrid{};
  recordedW_ = recordedH_ = 0;
  recordedVisible_ = true;
  recordedSafe_ = {};
  bestScore_ = -1;
  sceneShown_ = false;
  pageSessionOver_ = nextSessionDue_ = false;
  // With --clock the clock runs on from where the last session left it; else it is the device's again.
  DateTime launch = LocalClock::Now();
  if (!options_.clock) {
    LocalClock::StartAt({}, nullptr);
    launch = LocalClock::Now();
  }
  BeginSession(launch);
  // The board follows the new session's record (and sends the last one).
  if (board_) {
    const std::string url = board_->url();
    board_.reset();
    StartBoard(url);
  }
  if (!LoadFirstScene()) exitCode_ = 1;
}

void App::Shutdown() {
  if (frameCpu_) std::fclose(frameCpu_);
  frameCpu_ = nullptr;
  // Scenes first: their components still talk to sound, the store and the renderer while torn down.
  scene_.reset();
  loader_.reset();
  if (graphics_ && !options_.headless) {
    const Graphics::FrameCounts f = graphics_->frameCounts();
    std::string line = "Frames: " + std::to_string(f.drawn) + " drawn (" + std::to_string(f.partial) +
                       " in part), " + std::to_string(f.skipped) + " not drawn again";
    // The overdraw: pixels drawn over the window's area, a frame drawn whole and a frame shown.
    const Graphics::Size size = graphics_->outputSize();
    const double screen = double(std::max(size.w, 1)) * std::max(size.h, 1);
    const int64_t whole = f.drawn - f.partial, shown = f.drawn + f.skipped;
    if (f.pixels > 0 && whole > 0 && shown > 0) {
      char figures[96];
      std::snprintf(
          figures, sizeof figures, "; %.2f screens of pixels a frame drawn whole, %.2f a frame shown",
          double(f.wholePixels) / (screen * double(whole)), double(f.pixels) / (screen * double(shown)));
      line += figures;
    }
    Log::Info(line);
  }
  if (sdlStarted_ || graphics_) {
    RenderSystem::SetGraphics(nullptr);
    graphics_.reset();
    AudioDevice::Close();
  }
  WebPage::SetOnHidden(nullptr);
  WebPage::SetOnShown(nullptr);
  SessionEvents::SetListener(nullptr);
  recorder_.reset();
  WebPage::SetButtonReport(nullptr);
  WebPage::SetTextReport(nullptr);
  if (store_) {
    PlayerPrefs::Use(nullptr);
    store_.reset();
  }
  dataLock_.reset();
  if (sdlStarted_) {
    ScreenSleep::SetNeverSleep(false);
    SDL_Quit();
    sdlStarted_ = false;
  }
  LocalClock::StartAt({}, nullptr);
  if (!options_.logFile.empty()) Log::SetFile("");
}

void App::Attach(Scene& scene) {
  scene.System<AppInputSystem>().pump = [this](Scene& s) { PumpInput(s); };
}

void App::PumpInput(Scene& scene) {
  UISystem& ui = scene.System<UISystem>();
  // The window's events first, so that SDL knows of every resize; then the frame is made for the size the
  // window really has.
  SDL_PumpEvents();
  graphics_->FollowWindowSize();
  SdlInputRouter::Sizes sizes;
  const Graphics::Size output = graphics_->outputSize();
  sizes.outputW = sizes.windowW = output.w;
  sizes.outputH = sizes.windowH = output.h;
  if (SDL_Window* window = graphics_->window()) SDL_GetWindowSize(window, &sizes.windowW, &sizes.windowH);
  if (replayer_) {
    ReplayInput(ui);
    return;
  }
  // What reaches the UI from here on is what the session record keeps.
  const SafeArea safe = options_.safeArea ? *options_.safeArea : WebPage::PageSafeArea();
  if (recorder_) {
    ui.SetInputTap([this](const RecordEvent& e) { recorder_->Add(e); });
    RecordWindow(*graphics_, WindowVisibility::shown(), safe);
  }
  ui.SetWindowSize(output.w, output.h);
  ui.SetSafeArea(safe);

  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (router_.Route(event, ui, sizes)) {
      case SdlInputRouter::Action::Quit:
        if (recorder_) recorder_->Add(RecordEvent::Of(RecordEvent::Kind::Quit));
        quitRequested_ = true;
        break;
      case SdlInputRouter::Action::FocusLost:
        if (recorder_) recorder_->Add(RecordEvent::Of(RecordEvent::Kind::FocusLost));
        Call(onFocusLost_);
        break;
      case SdlInputRouter::Action::ToggleFullscreen:
        graphics_->ToggleFullscreen();
        break;
      case SdlInputRouter::Action::None:
        break;
    }
  }
  // Script times are run time, not game time: a paused game (time scale 0) must still reach the script's
  // press on the pause panel's buttons.
  if (script_) script_->DeliverDue(Time::unscaledTime, ui);
  ui.SetInputTap(nullptr);
}

uint32_t App::NextFrameTicks() {
  if (replayer_) return replayer_->frame().ticks;
  if (options_.headless) return FrameGrid::kHeadlessTicks;
  const uint64_t now = SDL_GetPerformanceCounter();
  const uint32_t ticks =
      lastCounter_ == 0 ? FrameGrid::kHeadlessTicks
                        : grid_.Round(double(now - lastCounter_) / double(SDL_GetPerformanceFrequency()));
  lastCounter_ = now;
  return ticks;
}

bool App::AdvanceLoading() {
  loader_->Step();
  if (loader_->TakeFailed()) return false;  // the loader logged the step that failed
  std::unique_ptr<Scene> loaded = loader_->TakeFinished();
  if (!loaded) return true;
  Attach(*loaded);
  loaded->MakeCurrent();
  // Hooks set by the scene that goes stay with it.
  if (onFocusLost_.owner == scene_.get()) onFocusLost_ = {};
  if (onQuit_.owner == scene_.get()) onQuit_ = {};
  scene_ = std::move(loaded);
  sceneShown_ = false;
  return true;
}

void App::WatchScreenshotEvent(RunSchedule& schedule) {
  if (screenshotEventSeen_ || (options_.screenshotOnLog.empty() && options_.screenshotOnShown.empty()))
    return;
  bool seen = false;
  if (!options_.screenshotOnLog.empty()) {
    const std::vector<std::string>& lines = Log::History();
    if (logLinesRead_ > lines.size()) logLinesRead_ = 0;  // the history was trimmed
    for (; logLinesRead_ < lines.size() && !seen; ++logLinesRead_)
      seen = lines[logLinesRead_] == options_.screenshotOnLog;
  } else if (const GameObject* shown = scene_->Find(options_.screenshotOnShown)) {
    seen = shown->activeInHierarchy();
  }
  if (!seen) return;
  screenshotEventSeen_ = true;
  schedule.SetScreenshotAt(Time::unscaledTime + options_.screenshotOnDelay);
}

bool App::TakeScreenshot(RunSchedule& schedule, bool renderedThisFrame) {
  // A frame that was not drawn (headless, ended early by a quit) is drawn now, as it stands.
  if (!renderedThisFrame) scene_->System<RenderSystem>().Render(*graphics_);
  schedule.MarkScreenshotTaken();
  return graphics_->SavePNG(options_.screenshotFile);  // on failure Graphics logged why
}

double App::DisplayRefreshHz(SDL_Window* window) {
  SDL_DisplayMode mode;
  const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
  if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) != 0) return 0;
  return mode.refresh_rate;  // 0 when the driver does not know: the pacer takes 60
}

bool App::WindowVisible() const {
  SDL_Window* window = graphics_ ? graphics_->window() : nullptr;
  if (!window) return false;
  return (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

int App::Run() {
  if (int code = Start(); code != 0) {
    Shutdown();
    return code;
  }
  schedule_ = std::make_unique<RunSchedule>(options_);
  // A page in a browser draws when the browser asks: it takes the frames from here on (never returns).
  browserFrames_ = WebPage::DrivesFrames(options_.headless);
  if (browserFrames_) WebPage::RunFrames([this] { return RunFrame(); }, [this] { return Finish(); });
  while (RunFrame()) {
  }
  return Finish();
}

namespace {
// The main thread's CPU seconds so far (0 where the platform cannot tell).
double ThreadCpuSeconds() {
#ifdef CLOCK_THREAD_CPUTIME_ID
  timespec t{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0) return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
#endif
  return 0;
}
}  // namespace

bool App::RunFrame() {
  const double cpuAtStart = frameCpu_ ? ThreadCpuSeconds() : 0;
  const int64_t framesBefore = framesRun_;
  const bool more = RunFrameSteps();
  if (frameCpu_ && framesRun_ != framesBefore)
    std::fprintf(frameCpu_, "%.4f %.3f\n", double(Time::unscaledTime),
                 (ThreadCpuSeconds() - cpuAtStart) * 1000);
  return more;
}

bool App::RunFrameSteps() {
  if (pageSessionOver_) {
    // Hidden: a page runs no frames until it is shown again; a loop of its own (no page) ends here.
    if (!nextSessionDue_) return browserFrames_;
    StartNextPageSession();
    if (exitCode_ != 0) return false;
  }
  RunSchedule& schedule = *schedule_;
  if (schedule.Finished(framesRun_, realSeconds_, quitRequested_)) return false;
  if (replayer_ && !replayer_->HasFrame()) return false;
  const uint32_t ticks = NextFrameTicks();
  const float dt = FrameGrid::Seconds(ticks);
  if (recorder_) recorder_->BeginFrame(ticks);
  const float capped = std::min(dt, Time::maximumDeltaTime);
  const bool lastFrame = schedule.IsLastFrame(framesRun_, realSeconds_ + capped);
  const bool shotDue = schedule.ScreenshotDue(Time::unscaledTime + double(capped), lastFrame);
  // A window that cannot be seen (minimised, hidden) draws nothing, unless a screenshot is due.
  const bool visible = !options_.headless && WindowVisible();
  bool render = visible || shotDue;
  if (replayer_ && visible) PaceReplay(render);
  scene_->SetRenderEnabled(render);
  // A replay's window shows what was recorded: hidden from a recorded hide to the show after it.
  WindowVisibility::Set(replayer_ ? recordedVisible_ : options_.headless || visible);

  inFrame_ = true;
  scene_->Frame(dt);
  inFrame_ = false;
  ++framesRun_;
  realSeconds_ += capped;
  WatchScreenshotEvent(schedule);

  // A quit during the frame makes it the last one. A screenshot asked for and not written fails the
  // run, which still goes on to its end.
  if (shotDue || (quitRequested_ && schedule.ScreenshotDue(Time::unscaledTime, true)))
    if (!TakeScreenshot(schedule, render)) exitCode_ = 1;
  if (!options_.headless) {
    if (render && replayer_) DrawReplayProgress();
    if (render) {
      graphics_->Present();
      // Start-up is measured to this line (scripts/bench-window).
      if (!sceneShown_) Log::Info("Scene '" + scene_->name() + "' on the screen");
      sceneShown_ = true;
    }
  }
  if (!AdvanceLoading()) {
    exitCode_ = 1;
    return false;
  }
  if (recorder_) {
    const bool blockWritten = recorder_->EndFrame(scene_.get());
    if (commitDue_)
      WebPage::StoreCommitted(store_->connection());
    else if (blockWritten)
      WebPage::RecordBlockWritten();
    commitDue_ = false;
  }
  if (board_) board_->Frame();
  if (replayer_) {
    replayer_->EndFrame(scene_.get());
    if (replayer_->failed()) return false;
  }
  if (hideDue_) EndPageSession();
  // The wait comes after the frame's record: a process killed while it waits has recorded the frame.
  if (pacer_) pacer_->WaitForNextFrame(visible);
  return true;
}

int App::Finish() {
  // A record without its end marker is a session that was killed: it never quit, so its replay does not
  // quit either, and ends with the store its last block reached (the store the killed session left).
  const bool killedSession = replayer_ && !replayer_->contents().complete;
  if (!pageSessionOver_ && !killedSession) EndSession();
  if (board_) {
    // After the last frame: waiting here for the upload of the session just ended blocks no frame.
    board_->Finish(recorder_ ? recordPath_ : std::string(), bestScore_, kBoardDrainSeconds);
    board_.reset();
  }
  if (replayer_) {
    replayer_->Finish(scene_.get());
    TakeEndStore();
    if (replayer_->failed()) exitCode_ = 3;
  }
  // A log asked for and not written whole is a run that did not do what it was asked.
  const bool logLost = !options_.logFile.empty() && Log::FileWriteFailed();
  Shutdown();
  return exitCode_ == 0 && logLost ? 1 : exitCode_;
}

namespace {
[[maybe_unused]] const bool kInstanceRegistered = ProcessState::Register(
    "App::instance", ProcessState::Lifetime::Process, [] { g_instance = nullptr; },
    [] { return g_instance == nullptr; });
// Set once at start by the program; a test may set it for its own records.
[[maybe_unused]] const bool kHashRegistered =
    ProcessState::Register("App content hash", ProcessState::Lifetime::Process, [] { g_contentHash = 0; });
}  // namespace
