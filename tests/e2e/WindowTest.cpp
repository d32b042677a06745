#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BinaryRun.h"

namespace fs = std::filesystem;

namespace {

bool OnPath(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// A real window on a bare X server (Xvfb, no window manager): the game is pressed F11 `toggles` times, and
// at the end of the run the window's size as the X server has it and the size the frame was drawn at are
// compared (the screenshot is the frame as drawn).
class BareXServerTest : public BinaryTest {
 protected:
  void SetUp() override {
    BinaryTest::SetUp();
    if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    // A display no other server holds (its socket and lock file both absent): the tests of one process
    // run one after another, and an earlier test's server may still be on its way out.
    static int next = ::getpid() % 700;
    std::string number;
    for (int tries = 0; tries < 700; ++tries) {
      const std::string candidate = std::to_string(200 + next);
      next = (next + 1) % 700;
      if (!fs::exists(fs::path("/tmp/.X11-unix") / ("X" + candidate)) &&
          !fs::exists(fs::path("/tmp") / (".X" + candidate + "-lock"))) {
        number = candidate;
        break;
      }
    }
    ASSERT_FALSE(number.empty()) << "no free X display number";
    display = std::string(":").append(number);
    const fs::path socket = fs::path("/tmp/.X11-unix") / std::string("X").append(number);
    server = Shell("Xvfb " + display + " -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 & echo $!");
    for (int i = 0; i < 100 && !fs::exists(socket); ++i) ::usleep(20000);
  }
  void TearDown() override {
    // The server is waited for, so the next test never finds this one's socket still there.
    if (!server.empty())
      Shell("kill " + server + " 2>/dev/null; while kill -0 " + server + " 2>/dev/null; do sleep 0.05; done");
    BinaryTest::TearDown();
  }
  std::string Shell(const std::string& command) {
    const fs::path out = dir / "shell.txt";
    std::ofstream(dir / "shell.sh") << command;
    std::string line = "bash ";
    line += (dir / "shell.sh").string();
    line += " > ";
    line += out.string();
    std::system(line.c_str());
    std::string text = ReadFile(out);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
  }
  // "WxH" of the window as X has it after the presses, then the drawn frame's "WxH". Each press waits
  // (up to 4 s, for a slow start) until the window has changed size, so a busy machine only makes it slower.
  std::pair<std::string, std::string> PressF11(int toggles) {
    const fs::path shot = dir / ("shot" + std::to_string(toggles) + ".png");
    std::ostringstream script;
    script << "export DISPLAY=" << display << "; unset SDL_VIDEODRIVER;\n"
           << FLOORSHOT_BINARY << " --seconds 5 --data-dir " << data << " --screenshot " << shot.string()
           << " 2>/dev/null &\npid=$!\n"
           << "wid=$(timeout 10 xdotool search --sync --name '^Floorshot$' | head -1)\n"
           << "size() { xdotool getwindowgeometry $wid | sed -n 's/.*Geometry: //p'; }\n"
           << "for i in $(seq 1 " << toggles << "); do before=$(size); xdotool key --window $wid F11;\n"
           << "  for t in $(seq 1 40); do [ \"$(size)\" != \"$before\" ] && break; sleep 0.1; done; done\n"
           << "size\nwait $pid\n";
    const std::string real = Shell(script.str());
    const auto [w, h] = PngSize(shot);
    return {real, std::to_string(w) + "x" + std::to_string(h)};
  }

  std::string display;
  std::string server;
};

TEST_F(BareXServerTest, F11DrawsForTheSizeTheWindowReallyHas) {
  const auto [fullscreen, drawnFullscreen] = PressF11(1);
  EXPECT_EQ(fullscreen, "1920x1080") << "with no window manager the game makes the window fill the screen";
  EXPECT_EQ(drawnFullscreen, fullscreen);
  const auto [back, drawnBack] = PressF11(2);
  EXPECT_NE(back, "1920x1080");
  EXPECT_EQ(drawnBack, back) << "a second F11 gives the window back and draws for it";
}

// A window start on a machine without a sound card says so in one line of the game's own, with none of
// ALSA's lines before it. (With a sound card there is nothing to say, and nothing of ALSA's either.)
TEST_F(BareXServerTest, AWindowStartWithoutASoundCardSaysSoInOneLineOfItsOwn) {
  RunResult r = RunBinary(dir, {"--seconds", "1", "--data-dir", data},
                          {"DISPLAY=" + display, "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=alsa"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err.find("ALSA lib"), std::string::npos) << r.err;
  const bool soundOff = r.err.find("sound is off") != std::string::npos;
  if (soundOff) {
    EXPECT_EQ(r.err.find("sound is off"), r.err.rfind("sound is off")) << "one line: " << r.err;
  }
}

}  // namespace

namespace {

// A session played in a real window with real input (xdotool: the daily gift closed by Esc, PLAY by Enter,
// shots held and let go, two mouse presses; the frame times are the window's) is recorded, then replayed
// headless by --verify to the same run, score and end store. The same session killed with SIGKILL verifies up
// to its last block.
TEST_F(BareXServerTest, AWindowSessionWithRealInputIsRecordedAndVerifiesHeadless) {
  // A first session so that the window's is not the tutorial's.
  ASSERT_EQ(Run({"--headless", "--autoplay", "--seed", "7", "--seconds", "90", "--data-dir", data}).code, 0);
  const fs::path record = dir / "window.fsrec";
  std::ostringstream script;
  script << "export DISPLAY=" << display << "; unset SDL_VIDEODRIVER;\n"
         << FLOORSHOT_BINARY << " --seconds 45 --seed 4 --data-dir " << data << " --record "
         << record.string() << " --log " << (dir / "window.log").string() << " 2>/dev/null &\npid=$!\n"
         << "wid=$(timeout 10 xdotool search --sync --name '^Floorshot$' | head -1)\n"
         << "sleep 1.5; xdotool key --window $wid Escape; sleep 0.3; xdotool key --window $wid Return; sleep "
            "1.5\n"
         << "for side in Left Right Left Right Left; do xdotool keydown --window $wid $side; sleep 0.5;\n"
         << "  xdotool keyup --window $wid $side; sleep 0.4; done\n"
         << "xdotool mousemove --window $wid 60 600 mousedown 1; sleep 0.6; xdotool mouseup 1\n"
         << "wait $pid; echo $?\n";
  EXPECT_EQ(Shell(script.str()), "0");
  const std::string log = ReadFile(dir / "window.log");
  ASSERT_NE(log.find("Level finished DEFEAT"), std::string::npos) << "the window run ends in a defeat\n"
                                                                  << log;

  RunResult v = Run({"--verify", record.string()});
  ASSERT_EQ(v.code, 0) << v.out << v.err;
  EXPECT_NE(v.out.find("\"verified\":true,\"complete\":true"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("\"won\":false"), std::string::npos) << v.out;
  // The end store the verifier prints holds what the window session stored, key for key.
  std::istringstream prefs(Prefs(data));
  for (std::string line; std::getline(prefs, line);) {
    const size_t a = line.find('\t'), b = line.find('\t', a + 1);
    const std::string key = line.substr(0, a), value = line.substr(b + 1);
    const std::string json = line.substr(a + 1, b - a - 1) == "int" ? value : "\"" + value + "\"";
    EXPECT_NE(v.out.find("\"" + key + "\":" + json), std::string::npos) << key << " " << value << "\n"
                                                                        << v.out;
  }

  // Killed in the middle: what was written verifies, and says it is not complete.
  const fs::path killed = dir / "killed.fsrec";
  std::ostringstream kill;
  kill << "export DISPLAY=" << display << "; unset SDL_VIDEODRIVER;\n"
       << FLOORSHOT_BINARY << " --seconds 30 --data-dir " << data << " --record " << killed.string()
       << " 2>/dev/null &\npid=$!\n"
       << "wid=$(timeout 10 xdotool search --sync --name '^Floorshot$' | head -1)\n"
       << "sleep 1; xdotool key --window $wid Return; xdotool keydown --window $wid Right; sleep 2.5\n"
       << "kill -KILL $pid; wait $pid; echo $?\n";
  EXPECT_EQ(Shell(kill.str()), "137");
  RunResult k = Run({"--verify", killed.string()});
  EXPECT_EQ(k.code, 0) << k.out << k.err;
  EXPECT_NE(k.out.find("\"verified\":true,\"complete\":false"), std::string::npos) << k.out;
}

}  // namespace
