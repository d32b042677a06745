/*
 * Signs the player in and out of the games service and puts the high score on its leaderboard.
 * Start signs in silently when the stored flag asks for it; the leaderboard button signs in with a
 * status plate, or opens the board if the player is already signed in. That button sets the stored
 * flag and a successful sign-out clears it, so the player's last choice decides what the next
 * start does. Answers arrive in callbacks, and those that touch the component first test that it
 * still exists.
 */
#include "services/LeaderboardsManager.h"

#include <string>

#include "gameflow/PointController.h"
#include "levels/MainLevelManager.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/GamesService.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "services/NativeDialogs.h"

namespace {
constexpr std::string_view kSelf = "LeaderboardsManager";

// The behaviour asked for on the command line (docs/app.md); checked there.
GamesService::Behaviour LaunchBehaviour() {
  GamesService::Behaviour behaviour = GamesService::Behaviour::Normal;
  if (const App* app = App::instance()) GamesService::ParseBehaviour(app->options().gamesService, behaviour);
  return behaviour;
}

void Tell(const std::string& body) {
  if (NativeDialogs* dialogs = NativeDialogs::Require(kSelf)) dialogs->ShowDialog("", body, "Close");
}
}  // namespace

void LeaderboardsManager::Awake() {
  RegisterInstance();
  if (Scene* scene = gameObject()->scene()) service_ = GamesService::Create(*scene, LaunchBehaviour());
  // A level past the story's last is the endless one, which has no number on the HUD either.
  if (GamesService* service = service_.get())
    service->SetLevelText([](int level) {
      // Looked up on each call rather than in Awake, so the text follows the levels present when
      // the board asks for it.
      const MainLevelManager* levels = MainLevelManager::Require(kSelf);
      // With the fallback of 36, level 36 reads "36" and level 37 reads "ENDLESS".
      const int storyLevels = levels ? levels->NumberOfActs() * MainLevelManager::LevelsPerAct : 36;
      return level > storyLevels ? std::string("ENDLESS") : std::to_string(level);
    });
}

void LeaderboardsManager::Start() {
  if (isAutoSignInEnabled()) InitializeAndSignIn();
}

void LeaderboardsManager::OnDestroy() {
  ClearInstance();
}

bool LeaderboardsManager::isAutoSignInEnabled() const {
  return PlayerPrefs::GetInt(AUTO_LOG_IN, 0) == 1;
}

void LeaderboardsManager::SetAutoLogIn(bool state) {
  PlayerPrefs::SetInt(AUTO_LOG_IN, state ? 1 : 0);
}

void LeaderboardsManager::InitializeAndSignIn() {
  // No status plate here: the player did not press anything.
  SignIn(false);
}

void LeaderboardsManager::SignIn(bool showStatus) {
  GamesService* service = service_.get();
  if (!service) return;
  if (showStatus) {
    ShowStatus(kSigningIn);
    // Stops the hide timer of an earlier attempt, which would otherwise take down the plate just
    // shown. It has to come before the service call, because the answer starts a new timer that
    // must be left running.
    StopSequence("IHideStatus");
  }
  Ref<LeaderboardsManager> self(this);
  service->SignIn([self, showStatus](const GamesService::Error* error) {
    if (error)
      Log::Info("Sing in failed: " + error->fullDescription);
    else
      Log::Info("Player is signed");
    LeaderboardsManager* m = self.get();
    // The result is already logged by now; a silent sign-in, or a component that is gone, has no
    // plate to update.
    if (!m || !showStatus) return;
    m->ShowStatus(error ? kSignInFailed : kSignedIn);
    m->StartSequence("IHideStatus", m->IHideStatus());
  });
}

void LeaderboardsManager::ShowStatus(const char* text) {
  if (Text* t = txtSignInStatus.get()) t->text = text;
  if (GameObject* o = objSignInStatus.get()) o->SetActive(true);
}

Sequence LeaderboardsManager::IHideStatus() {
  // The plate stays up for 1.5 seconds after the answer, not after the press.
  co_await WaitForSeconds(kStatusSeconds);
  if (GameObject* o = objSignInStatus.get()) o->SetActive(false);
}

bool LeaderboardsManager::isSignedIn() const {
  const GamesService* service = service_.get();
  // Any state other than SignedIn counts as signed out, and so does having no service.
  if (service && service->SignInState() == GamesService::eSignInState::SignedIn) {
    Log::Info("Player is currently signed");
    return true;
  }
  return false;
}

void LeaderboardsManager::SignOut() {
  GamesService* service = service_.get();
  if (!service) return;
  if (!isSignedIn()) {
    Tell("You are not signed in to the local games service");
    return;
  }
  Ref<LeaderboardsManager> self(this);
  service->SignOut([self](const GamesService::Error* error) {
    if (error) {
      Log::Info("Sing out failed: " + error->fullDescription);
      return;
    }
    // Cleared only once the service confirms, or the next start would sign the player straight
    // back in. A failed sign-out leaves the flag as it was.
    if (LeaderboardsManager* m = self.get()) m->SetAutoLogIn(false);
    Tell("You have signed out of the local games service");
    Log::Info("Player is just out");
  });
}

void LeaderboardsManager::ShowLeaderboards() {
  GamesService* service = service_.get();
  if (!service) return;
  if (!isSignedIn()) {
    // Stored before the answer is known, so a sign-in that fails now is tried again at the next
    // start.
    SetAutoLogIn(true);
    SignIn(true);
    return;
  }
  const PointController* points = PointController::Require(kSelf);
  const int highScore = points ? points->GetHighScore() : 0;
  // The board shows the furthest level reached beside the score.
  const MainLevelManager* levels = MainLevelManager::Require(kSelf);
  // GetLastLevel counts from 0 and the board from 1: a last level of 4 is submitted as 5. Without
  // a level manager it is 1.
  const int level = levels ? levels->GetLastLevel() + 1 : 1;
  // No run played, no result: a high score of 0 is not entered on the board.
  if (highScore > 0)
    service->SubmitScore(kLeaderboardId, highScore, 0, level, [](const GamesService::Error* error) {
      if (error)
        Log::Info("Failed to submit score: " + error->fullDescription);
      else
        Log::Info("Score submitted successfully");
    });
  // Called without waiting for the submit callback, so a failed submit does not keep the board
  // from opening.
  service->ShowLeaderboard(kLeaderboardId, [](const GamesService::Error* error) {
    if (error)
      Log::Info("Failed to start Leaderboards native view: " + error->fullDescription);
    else
      Log::Info("User closed Leaderboards native view");
  });
}
