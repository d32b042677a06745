#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SingleInstance.h"

class GamesService;
class Text;

// The game's front of the games service: signs the player in (by itself at start once the player has
// asked for the leaderboard before), signs out from the settings screen, and on the leaderboard button
// submits the stored high score (once there is one: a player who has not played a run has no result) and
// opens the service's leaderboard view. Results are logged; the player sees the sign-in the button asked
// for on a small status plate and hears of sign-out through the native dialogs.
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

  // The sign-in status the leaderboard button shows the player (authored: a label on a plate, hidden):
  // "SIGNING IN…" from the press until the service answers, then "SIGNED IN" or "SIGN-IN FAILED" for
  // kStatusSeconds.
  Ref<GameObject> objSignInStatus;
  Ref<Text> txtSignInStatus;
  static constexpr float kStatusSeconds = 1.5f;
  static constexpr const char* kSigningIn = "SIGNING IN\xE2\x80\xA6";
  static constexpr const char* kSignedIn = "SIGNED IN";
  static constexpr const char* kSignInFailed = "SIGN-IN FAILED";

  // The platform's service (made when this is created; null outside a scene).
  GamesService* service() const { return service_.get(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowStatus(const char* text);
  Sequence IHideStatus();
  // Signs in; with `showStatus` (the leaderboard button) the status plate tells the player.
  void SignIn(bool showStatus);

  Ref<GamesService> service_;
};
