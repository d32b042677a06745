/*
 * Shows one gang at a time with its bosses crossed out, in two ways: Refresh works out the gang
 * and its marks from the stored progress, while ShowFinished is given an act and shows its gang
 * wholly dead with a reward to take. Initialize has to run before either, since both index the
 * Gangs list it collects. An owed reward lives in the stored preferences, so it outlasts the
 * session: ListFinished writes it, Start looks for it and OnClick_GetReward clears it. The flag
 * backToEnd_ tells that click which panel comes next.
 */
#include "menus/DeadListMenu.h"

#include <charconv>
#include <string>

#include "gameflow/PointController.h"
#include "levels/ActController.h"
#include "levels/MainLevelManager.h"
#include "menus/GangList.h"
#include "menus/MenuTransition.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/StoreBatch.h"
#include "platform/ui/Text.h"

namespace {
constexpr std::string_view kSelf = "DeadListMenu";

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}
}  // namespace

void DeadListMenu::Awake() {
  RegisterInstance();
  SetShown(btnGetReward, false);
}

void DeadListMenu::Start() {
  Initialize();
  // A frame later: the main panel, shown by the panels' own start, is replaced then.
  if (PlayerPrefs::GetInt(DEADLIST_REWARD_ACT, -1) >= 0) StartSequence("IOpenOwedReward", IOpenOwedReward());
}

Sequence DeadListMenu::IOpenOwedReward() {
  co_await NextFrame();
  // Read again because a frame has passed since Start looked; the value may have changed
  // meanwhile.
  const int owed = PlayerPrefs::GetInt(DEADLIST_REWARD_ACT, -1);
  if (owed < 0) co_return;
  if (MenuTransition* menus = MenuTransition::Require(kSelf)) menus->Activate(menus->Menu_Deadlist);
  backToEnd_ = false;
  ShowFinished(owed);
}

void DeadListMenu::OnDestroy() {
  ClearInstance();
}

void DeadListMenu::Initialize() {
  Gangs.clear();
  if (GameObject* parent = GangsParent.get())
    for (const auto& child : parent->children())
      if (GangList* gang = child->GetComponent<GangList>()) Gangs.emplace_back(gang);
  const MainLevelManager* levels = MainLevelManager::Require(kSelf);
  // Gang i is paired with act i by position alone, so the order of the children under GangsParent
  // matters. Gangs beyond the last act are left unfilled.
  for (size_t i = 0; i < Gangs.size(); ++i)
    if (GangList* gang = Gangs[i].get(); gang && levels && i < levels->Acts.size())
      if (const ActController* act = levels->Acts[i].get()) gang->Initialize(*act);
  Refresh();
}

void DeadListMenu::Refresh() {
  const MainLevelManager* levels = MainLevelManager::Require(kSelf);
  if (!levels) return;
  const int last = levels->GetLastLevel();
  const int a = levels->GetLastAct();
  for (const Ref<GangList>& gang : Gangs)
    if (GangList* g = gang.get()) g->gameObject()->SetActive(false);
  // An act number past the last gang means there is nobody left to hunt. The return below also
  // keeps Gangs[a] within its bounds.
  const bool allDead = a >= int(Gangs.size());
  for (const Ref<GameObject>& detail : objGangDetails) SetShown(detail, !allDead);
  if (allDead) {
    if (Text* t = txtName.get()) t->text = "ALL GANGS DEAD";
    Log::Info("GANG LIST EKSIK");
    return;
  }
  GangList* gang = Gangs[size_t(a)].get();
  ActiveGangList = gang;
  if (!gang) return;
  const ActController* act = size_t(a) < levels->Acts.size() ? levels->Acts[size_t(a)].get() : nullptr;
  if (Text* t = txtName.get()) t->text = act ? act->Name : "";
  // The reward this gang pays once it is all dead, shown while the player works through it.
  if (Text* t = txtReward.get(); t && act) t->text = std::to_string(act->Reward);
  gang->gameObject()->SetActive(true);
  // With six levels per act, a = 1 and last = 8, tiles 0 and 1 (levels 6 and 7) are crossed out,
  // and tile 2 (level 8) is the boss still to beat.
  for (int k = 0; k < int(gang->Bosses.size()); ++k)
    gang->Refresh(k, a * MainLevelManager::LevelsPerAct + k < last);
}

void DeadListMenu::ListFinished() {
  if (MenuTransition* menus = MenuTransition::Require(kSelf)) menus->Activate(menus->Menu_Deadlist);
  const int act = MainLevelManager::LastActNumb;
  PlayerPrefs::SetInt(DEADLIST_REWARD_ACT, act);
  backToEnd_ = true;
  ShowFinished(act);
}

// Takes the act as an argument instead of asking for the stored one, so the finished gang can be
// shown even after progress has moved to the next act.
void DeadListMenu::ShowFinished(int act) {
  const MainLevelManager* levels = MainLevelManager::Require(kSelf);
  if (act < 0 || act >= int(Gangs.size())) return;
  for (const Ref<GangList>& gang : Gangs)
    if (GangList* g = gang.get()) g->gameObject()->SetActive(false);
  for (const Ref<GameObject>& detail : objGangDetails) SetShown(detail, true);
  const ActController* finished =
      levels && act < int(levels->Acts.size()) ? levels->Acts[size_t(act)].get() : nullptr;
  if (Text* t = txtName.get()) t->text = finished ? finished->Name : "";
  if (Text* t = txtReward.get(); t && finished) t->text = std::to_string(finished->Reward);
  GangList* gang = Gangs[size_t(act)].get();
  ActiveGangList = gang;
  if (gang) {
    gang->gameObject()->SetActive(true);
    for (int k = 0; k < int(gang->Bosses.size()); ++k) gang->Refresh(k, true);
  }
  SetShown(btnBack, false);
  SetShown(btnGetReward, true);
}

void DeadListMenu::OnClick_GetReward() {
  // The amount is read back from the label that shows it; only a reward still owed is paid.
  int amount = 0;
  if (const Text* t = txtReward.get()) {
    const std::string& text = t->text;
    // The whole label has to be a number: "500" gives 500, while "500 G" stops early and counts as
    // 0.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), amount);
    if (ec != std::errc() || end != text.data() + text.size()) amount = 0;
  }
  // A second click finds -1 here and pays nothing.
  if (PlayerPrefs::GetInt(DEADLIST_REWARD_ACT, -1) >= 0) {
    StoreBatch reward(StoreBatch::eKind::EARNING);
    if (PointController* points = PointController::Require(kSelf)) points->AddRewardGold(amount);
    PlayerPrefs::SetInt(DEADLIST_REWARD_ACT, -1);
  }
  SetShown(btnBack, true);
  SetShown(btnGetReward, false);
  // Must follow the reading of txtReward above, because Refresh overwrites that label with the
  // reward of the gang now hunted.
  Refresh();
  if (MenuTransition* menus = MenuTransition::Require(kSelf))
    menus->Activate(backToEnd_ ? menus->Menu_End : menus->Menu_Main);
  backToEnd_ = false;
}

void DeadListMenu::OnClick_Back() {
  if (MenuTransition* menus = MenuTransition::Require(kSelf)) menus->Activate(menus->Menu_Main);
}
