/*
 * Exercises timed input scripts: text is parsed into events, and a script object then hands them
 * out as time advances. Parsing gives either the events or one error that starts with the source
 * name and line number. Loading does the same for a file, with its path as the source name. The
 * playback test asks for due events at rising times and expects each event once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/app/InputScript.h"

namespace {
using Verb = InputScript::Verb;

// Thirteen lines give nine events, as two comments and two blank lines yield none. Two events may
// share a time, as both key lines at 2 do.
TEST(InputScript, ReadsEveryVerbAndSkipsBlanksAndComments) {
  const char* text =
      "# warm-up\n"
      "\n"
      "0.5 down ButtonRight\n"
      "   \t\n"
      "1 up ButtonRight\r\n"
      "1.25 click Button Play\n"
      "  # indented comment\n"
      "2 key Left down\n"
      "2 key Left Shift up\n"
      "3 pointer 1 move -100.5 200\n"
      "4 wheel -2\n"
      "5 pad leftshoulder down\n"
      "5.5 pad a up\n";
  auto r = InputScript::Parse(text, "run.txt");
  ASSERT_TRUE(r.ok()) << r.error;
  const auto& e = r.events;
  ASSERT_EQ(e.size(), 9u);
  EXPECT_EQ(e[0].verb, Verb::Down);
  EXPECT_EQ(e[0].name, "ButtonRight");
  EXPECT_DOUBLE_EQ(e[0].time, 0.5);
  EXPECT_EQ(e[0].line, 3);
  EXPECT_EQ(e[1].verb, Verb::Up);
  EXPECT_EQ(e[1].name, "ButtonRight");  // the CR of a CRLF file is not part of the name
  EXPECT_EQ(e[2].verb, Verb::Click);
  // The name runs to the end of the line, so it may contain spaces.
  EXPECT_EQ(e[2].name, "Button Play");
  EXPECT_EQ(e[3].verb, Verb::KeyDown);
  EXPECT_EQ(e[3].name, "Left");
  EXPECT_EQ(e[4].verb, Verb::KeyUp);
  // Only the last word is the direction; what stands before it is the key name.
  EXPECT_EQ(e[4].name, "Left Shift");
  EXPECT_EQ(e[5].verb, Verb::PointerMove);
  EXPECT_EQ(e[5].pointerId, 1);
  EXPECT_FLOAT_EQ(e[5].position.x, -100.5f);
  EXPECT_FLOAT_EQ(e[5].position.y, 200.0f);
  EXPECT_EQ(e[6].verb, Verb::Wheel);
  // The wheel has no field of its own here: its steps travel in position.x.
  EXPECT_FLOAT_EQ(e[6].position.x, -2.0f);
  EXPECT_EQ(e[7].verb, Verb::PadDown);
  EXPECT_EQ(e[7].name, "leftshoulder");
  EXPECT_EQ(e[8].verb, Verb::PadUp);
  EXPECT_EQ(e[8].name, "a");
}

TEST(InputScript, BadLinesNameSourceLineAndProblem) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"soon click Play", "s.txt:1: 'soon' is not a time in seconds"},
      {"-1 click Play", "s.txt:1: time -1 is before the start"},
      {"1", "s.txt:1: missing verb after the time (down, up, click, key, pad, pointer or wheel)"},
      {"# ok\n1 jump", "s.txt:2: unknown verb 'jump' (down, up, click, key, pad, pointer or wheel)"},
      {"1 click", "s.txt:1: 'click' needs a button object name"},
      {"1 key Left", "s.txt:1: 'key' needs a key name and then down or up"},
      {"1 key Left pressed", "s.txt:1: 'key' ends with down or up, not 'pressed'"},
      {"1 pad a", "s.txt:1: 'pad' needs a pad button name and then down or up"},
      {"1 pad a pressed", "s.txt:1: 'pad' ends with down or up, not 'pressed'"},
      {"1 pointer 0 down 1", "s.txt:1: 'pointer' needs <id> down|move|up <x> <y>"},
      {"1 pointer a down 1 2", "s.txt:1: pointer id 'a' is not a whole number 0 or more"},
      {"1 pointer 0 drag 1 2", "s.txt:1: pointer action is down, move or up, not 'drag'"},
      {"1 pointer 0 down x 2", "s.txt:1: pointer position 'x 2' is not two numbers"},
      {"1 wheel", "s.txt:1: 'wheel' needs a number of steps"},
      {"1 wheel up", "s.txt:1: 'wheel' needs a number of steps"},
      {"2 click A\n\n1 click B", "s.txt:3: time 1 is earlier than the line before (2)"},
  };
  for (const auto& [text, error] : cases) {
    SCOPED_TRACE(text);
    auto r = InputScript::Parse(text, "s.txt");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error, error);
    // One bad line discards the whole script. In the last row the valid first click is not
    // returned either.
    EXPECT_TRUE(r.events.empty());
  }
}

TEST(InputScript, EventsFallDueAtTheFirstFrameReachingTheirTime) {
  auto r = InputScript::Parse("0 click A\n0.1 click B\n0.1 click C\n1 click D\n", "s");
  ASSERT_TRUE(r.ok());
  InputScript script(r.events);
  // Joins the names, so one comparison covers both which events came out and in what order.
  auto names = [](const std::vector<InputScript::Event>& events) {
    std::string out;
    for (const auto& e : events) out += e.name;
    return out;
  };
  EXPECT_EQ(names(script.TakeDue(1.0 / 60)), "A");
  // 6 frames of 1/60 f sum to slightly less than 0.1; the event is still due on that frame.
  double t = 0;
  for (int i = 0; i < 6; ++i) t += 1.0f / 60;
  // B and C share the time 0.1 and come out together, in file order.
  EXPECT_EQ(names(script.TakeDue(t)), "BC");
  // Events already taken do not return, and D must wait for time 1.
  EXPECT_EQ(names(script.TakeDue(0.5)), "");
  EXPECT_FALSE(script.finished());
  // A jump from 0.5 to 5 passes D's time by far, yet D is still delivered.
  EXPECT_EQ(names(script.TakeDue(5)), "D");
  EXPECT_TRUE(script.finished());
}

TEST(InputScript, LoadReadsAFileAndNamesAMissingOne) {
  // The process id keeps test programs running at the same time out of each other's directory.
  auto dir = std::filesystem::temp_directory_path() / ("floorshot_input_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "in.txt").string();
  // The unnamed stream is destroyed at the end of this statement, which closes the file before
  // Load opens it.
  std::ofstream(path) << "0.5 click Play\nbad\n";
  auto r = InputScript::Load(path);
  EXPECT_EQ(r.error, path + ":2: 'bad' is not a time in seconds");
  auto missing = InputScript::Load((dir / "none.txt").string());
  EXPECT_EQ(missing.error, (dir / "none.txt").string() + ": cannot be read (No such file or directory)");
  std::filesystem::remove_all(dir);
}

}  // namespace
