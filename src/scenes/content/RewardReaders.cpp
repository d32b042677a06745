
/*
 * Turns the daily reward document into sets of days and checks each gun id against the player's
 * guns as it reads. There is no separate check stage, so content.player.Guns must be filled before
 * the entry point runs. The result is built aside and assigned whole, so a fault leaves
 * content.rewards as it was.
 */
#include <nlohmann/json.hpp>

#include "scenes/content/Content.h"
#include "scenes/content/ContentFields.h"
#include "scenes/content/ContentReaders.h"

namespace {

using namespace content_fields;

// The lower limit is the caller's, 1 for gold and 0 for a gun index; the upper one is fixed.
int ReadCount(const json& j, const std::string& path, int min) {
  if (!j.is_number_integer()) Fail(path, "expected an integer");
  const auto v = IntegerValue(j, path);
  if (v < min) Fail(path, "must be at least " + std::to_string(min));
  if (v > 1000000) Fail(path, "must be at most 1000000");
  return int(v);
}

RewardContent::Day ReadDay(const json& j, const std::string& path, const PlayerContent& player) {
  ExpectObject(j, path, {"Type", "Amount", "GunId"});
  RewardContent::Day day;
  const std::string type = ReadName(Required(j, "Type", path), Join(path, "Type"));
  if (type != "COIN" && type != "GUN") Fail(Join(path, "Type"), "must be \"COIN\" or \"GUN\"");
  day.isGun = type == "GUN";
  day.Amount = ReadCount(Required(j, "Amount", path), Join(path, "Amount"), 1);
  // A given GunId is checked on a COIN day too. With 18 guns, 17 is the last id accepted.
  if (const json* f = Optional(j, "GunId")) {
    day.GunId = ReadCount(*f, Join(path, "GunId"), 0);
    if (day.GunId >= int(player.Guns.size()))
      Fail(Join(path, "GunId"), "no gun " + std::to_string(day.GunId) + " (" + PlayerContent::GunsFile +
                                    " has " + std::to_string(player.Guns.size()) + ")");
  } else if (day.isGun) {
    Fail(Join(path, "GunId"), "missing (a GUN day shows its gun)");
  }
  return day;
}

// Neither the list of sets nor a single set may be empty.
RewardContent ReadRewards(const json& document, const PlayerContent& player) {
  ExpectObject(document, "", {"DailyRewardSets"});
  const json& sets = ReadArray(Required(document, "DailyRewardSets", ""), "DailyRewardSets");
  if (sets.empty()) Fail("DailyRewardSets", "empty");
  RewardContent content;
  for (size_t s = 0; s < sets.size(); ++s) {
    const std::string setPath = Index("DailyRewardSets", s);
    ExpectObject(sets[s], setPath, {"DailyReward"});
    const std::string daysPath = Join(setPath, "DailyReward");
    const json& days = ReadArray(Required(sets[s], "DailyReward", setPath), daysPath);
    if (days.empty()) Fail(daysPath, "empty");
    std::vector<RewardContent::Day> set;
    for (size_t d = 0; d < days.size(); ++d) set.push_back(ReadDay(days[d], Index(daysPath, d), player));
    content.DailyRewardSets.push_back(std::move(set));
  }
  return content;
}

}  // namespace

namespace content_readers {

// Reads after guns.json (the loader's order): a gun day names a gun of its catalogue.
void ReadRewards(const json& document, Content& content) {
  // The leading :: picks the file-local overload, which returns the content by value.
  content.rewards = ::ReadRewards(document, content.player);
}

}  // namespace content_readers
