#include <gtest/gtest.h>

#include "platform/services/Haptics.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/PlayerCreator.h"
#include "player/PlayerMain.h"
#include "player/PlayerOutfitController.h"
#include "scenes/MenuPanels.h"
#include "scenes/SettingsPanel.h"
#include "support/LaunchedGame.h"

namespace {

// A run left alone: the first walker reaches the player and knocks the helmet off (a hit taken).
// Returns the pulses sent in that time.
int PulsesOfARunLeftAlone(LaunchedGame& g) {
  const int before = Haptics::pulses();
  EXPECT_TRUE(g.ui().Click(MenuPanels::kPlay));
  for (int second = 0; second < 40 && Haptics::pulses() == before; ++second) g.t.StepFrames(60);
  return Haptics::pulses() - before;
}

TEST(Haptics, AHitTakenVibratesUntilTheSwitchIsTurnedOffWhichHoldsAcrossRestarts) {
  GameDataDir dir("haptics_switch");
  {
    // Past the first run's tutorial, which holds the run until the player aims.
    LaunchedGame g(dir, [] { PlayerPrefs::SetInt("PREF_IS_FIRST_PLAY", 0); });
    EXPECT_TRUE(Haptics::enabled());
    EXPECT_GE(PulsesOfARunLeftAlone(g), 1);
  }
  {
    LaunchedGame g(dir);
    ASSERT_TRUE(g.ui().Click(MenuPanels::kSettings));
    GameObject* row = g.Find(SettingsPanel::kHaptics);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->transform().Find("On")->gameObject().activeInHierarchy());
    ASSERT_TRUE(g.ui().Click(SettingsPanel::kHaptics));
    EXPECT_EQ(PlayerPrefs::GetInt("PREF_HAPTICS", -1), 0);
    EXPECT_FALSE(Haptics::enabled());
    EXPECT_TRUE(row->transform().Find("Off")->gameObject().activeInHierarchy());
  }
  {
    // Off from the first frame of the next start: the same hit is not felt.
    LaunchedGame g(dir);
    EXPECT_FALSE(Haptics::enabled());
    const int before = Haptics::pulses();
    EXPECT_TRUE(g.ui().Click(MenuPanels::kPlay));
    g.t.StepFrames(60 * 40);
    EXPECT_EQ(Haptics::pulses(), before);
    PlayerMain* player = PlayerCreator::ActivePlayerMain.get();
    ASSERT_NE(player, nullptr);
    auto* outfit = player->gameObject()->GetComponentInChildren<PlayerOutfitController>();
    ASSERT_NE(outfit, nullptr);
    EXPECT_LT(outfit->armorCount, 2) << "the player was hit";
  }
  {
    // Switched on again, the switch itself is felt.
    LaunchedGame g(dir);
    const int before = Haptics::pulses();
    ASSERT_TRUE(g.ui().Click(MenuPanels::kSettings));
    ASSERT_TRUE(g.ui().Click(SettingsPanel::kHaptics));
    EXPECT_TRUE(Haptics::enabled());
    EXPECT_EQ(Haptics::pulses(), before + 1);
    EXPECT_EQ(PlayerPrefs::GetInt("PREF_HAPTICS", -1), 1);
  }
}

}  // namespace
