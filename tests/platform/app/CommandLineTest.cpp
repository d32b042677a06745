/*
 * Checks how argument lists turn into launch options or into one exact error message, by giving
 * CommandLine::Parse plain vectors of strings. Two tables carry most of the work: one pairs a good
 * list with a function that inspects the options, the other pairs a bad list with the full text of
 * its error. Each row makes its own result, so nothing carries over from one row to the next. The
 * last test looks at the help text and the version line instead.
 */
#include <gtest/gtest.h>

#include "platform/app/CommandLine.h"

namespace {

// One row of the good table. A check reads just the fields its row is about, so a side effect on
// another field goes unnoticed unless the check asks for it.
struct GoodCase {
  std::vector<std::string> args;
  std::function<void(const LaunchOptions&)> check;
};

TEST(CommandLine, NoArgumentsGiveTheDefaults) {
  auto r = CommandLine::Parse(std::vector<std::string>{});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_FALSE(r.options.headless);
  EXPECT_FALSE(r.options.seed);
  EXPECT_FALSE(r.options.frames);
  // False means that no value was given. Later rows dereference this field to reach the number.
  EXPECT_FALSE(r.options.seconds);
  EXPECT_TRUE(r.options.screenshotFile.empty());
}

TEST(CommandLine, GoodArgumentLists) {
  // Some rows sit on an edge: the seed 18446744073709551615 is the largest 64-bit value and must
  // arrive without rounding, and --frames given twice keeps the last value, 5.
  const std::vector<GoodCase> cases = {
      {{"--headless", "--frames", "3"},
       [](const LaunchOptions& o) {
         EXPECT_TRUE(o.headless);
         EXPECT_EQ(o.frames, 3);
       }},
      {{"--seconds", "2.5", "--seed", "42"},
       [](const LaunchOptions& o) {
         EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
         EXPECT_EQ(o.seed, 42u);
       }},
      {{"--seed=18446744073709551615"}, [](const LaunchOptions& o) { EXPECT_EQ(o.seed, UINT64_MAX); }},
      {{"--ads", "fail-load"}, [](const LaunchOptions& o) { EXPECT_EQ(o.ads, "fail-load"); }},
      {{"--data-dir", "/tmp/d", "--content", "c", "--input=in.txt", "--log", "l.txt"},
       [](const LaunchOptions& o) {
         // The row mixes both spellings, a value as the next argument and a value after '=', and
         // both must fill their fields alike.
         EXPECT_EQ(o.dataDir, "/tmp/d");
         EXPECT_EQ(o.contentDir, "c");
         EXPECT_EQ(o.inputFile, "in.txt");
         EXPECT_EQ(o.logFile, "l.txt");
       }},
      {{"--screenshot", "shot.png"},
       [](const LaunchOptions& o) {
         EXPECT_EQ(o.screenshotFile, "shot.png");
         EXPECT_FALSE(o.screenshotAt);
       }},
      {{"--screenshot", "out/shot.png@1.5"},
       [](const LaunchOptions& o) {
         // The value splits at the '@': out/shot.png is the file and 1.5 the time in seconds.
         EXPECT_EQ(o.screenshotFile, "out/shot.png");
         EXPECT_DOUBLE_EQ(*o.screenshotAt, 1.5);
       }},
      {{"--screenshot", "a@b/shot.png"},  // an '@' in a directory is part of the path
       [](const LaunchOptions& o) {
         // The text after this '@' holds a slash. In shot.png@soon, in the bad table, it does not,
         // and that value is refused for its seconds.
         EXPECT_EQ(o.screenshotFile, "a@b/shot.png");
         EXPECT_FALSE(o.screenshotAt);
       }},
      {{"--screenshot", "s.png", "--screenshot-on", "shown:Menu_End@1.5"},
       [](const LaunchOptions& o) {
         // One value fills two fields: shown: selects this one, which gets the name without its
         // suffix, and 1.5 becomes the delay. The log text stays empty, so a single trigger is
         // set.
         EXPECT_EQ(o.screenshotOnShown, "Menu_End");
         EXPECT_TRUE(o.screenshotOnLog.empty());
         EXPECT_DOUBLE_EQ(o.screenshotOnDelay, 1.5);
       }},
      {{"--screenshot", "s.png", "--screenshot-on", "log:Level finished WIN"},
       [](const LaunchOptions& o) {
         // Text after log: may contain spaces, as long as the shell passes it as one argument.
         EXPECT_EQ(o.screenshotOnLog, "Level finished WIN");
         EXPECT_DOUBLE_EQ(o.screenshotOnDelay, 0);
       }},
      {{"--games-service", "fail"}, [](const LaunchOptions& o) { EXPECT_EQ(o.gamesService, "fail"); }},
      {{"--clock", "2026-12-31 23:59:30"},
       [](const LaunchOptions& o) {
         // The ASSERT guards the dereference below. It returns from this lambda only, so the loop
         // still goes on to the next row.
         ASSERT_TRUE(o.clock);
         // The extra parentheses keep the commas inside the braces from splitting the macro's
         // arguments.
         EXPECT_EQ(*o.clock, (DateTime{2026, 12, 31, 23, 59, 30}));
       }},
      {{"--autoplay", "--print-prefs"},
       [](const LaunchOptions& o) {
         EXPECT_TRUE(o.autoplay);
         // A bare --autoplay does not swallow the option after it: --print-prefs still takes
         // effect, and the human style stays off.
         EXPECT_FALSE(o.autoplayHuman);
         EXPECT_TRUE(o.printPrefs);
       }},
      {{"--autoplay=human"},
       [](const LaunchOptions& o) {
         EXPECT_TRUE(o.autoplay);
         EXPECT_TRUE(o.autoplayHuman);
       }},
      {{"--autoplay", "human", "--seed", "3"},
       [](const LaunchOptions& o) {
         EXPECT_TRUE(o.autoplay);
         // Here the next word is no option, so it is taken as the style, and parsing resumes at
         // --seed.
         EXPECT_TRUE(o.autoplayHuman);
         EXPECT_EQ(o.seed, 3u);
       }},
      {{"--autoplay", "perfect"},
       [](const LaunchOptions& o) {
         EXPECT_TRUE(o.autoplay);
         EXPECT_FALSE(o.autoplayHuman);
       }},
      {{"--help"}, [](const LaunchOptions& o) { EXPECT_TRUE(o.help); }},
      {{"-h"}, [](const LaunchOptions& o) { EXPECT_TRUE(o.help); }},
      {{"--version"}, [](const LaunchOptions& o) { EXPECT_TRUE(o.version); }},
      {{"--frames", "1", "--frames", "5"}, [](const LaunchOptions& o) { EXPECT_EQ(o.frames, 5); }},
  };
  for (const auto& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    // Adds the arguments to each failure message in this pass, including failures raised inside
    // the row's check.
    SCOPED_TRACE(joined);
    auto r = CommandLine::Parse(c.args);
    // A refused row ends the whole test, so the rows after it do not run.
    ASSERT_TRUE(r.ok()) << r.error;
    c.check(r.options);
  }
}

// Messages are compared whole, so rewording one in the parser means changing it here too. The two
// --seed rows with a dash differ on purpose: --headless after it counts as a missing value, while
// -4 is taken as the value and refused for its range.
TEST(CommandLine, BadArgumentListsNameWhatIsWrong) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--fly"}, "unknown option '--fly'"},
      {{"-x"}, "unknown option '-x'"},
      {{"level3"}, "unexpected argument 'level3'"},
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", "--headless"}, "--seed needs a value"},
      {{"--seed", "abc"}, "--seed needs a whole number 0 or more, got 'abc'"},
      {{"--ads", "later"}, "--ads needs normal, instant, fail-init, fail-load, skip or fail, got 'later'"},
      {{"--seed", "-4"}, "--seed needs a whole number 0 or more, got '-4'"},
      {{"--frames", "0"}, "--frames needs a whole number 1 or more, got '0'"},
      {{"--frames", "2.5"}, "--frames needs a whole number 1 or more, got '2.5'"},
      {{"--seconds", "0"}, "--seconds needs a number of seconds above 0, got '0'"},
      {{"--seconds", "nan"}, "--seconds needs a number of seconds above 0, got 'nan'"},
      {{"--seconds", "2s"}, "--seconds needs a number of seconds above 0, got '2s'"},
      {{"--frames", "3", "--seconds", "1"}, "--frames and --seconds cannot be used together"},
      {{"--screenshot", "shot.png@soon"},
       "--screenshot needs FILE or FILE@SECONDS with SECONDS 0 or more, got 'shot.png@soon'"},
      {{"--screenshot", "@2"}, "--screenshot needs a file name, got '@2'"},
      {{"--screenshot", "s.png", "--screenshot-on", "panel:X"},
       "--screenshot-on needs log:TEXT or shown:NAME, optionally @SECONDS, got 'panel:X'"},
      {{"--screenshot-on", "shown:X"}, "--screenshot-on needs --screenshot FILE without @SECONDS"},
      {{"--screenshot", "s.png@1", "--screenshot-on", "shown:X"},
       "--screenshot-on needs --screenshot FILE without @SECONDS"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--autoplay=lazy"}, "--autoplay needs perfect or human, got 'lazy'"},
      {{"--autoplay", "level3"}, "--autoplay needs perfect or human, got 'level3'"},
      {{"--data-dir="}, "--data-dir needs a directory"},
      {{"--clock", "2026-02-30 10:00:00"},
       "--clock needs a date and time \"YYYY-MM-DD HH:MM:SS\", got '2026-02-30 10:00:00'"},
      {{"--games-service", "maybe"}, "--games-service needs normal or fail, got 'maybe'"},
      {{"--clock=tomorrow"}, "--clock needs a date and time \"YYYY-MM-DD HH:MM:SS\", got 'tomorrow'"},
  };
  for (const auto& [args, error] : cases) {
    // Only the first argument labels the row. Rows that start with the same option are told apart
    // by the expected message.
    SCOPED_TRACE(args.front());
    auto r = CommandLine::Parse(args);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error, error);
  }
}

TEST(CommandLine, UsageListsEveryOptionAndVersionNamesTheProgram) {
  const std::string usage = CommandLine::Usage();
  for (const char* option : {"--headless", "--data-dir", "--content", "--seed", "--frames", "--seconds",
                             "--input", "--autoplay", "--ads", "--screenshot", "--log", "--games-service",
                             "--clock", "--print-prefs", "--help", "--version"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  // Starting from a std::string makes + join text, which two plain literals could not do.
  EXPECT_EQ(CommandLine::VersionLine(), std::string("floorshot ") + FLOORSHOT_VERSION);
}

}  // namespace
