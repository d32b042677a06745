/*
 * Feeds hand-written reward calendars to the loader's parse pass and checks the resulting days or
 * the exact error text. Only rewards.json is replaced; the other files stay as shipped, because
 * the gun of a GUN day is checked against guns.json. No scene or template is needed for this pass.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "scenes/content/ContentLoader.h"

namespace {

// The shipped files with this calendar, read by the loader's first pass (the calendar names no template).
ContentLoader::Result Load(const std::string& text) {
  ContentLoader::Files files = EmbeddedContentFiles();
  files["rewards.json"] = text;
  return ContentLoader::Parse(files);
}

// The count is read from the data so that the case of an unknown gun keeps working when guns are
// added: an id equal to the count is the first one past the end.
size_t ShippedGuns() {
  return nlohmann::json::parse(EmbeddedContentFiles().at("guns.json"))["Guns"].size();
}

TEST(RewardContent, ReadsTheSetsInOrderWithTheirDays) {
  ContentLoader::Result r = Load(R"({"DailyRewardSets": [
      {"DailyReward": [{"Type": "COIN", "Amount": 25}, {"Type": "GUN", "Amount": 300, "GunId": 1}]},
      {"DailyReward": [{"Type": "COIN", "Amount": 50}]}]})");
  ASSERT_TRUE(r) << r.error;
  // The sizes are asserted, not just expected, because the lines below index into the sets and
  // days.
  ASSERT_EQ(r.content->rewards.DailyRewardSets.size(), 2u);
  const auto& first = r.content->rewards.DailyRewardSets[0];
  ASSERT_EQ(first.size(), 2u);
  EXPECT_FALSE(first[0].isGun);
  EXPECT_EQ(first[0].Amount, 25);
  EXPECT_TRUE(first[1].isGun);
  EXPECT_EQ(first[1].GunId, 1);
  EXPECT_EQ(r.content->rewards.DailyRewardSets[1][0].Amount, 50);
}

TEST(RewardContent, AFaultNamesTheFileAndTheField) {
  const std::string day = R"({"Type": "COIN", "Amount": 25})";
  const size_t guns = ShippedGuns();
  // Wraps the days in a calendar of one set, so errors in these cases start with
  // DailyRewardSets[0]. Several days are passed as one text with commas between them.
  auto set = [](const std::string& days) {
    return R"({"DailyRewardSets": [{"DailyReward": [)" + days + "]}]}";
  };
  struct Case {
    std::string text;
    std::string error;
  };
  // Byte positions count from 1: the text "{" ends after byte 1, so the fault is at byte 2. In the
  // case with two days the first is valid, which proves that the error carries the index of the
  // faulty day.
  const Case cases[] = {
      {"{", "rewards.json: not valid JSON at byte 2"},
      {R"({"DailyRewardSets": []})", "rewards.json: DailyRewardSets: empty"},
      {R"({"DailyRewardSets": [{"DailyReward": []}]})",
       "rewards.json: DailyRewardSets[0].DailyReward: empty"},
      {set(day + R"(, {"Type": "COIN", "Amount": 0})"),
       "rewards.json: DailyRewardSets[0].DailyReward[1].Amount: must be at least 1"},
      {set(R"({"Type": "GUN", "Amount": 5})"),
       "rewards.json: DailyRewardSets[0].DailyReward[0].GunId: missing (a GUN day shows its gun)"},
      {set(R"({"Type": "GUN", "Amount": 5, "GunId": )" + std::to_string(guns) + "}"),
       "rewards.json: DailyRewardSets[0].DailyReward[0].GunId: no gun " + std::to_string(guns) +
           " (guns.json has " + std::to_string(guns) + ")"},
      {set(R"({"Type": "GOLD", "Amount": 5})"),
       "rewards.json: DailyRewardSets[0].DailyReward[0].Type: must be \"COIN\" or \"GUN\""},
      {set(R"({"Type": "COIN", "Amount": 5, "Amonut": 6})"),
       "rewards.json: DailyRewardSets[0].DailyReward[0].Amonut: unknown field"},
      {set(R"({"Type": "COIN", "Amount": 2.5})"),
       "rewards.json: DailyRewardSets[0].DailyReward[0].Amount: expected an integer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ContentLoader::Result r = Load(c.text);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, c.error);
  }
}

}  // namespace
