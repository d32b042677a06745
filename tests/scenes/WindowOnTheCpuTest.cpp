#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "support/GameSceneWorld.h"
// Last: Xlib's macros (None, Bool, Status) would spoil the headers above.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace {

// The game scene in a real window on a bare X server (Xvfb: no graphics card, so OpenGL would run on the
// CPU and the game draws into the window's surface itself). What the X server shows after each present is
// read back and compared with the same frames drawn whole into a headless surface.
class WindowOnTheCpu : public ::testing::Test {
 protected:
  static constexpr int kW = 360, kH = 640;

  void SetUp() override {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs Xvfb";
    for (int n = 200 + ::getpid() % 10, tries = 0; tries < 10; ++tries, n = 200 + (n - 199) % 10) {
      char name[16], lock[32];
      std::snprintf(name, sizeof name, ":%d", n);
      std::snprintf(lock, sizeof lock, "/tmp/.X%d-lock", n);
      if (fs::exists(Socket(n)) || fs::exists(lock)) continue;
      number_ = n;
      display_ = name;
      break;
    }
    ASSERT_FALSE(display_.empty()) << "no free X display";
    char command[160];
    std::snprintf(command, sizeof command,
                  "Xvfb %s -screen 0 %dx%dx24 -nolisten tcp >/dev/null 2>&1 & echo $!", display_.c_str(), kW,
                  kH);
    if (FILE* out = popen(command, "r")) {
      if (std::fscanf(out, "%d", &server_) != 1) server_ = 0;
      pclose(out);
    }
    for (int i = 0; i < 200 && !fs::exists(Socket(number_)); ++i) ::usleep(20000);
    SDL_setenv("DISPLAY", display_.c_str(), 1);
    SDL_setenv("SDL_VIDEODRIVER", "x11", 1);
    reader_ = XOpenDisplay(display_.c_str());
    ASSERT_NE(reader_, nullptr) << "cannot reach " << display_;
  }
  void TearDown() override {
    if (reader_) XCloseDisplay(reader_);
    if (server_ > 0) ::kill(server_, SIGTERM);
  }
  static fs::path Socket(int n) {
    char name[16];
    std::snprintf(name, sizeof name, "X%d", n);
    return fs::path("/tmp/.X11-unix") / name;
  }

  // The window's pixels as the X server holds them, 0x00RRGGBB, row by row.
  std::vector<uint32_t> Shown(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info)) return {};
    XImage* image = XGetImage(reader_, info.info.x11.window, 0, 0, kW, kH, AllPlanes, ZPixmap);
    if (!image) return {};
    std::vector<uint32_t> pixels;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) pixels.push_back(uint32_t(XGetPixel(image, x, y)) & 0xffffffu);
    XDestroyImage(image);
    return pixels;
  }

  std::string display_;
  int number_ = 0;
  int server_ = 0;
  Display* reader_ = nullptr;
};

// What the player does: the main panel left alone (the player breathes: frames drawn in part), the
// settings panel opened and closed (whole frames and parts), a run started.
struct Step {
  const char* button;  // clicked before the frames; null: none
  int frames;
};
const Step kSteps[] = {{nullptr, 40}, {"btnSettings", 30}, {"btnSettingsBack", 30}, {"btnPlay", 40}};

// The steps played on `graphics`; after each frame's present, what `read` reads of it.
std::vector<std::vector<uint32_t>> Play(Graphics& graphics,
                                        const std::function<std::vector<uint32_t>()>& read) {
  std::vector<std::vector<uint32_t>> frames;
  GameSceneWorld g;
  EXPECT_EQ(g.error, "");
  RenderSystem::SetGraphics(&graphics);
  g.t->SetRenderEnabled(true);
  for (const Step& step : kSteps) {
    if (step.button) {
      EXPECT_TRUE(g.Click(step.button)) << step.button;
    }
    for (int i = 0; i < step.frames; ++i) {
      SDL_PumpEvents();
      g.t.StepFrames(1);
      graphics.Present();
      frames.push_back(read());
    }
  }
  RenderSystem::SetGraphics(nullptr);
  return frames;
}

TEST_F(WindowOnTheCpu, TheScreenShowsEveryFrameAsItWouldBeDrawnWhole) {
  auto window = Graphics::CreateWindowed("Floorshot", kW, kH);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(
      Log::Contains("Graphics: OpenGL runs on the CPU here; frames are drawn into the window by the game"))
      << "Xvfb has no graphics card";
  const auto shown = Play(*window, [&] { return Shown(window->window()); });
  const Graphics::FrameCounts counts = window->frameCounts();
  window.reset();

  auto headless = Graphics::CreateHeadless(kW, kH);
  ASSERT_NE(headless, nullptr);
  headless->SetSkipUnchangedFrames(false);
  headless->SetCullHidden(false);
  const auto whole = Play(*headless, [&] {
    std::vector<uint32_t> frame = headless->ReadFrame();
    for (uint32_t& p : frame) p &= 0xffffffu;  // the window's pixels have no alpha
    return frame;
  });

  ASSERT_EQ(shown.size(), whole.size());
  for (size_t i = 0; i < shown.size(); ++i) {
    ASSERT_EQ(shown[i].size(), whole[i].size()) << "frame " << i << " could not be read from the X server";
    ASSERT_TRUE(shown[i] == whole[i]) << "frame " << i << " on the screen differs from the frame drawn whole";
  }
  EXPECT_GT(counts.partial, 30) << "frames drawn in part, sent to the screen in part";
  EXPECT_GT(counts.drawn - counts.partial, 0) << "frames drawn whole";
}

}  // namespace
