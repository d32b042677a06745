#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SingleInstance.h"

class GangList;
class Text;

// The dead list: the gang of the act the player is in, its name and its six bosses, each crossed out
// once its level has been won (level a × 6 + k is won when it is below the stored last level). Opened
// from the main panel to look at; opened by itself when an act's sixth level is won, with every boss
// of the gang dead and the act's reward to take, which leads back to the end panel.
class DeadListMenu : public Component, public SingleInstance<DeadListMenu> {
 public:
  static constexpr std::string_view DEADLIST_REWARD_ACT = "DEADLIST_REWARD_ACT";  // -1: none owed

  Ref<GameObject> GangsParent;   // the gang lists are its children, gang i = act i
  Ref<GangList> ActiveGangList;  // the gang shown by the last refresh
  Ref<GameObject> btnBack;
  Ref<GameObject> btnGetReward;  // hidden but while a finished list offers its reward
  Ref<Text> txtReward;           // the act's reward; the reward button reads its amount back from it
  Ref<Text> txtName;             // the gang's name, or "ALL GANGS DEAD"
  std::vector<Ref<GangList>> Gangs;
  // What belongs to a gang being hunted (its caption, its reward row): hidden once every gang is dead,
  // so no reward is offered when none is left.
  std::vector<Ref<GameObject>> objGangDetails;

  // Collects the gang lists and fills each gang's tiles from its act's bosses, then Refresh.
  void Initialize();
  // Shows the gang of the stored last level's act with the bosses of its won levels crossed out.
  void Refresh();
  // An act's sixth level was won: the panel replaces the end panel, every boss of the gang is dead and
  // the act's reward is offered; taking it is the only way on. Stores the reward as owed (the caller
  // commits it with the level's advance).
  void ListFinished();
  // The reward: its gold, paid with the owed mark cleared in one commit, then back to the end panel (or
  // to the main panel when the list was opened at start for a reward owed from an earlier game).
  void OnClick_GetReward();
  // Back to the main panel.
  void OnClick_Back();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The finished list of act `act` with its reward button.
  void ShowFinished(int act);
  Sequence IOpenOwedReward();

  bool backToEnd_ = false;  // where taking the reward leads
};
