#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SingleInstance.h"

class GamesService;

// The game's front of the games service: signs the player in (by itself at start once the player has
// asked for the leaderboard before), signs out from the settings screen, and on the leaderboard button
// submits the stored high score and opens the service's leaderboard view. Results are only logged; the
// player hears of sign-out through the native dialogs.
class LeaderboardsManager : public Component, public SingleInstance<LeaderboardsManager> {
 public:
  static constexpr std::string_view AUTO_LOG_IN = "AUTO_LOG_IN";
  // The game's one leaderboard, as the games service names it (a setting of the build).
  static constexpr const char* kLeaderboardId = "floorshot.highscore";

  // Stored "AUTO_LOG_IN" (default 0) is 1.
  bool isAutoSignInEnabled() const;
  void SetAutoLogIn(bool state);
  void InitializeAndSignIn();
  // Signs out, or tells the player that nobody is signed in.
  void SignOut();
  bool isSignedIn() const;
  // Signed in: submits the stored high score and opens the leaderboard view. Signed out: asks for
  // automatic sign-in from now on and signs in (the player presses again to see the board).
  void ShowLeaderboards();

  // The platform's service (made when this is created; null outside a scene).
  GamesService* service() const { return service_.get(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Ref<GamesService> service_;
};
