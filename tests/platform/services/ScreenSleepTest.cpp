/*
 * Checks that a never-sleep wish made before SDL video runs is kept, and that Apply carries it out
 * afterwards.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/services/ScreenSleep.h"

TEST(ScreenSleep, KeepsTheWishAndAppliesItOnceVideoRuns) {
  ScreenSleep::SetNeverSleep(true);  // before video: kept, nothing to apply yet
  EXPECT_TRUE(ScreenSleep::neverSleep());
  EXPECT_FALSE(ScreenSleep::screenSaverSuspended());
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  // Switched on first, so the suspension seen below is Apply's work.
  SDL_EnableScreenSaver();
  ScreenSleep::Apply();
  EXPECT_TRUE(ScreenSleep::screenSaverSuspended());
  ScreenSleep::SetNeverSleep(false);
  EXPECT_FALSE(ScreenSleep::screenSaverSuspended());
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
