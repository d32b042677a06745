/*
 * Checks the small helpers that work on plain values: random draws, colours, angles and
 * interpolation, the log, and reading numbers from text. Tables of cases and fixed seeds make the
 * results repeatable. Random and Log keep process-wide state, so the random tests seed the
 * generator before they draw, and the log tests set the quiet flag and clear the history around
 * their own lines.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <optional>
#include <set>

#include "platform/core/Color.h"
#include "platform/core/DecimalText.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "support/LogExpectations.h"

TEST(Random, TheSameSeedReplaysTheSameDraws) {
  // Seeding inside the lambda restarts the shared generator on each call. Mixing three kinds of
  // draw shows that each uses up the generator in a repeatable way, as one extra engine step would
  // shift all later draws.
  auto draws = [](uint64_t seed) {
    Random::InitState(seed);
    std::vector<float> out;
    for (int i = 0; i < 20; ++i) {
      out.push_back(Random::Range(-5.0f, 5.0f));
      out.push_back(static_cast<float>(Random::RangeInclusive(0, 100)));
      Vector3 p = Random::insideUnitSphere();
      out.push_back(p.x + p.y + p.z);
    }
    return out;
  };
  EXPECT_EQ(draws(7), draws(7));
  EXPECT_NE(draws(7), draws(8));
}

TEST(Random, RangesIncludeBothEnds) {
  Random::InitState(3);
  std::set<int> seen;
  // Enough draws to meet 1, 2 and 3 for certain in practice, and the fixed seed makes the outcome
  // the same on each run.
  for (int i = 0; i < 2000; ++i) {
    int n = Random::RangeInclusive(1, 3);
    seen.insert(n);
    float f = Random::Range(0.25f, 0.75f);
    ASSERT_GE(f, 0.25f);
    ASSERT_LE(f, 0.75f);
    float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(Random::RangeInclusive(4, 4), 4);
  EXPECT_FLOAT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
  for (int i = 0; i < 100; ++i) {
    int swapped = Random::RangeInclusive(5, 1);  // written the wrong way round: same range
    ASSERT_GE(swapped, 1);
    ASSERT_LE(swapped, 5);
    float back = Random::Range(1.0f, -1.0f);
    ASSERT_GE(back, -1.0f);
    ASSERT_LE(back, 1.0f);
  }
}

// The engine's numbers are fixed by the C++ standard and the mapping to a range is the game's own, so a
// seed replays the same game with any standard library (the desktop's libstdc++, the browser's libc++).
TEST(Random, IntegerDrawsAreTheSameWithEveryStandardLibrary) {
  Random::InitState(1);
  std::vector<int> digits;
  // These digits depend on the mapping to a range and on how many engine values a draw uses, so a
  // change to either shows up here and would alter every seeded game.
  for (int i = 0; i < 8; ++i) digits.push_back(Random::RangeInclusive(0, 9));
  EXPECT_EQ(digits, (std::vector<int>{8, 2, 0, 6, 4, 9, 8, 5}));
  // The widest range spans every int: no overflow in its size.
  EXPECT_EQ(Random::RangeInclusive(INT_MIN, INT_MAX), -453746432);
  // Swapped bounds mean the same range, but this is the next draw of the stream, hence another
  // number.
  EXPECT_EQ(Random::RangeInclusive(INT_MAX, INT_MIN), -1908113392);
}

TEST(Random, PointsInsideTheUnitSphereFillIt) {
  Random::InitState(11);
  int octants[8] = {};
  float farthest = 0;
  for (int i = 0; i < 4000; ++i) {
    Vector3 p = Random::insideUnitSphere();
    ASSERT_LE(p.sqrMagnitude(), 1.0f);
    farthest = std::max(farthest, p.magnitude());
    // Each negative coordinate adds its own bit, x 1, y 2 and z 4: the point (-0.1, 0.2, -0.3) is
    // counted in octant 1 + 0 + 4 = 5.
    ++octants[(p.x < 0) + 2 * (p.y < 0) + 4 * (p.z < 0)];
    ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f);
  }
  for (int n : octants) EXPECT_GT(n, 350);  // about 500 each
  // In an evenly filled sphere about 14% of the points lie beyond 0.95 (1 - 0.95^3), so 4000
  // points must reach it; points crowded near the centre would not.
  EXPECT_GT(farthest, 0.95f);
}

TEST(Color, HsvAndRgbConvertBothWays) {
  // Hue runs from 0 to 1 round the wheel, a sixth for each step from red to yellow to green and
  // on. Greys have no hue and black has no saturation either, and the table expects 0 for these on
  // the way back. In the last row the lowest channel is 0.8 * (1 - 0.5) = 0.4.
  struct Case {
    float h, s, v;
    Color rgb;
  } cases[] = {
      {0, 1, 1, {1, 0, 0}},
      {1.0f / 6, 1, 1, {1, 1, 0}},
      {1.0f / 3, 1, 1, {0, 1, 0}},
      {0.5f, 1, 1, {0, 1, 1}},
      {2.0f / 3, 1, 1, {0, 0, 1}},
      {5.0f / 6, 1, 1, {1, 0, 1}},
      {0, 0, 1, {1, 1, 1}},
      {0, 0, 0, {0, 0, 0}},
      {0, 0, 0.5f, {0.5f, 0.5f, 0.5f}},
      {0.5f, 0.5f, 0.8f, {0.4f, 0.8f, 0.8f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.h << " " << c.s << " " << c.v);
    Color rgb = Color::HSVToRGB(c.h, c.s, c.v);
    EXPECT_NEAR(rgb.r, c.rgb.r, 1e-5);
    EXPECT_NEAR(rgb.g, c.rgb.g, 1e-5);
    EXPECT_NEAR(rgb.b, c.rgb.b, 1e-5);
    EXPECT_EQ(rgb.a, 1);
    float h, s, v;
    // Starts from the table's colour, not from the one computed above, so matching mistakes in the
    // two directions can't cancel out.
    Color::RGBToHSV(c.rgb, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-5);
    EXPECT_NEAR(s, c.s, 1e-5);
    EXPECT_NEAR(v, c.v, 1e-5);
  }
}

TEST(Color, HueWrapsAndBadChannelsAreTamed) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(Color::HSVToRGB(1, 1, 1), Color::HSVToRGB(0, 1, 1));
  // Only the fraction of the hue counts: 1.5 is 0.5, and -0.25 is 0.75.
  Color wrapped = Color::HSVToRGB(1.5f, 1, 1), half = Color::HSVToRGB(0.5f, 1, 1);
  EXPECT_NEAR(wrapped.g, half.g, 1e-5);
  EXPECT_NEAR(Color::HSVToRGB(-0.25f, 1, 1).b, Color::HSVToRGB(0.75f, 1, 1).b, 1e-5);
  EXPECT_EQ(Color::HSVToRGB(0, 2, 3), Color::HSVToRGB(0, 1, 1));  // clamped
  EXPECT_EQ(Color::HSVToRGB(nan, 1, 1), Color::HSVToRGB(0, 1, 1));
  // A NaN saturation counts as 0, which leaves white at full value whatever the hue.
  Color grey = Color::HSVToRGB(0.3f, nan, 1);
  EXPECT_EQ(grey, Color(1, 1, 1));
}

TEST(Color, LerpClampsItsParameter) {
  Color from(0, 0, 0, 0), to(1, 0.5f, 0.25f, 1);
  EXPECT_EQ(Color::Lerp(from, to, 0.5f), Color(0.5f, 0.25f, 0.125f, 0.5f));
  EXPECT_EQ(Color::Lerp(from, to, -1), from);
  EXPECT_EQ(Color::Lerp(from, to, 2), to);
  EXPECT_EQ(Color::FromHex(0xff8000), Color(1, 128 / 255.0f, 0));
}

TEST(Mathf, SignAndAngles) {
  // Zero counts as positive, negative zero included, so the result is never 0 and can be used as a
  // factor.
  EXPECT_EQ(Mathf::Sign(0), 1);
  EXPECT_EQ(Mathf::Sign(-0.0f), 1);
  EXPECT_EQ(Mathf::Sign(-2), -1);
  // The result is the shorter way round: 350 to 10 is 20, and 0 to 270 is -90. A half turn comes
  // out as 180 for both 180 and -180, and 540 is first reduced by a full turn.
  struct Case {
    float from, to, delta;
  } cases[] = {{0, 90, 90},   {0, 270, -90},  {350, 10, 20}, {10, 350, -20},
               {0, 180, 180}, {0, -180, 180}, {0, 540, 180}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.from, c.to), c.delta) << c.from << " " << c.to;
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  // A step of 3 from 9 would reach 12; it stops at the target.
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10);
}

TEST(Log, EachMessageIsOneLineEndingWithItsText) {
  ExpectLogWarning("RewardedAds loading");
  ExpectLogError("two\nlines");
  // Lines reach stderr only when not quiet, and the history must start empty for the exact list
  // compared below.
  Log::SetQuiet(false);
  Log::ClearHistory();
  testing::internal::CaptureStderr();
  Log::Info("Stage finished");
  Log::Warning("RewardedAds loading");
  Log::Error("two\nlines");
  std::string out = testing::internal::GetCapturedStderr();
  // The line break inside the message is written as a backslash and an n, so one message stays one
  // line on stderr; the history keeps the text as it was given.
  EXPECT_EQ(out, "Stage finished\nwarning: RewardedAds loading\nerror: two\\nlines\n");
  EXPECT_THAT(Log::History(), testing::ElementsAre("Stage finished", "RewardedAds loading", "two\nlines"));
  EXPECT_TRUE(Log::Contains("Stage finished"));
  EXPECT_FALSE(Log::Contains("Stage"));  // whole lines only

  Log::SetQuiet(true);
  testing::internal::CaptureStderr();
  Log::Info("Stage finished");
  // One from before and one from the quiet call: quiet silences stderr but not the history.
  EXPECT_EQ(Log::Count("Stage finished"), 2);
  Log::Info("quiet");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(Log::Contains("quiet"));
  Log::SetQuiet(false);
  Log::ClearHistory();
}

TEST(Log, AlsoWritesToAFile) {
  ExpectLogError("Set bitti");
  const std::string path = testing::TempDir() + "floorshot_log_test.txt";
  // Clears away a file left by an earlier run, so that the lines read back are this run's.
  std::remove(path.c_str());
  Log::SetQuiet(true);
  ASSERT_TRUE(Log::SetFile(path));
  Log::Info("Level finished WIN");
  Log::Error("Set bitti");
  ASSERT_TRUE(Log::SetFile(""));
  Log::Info("not in the file");
  std::ifstream in(path);
  std::string a, b, c;
  std::getline(in, a);
  std::getline(in, b);
  EXPECT_EQ(a, "Level finished WIN");
  EXPECT_EQ(b, "error: Set bitti");
  // No third line: the Info logged after the second SetFile must not be there.
  EXPECT_FALSE(std::getline(in, c));
  // A file that can't be opened is reported by the return value.
  EXPECT_FALSE(Log::SetFile("/nonexistent-dir/x/log.txt"));
  std::remove(path.c_str());
  Log::SetQuiet(false);
  Log::ClearHistory();
}

// Texts of numbers read as std::from_chars reads them, also where the library lacks it for floating point.
TEST(DecimalText, ReadsWholeFiniteDecimalNumbersOnly) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  // The whole text has to be one finite number. A leading plus, a space on either side, a unit,
  // hex, a decimal comma or an exponent without digits gives no value, and neither do inf, nan or
  // 1e999, which is too large for a double.
  const Case cases[] = {
      {"2.5", 2.5},
      {"-0.25", -0.25},
      {"300", 300.0},
      {".5", 0.5},
      {"1.", 1.0},
      {"1e3", 1000.0},
      {"2.5E-1", 0.25},
      {"0", 0.0},
      {"", std::nullopt},
      {"+1", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"2s", std::nullopt},
      {"1e", std::nullopt},
      {"e3", std::nullopt},
      {".", std::nullopt},
      {"-", std::nullopt},
      {"0x10", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"1e999", std::nullopt},
      {"1,5", std::nullopt},
  };
  // Exact comparison is fine, as each accepted value in the table has an exact binary form.
  for (const Case& c : cases) EXPECT_EQ(DecimalText::ToDouble(c.text), c.value) << "'" << c.text << "'";
}
