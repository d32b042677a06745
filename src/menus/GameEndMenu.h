#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SingleInstance.h"

class Text;

// The end-of-run panel: the level just played, the run's score and the choice that follows. A lost
// level offers restart of the same level; a won level offers continue to the next one and names it
// ("LEVEL INF." after the last authored level, whose next level is the endless one).
class GameEndMenu : public Component, public SingleInstance<GameEndMenu> {
 public:
  Ref<Text> txtLevel;
  // The run's score; its parent is a group switched off and on again on every activation.
  Ref<Text> txtEndScore;
  Ref<Text> txtNextLevel;
  Ref<GameObject> btnContunie;
  Ref<GameObject> btnRestart;

  // Shows the end panel for the level just played; `isHighScore` is accepted and not used.
  void Activate(bool isWin, int endScore, bool isHighScore, int level);

  // Each leaves the ended run (GameOverDirect) first, then: the same level again, the next level,
  // or the main panel. None of them plays a sound.
  void OnClick_Restart();
  void OnClick_Contunie();
  void OnClick_MainMenu();
  void OnClick_Leaderboard();

 protected:
  void Awake() override;
  void OnDestroy() override;
};
