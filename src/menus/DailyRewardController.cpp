/*
 * Runs a stored calendar of gift days. On start the stored set index picks the active set, a tile
 * is built for each of its days, and the stored time decides whether a gift is due. A due gift
 * opens the panel and moves the stored calendar on at once, while the gold waits in ActiveReward
 * until the claim button pays it.
 */
#include "menus/DailyRewardController.h"

#include <cstdint>
#include <optional>

#include "gameflow/PointController.h"
#include "menus/DailyRewardMenuItem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/services/LocalClock.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/StoreBatch.h"

namespace {
constexpr std::string_view kSelf = "DailyRewardController";
}  // namespace

DailyRewardController::DailyRewardController() = default;
DailyRewardController::~DailyRewardController() = default;

void DailyRewardController::Awake() {
  RegisterInstance();
}

void DailyRewardController::Start() {
  Initialize();
}

void DailyRewardController::OnDestroy() {
  ClearInstance();
}

// Only the lower bound is handled here; an index past the last set is left for Initialize, which
// takes it as the end of the calendar.
int DailyRewardController::GetLastRewardSet() {
  const int set = PlayerPrefs::GetInt(LAST_DAILY_REWARD_SET, 0);
  if (set < 0) {
    Log::Warning("Daily reward: stored set " + std::to_string(set) + " is below 0; using the first set");
    return 0;
  }
  return set;
}

int DailyRewardController::GetLastRewardIndex() {
  return PlayerPrefs::GetInt(LAST_DAILY_REWARD_ID, 0);
}

std::string DailyRewardController::GetLastRewardTime() {
  return PlayerPrefs::GetString(LAST_DAILY_REWARD_TIME, "");
}

void DailyRewardController::Initialize() {
  const int s = GetLastRewardSet();
  if (s >= int(RewardSets.size())) {
    Log::Info("Tum setler verildi");
    return;
  }
  // Points into RewardSets, so the vector must not be resized while this pointer or ActiveReward
  // is in use.
  ActiveRewardSet = &RewardSets[size_t(s)];
  const int n = int(ActiveRewardSet->DailyReward.size());
  GameObject* parent = TilesParent ? TilesParent.get() : Canvas.get();
  for (int d = 1; d <= n; ++d) {
    DailyReward& day = ActiveRewardSet->DailyReward[size_t(d - 1)];
    if (!prfDailyReward || !parent) break;
    GameObject* tile = Instantiate(*prfDailyReward, parent);
    if (!tile) break;
    auto* item = tile->GetComponent<DailyRewardMenuItem>();
    day.MenuItem = item;
    if (item) item->SetText(day.Amount, d);
    if (item && day.GunIcon) item->ShowGun(day.GunIcon);
    // With 7 days the first tile sits at 7 * -0.5 * 160 + 100 = -460, the second at -310 and the
    // last at 440.
    tile->transform().localPosition = {
        0, static_cast<float>(n) * -0.5f * kTileBand + kColumnOffset + static_cast<float>(d - 1) * kTileStep,
        0};
  }
  Refresh();
}

bool DailyRewardController::CheckDailyRewardTime() {
  const DateTime now = LocalClock::Now();
  const std::string stored = GetLastRewardTime();
  std::optional<DateTime> last;
  if (!stored.empty()) {
    last = LocalClock::Parse(stored);
    // A time that cannot be read counts as no time at all: the calendar starts its day over.
    if (!last) Log::Warning("Daily reward: stored time '" + stored + "' cannot be read; starting over");
  }
  if (!last) {
    // The time is set a day back but this call still reports nothing due; the gift comes with a
    // later check.
    PlayerPrefs::SetString(LAST_DAILY_REWARD_TIME, LocalClock::ToText(LocalClock::AddDays(now, -1)));
    return false;
  }
  const std::int64_t seconds = LocalClock::SecondsBetween(*last, now);
  Log::Info("Daily Reward Diff : " + LocalClock::SpanToText(seconds));
  // A true result uses up the day: the time is stored here, so asking again right away gives
  // false.
  if (LocalClock::DaysBetween(*last, now) >= 1) {
    PlayerPrefs::SetString(LAST_DAILY_REWARD_TIME, LocalClock::ToText(now));
    return true;
  }
  return false;
}

void DailyRewardController::Refresh() {
  // The day's time, the calendar's step and a finished set are one commit.
  StoreBatch dayAdvance(StoreBatch::eKind::EARNING);
  // The set is tested first, so without an active set the stored time stays untouched.
  if (!ActiveRewardSet || !CheckDailyRewardTime()) return;
  if (GameObject* panel = Canvas.get()) panel->SetActive(true);
  const int n = int(ActiveRewardSet->DailyReward.size());
  if (n == 0) return;
  int i = GetLastRewardIndex();
  // A stored day outside the set (a store from another build, or edited) starts the set over.
  if (i < 0 || i >= n) {
    Log::Warning("Daily reward: stored day " + std::to_string(i) + " is outside the set of " +
                 std::to_string(n) + " days; starting the set over");
    i = 0;
    PlayerPrefs::SetInt(LAST_DAILY_REWARD_ID, 0);
  }
  ActiveRewardSet->SetActiveRewardItem(i);
  ActiveReward = &ActiveRewardSet->DailyReward[size_t(i)];
  // Stored day 1 becomes 2, but a finished set stores the following set with day 0. ActiveReward
  // still points into the old set, so today's claim pays the day just shown.
  int next = i + 1;
  if (ActiveRewardSet->isSetFinished()) {
    Log::Info("Set bitti");
    PlayerPrefs::SetInt(LAST_DAILY_REWARD_SET, GetLastRewardSet() + 1);
    next = 0;
  }
  PlayerPrefs::SetInt(LAST_DAILY_REWARD_ID, next);
}

void DailyRewardController::OnClick_GetReward() {
  if (ActiveReward)
    if (PointController* points = PointController::Require(kSelf))
      points->AddRewardGold(ActiveReward->Amount);
  // Paid once: a second press (the panel closing) finds nothing to pay.
  ActiveReward = nullptr;
  if (GameObject* panel = Canvas.get()) panel->SetActive(false);
}
