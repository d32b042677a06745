#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/services/BoardClient.h"

class BoardEntry;
class Button;
class Scene;
class Text;

// The desktop stand-in for the phone's games service: sign-in and sign-out that succeed locally, score
// submission into the local leaderboard (ScoreTable, in the preferences store's file), and the
// leaderboard view as a panel on a canvas of its own (above the game's panels, below the native
// dialog) listing a board's best kShown results with score, level and date, the newest one marked.
// The player is signed out when the game starts. Results come back as callbacks from this component's
// per-frame step, on the main thread, never inside the call that asked.
//
// The behaviour (docs/app.md, `--games-service`): "normal", or "fail", where sign-in, sign-out,
// submission and the view all fail with an error.
class GamesService : public Component {
 public:
  enum class Behaviour { Normal, Fail };
  // The player's sign-in state as the service reports it.
  enum class eSignInState { SignedIn = 0, SignedOut = 1 };
  struct Error {
    std::string fullDescription;
  };
  using Done = std::function<void(const Error* error)>;  // null error: success

  static constexpr int kShown = 10;
  static constexpr int kSortingOrder = 950;
  static constexpr const char* kRoot = "GamesService";
  static constexpr const char* kPanel = "LeaderboardPanel";
  static constexpr const char* kCloseButton = "btnLeaderboardClose";
  static constexpr const char* kNameButton = "btnBoardName";
  static constexpr const char* kAddressButton = "btnBoardAddress";
  static constexpr const char* kStatusButton = "btnBoardStatus";
  static constexpr const char* kPlayerName = "You";
  static constexpr const char* kLocalSubtitle = "your best results on this computer";
  static constexpr const char* kAskingSubtitle = "asking the board...  meanwhile: this computer's results";
  static constexpr const char* kBoardEmpty = "no verified runs yet";
  static constexpr const char* kOfflineSubtitle = "offline: your best results on this computer";

  // "normal" or "fail"; false for any other text.
  static bool ParseBehaviour(std::string_view text, Behaviour& out);
  // Makes the service's root object in `scene` (a canvas with the hidden leaderboard panel).
  static GamesService* Create(Scene& scene, Behaviour behaviour = Behaviour::Normal);

  void SignIn(Done done);
  void SignOut(Done done);
  eSignInState SignInState() const { return signedIn_ ? eSignInState::SignedIn : eSignInState::SignedOut; }
  // Enters `score` on the board (context is kept for the service's interface and not used); `level`
  // and the local date and time go with it.
  void SubmitScore(const std::string& leaderboardId, std::int64_t score, int context, int level, Done done);
  // Opens the board's view; `closed` is called when the player closes it (or with an error when it
  // cannot open).
  void ShowLeaderboard(const std::string& leaderboardId, Done closed);
  // The view's close button.
  void OnClick_Close();
  // The shared board's buttons: the player's display name, the board's address, and the new chain that is
  // offered after the board refused a session for not starting from the player's verified store (a second
  // press confirms: the progress on this device starts over at the next start, the rank stays).
  void OnClick_BoardName();
  void OnClick_BoardAddress();
  void OnClick_NewChain();
  BoardEntry* entry() const { return entry_.get(); }
  // The board's line under the rows ("" without a board), and whether it offers a new chain now.
  std::string BoardStatus() const;
  bool isNewChainOffered() const;

  void SetBehaviour(Behaviour behaviour) { behaviour_ = behaviour; }
  // How the view writes a row's level (the game names its own levels); its number when unset.
  void SetLevelText(std::function<std::string(int level)> levelText) { levelText_ = std::move(levelText); }
  Behaviour behaviour() const { return behaviour_; }
  bool isViewShown() const;
  GameObject* panel() const { return panel_.get(); }
  // The rows the view shows now, one text a row ("1  You  120  LEVEL 4  2026-12-24 21:30"); the newest
  // entry's row ends with "  NEW".
  std::vector<std::string> ShownRows() const;
  // With a shared board (--board): the global rows shown now ("1  Alice  800  LEVEL 4"), and the line
  // under the title (the player's rank, or that the board is offline).
  std::vector<std::string> GlobalRows() const;
  std::string Subtitle() const;

 protected:
  void Update() override;

 private:
  void Later(std::function<void()> answer);
  std::function<std::string(int)> levelText_;
  Error Failure(const std::string& what) const;
  void FillView(const std::string& leaderboardId);
  void ShowLocal(bool shown, const std::string& subtitle);
  void ShowStanding(const BoardClient::Standing& standing);
  void ShowBoardStatus();

  Behaviour behaviour_ = Behaviour::Normal;
  bool signedIn_ = false;
  std::vector<std::function<void()>> pending_;
  Ref<GameObject> panel_;
  Ref<GameObject> rows_;
  Ref<Text> empty_;
  Ref<Text> subtitle_;
  Ref<Text> headDate_;
  Ref<Text> boardEmpty_;  // shown while the shared board has no run to show
  Ref<GameObject> globalRows_;
  int boardAnswersSeen_ = 0;
  int boardChangesSeen_ = -1;
  std::string nameNoteSeen_, verdictSeen_;
  bool nameNews_ = false;
  bool confirmNewChain_ = false, newChainSent_ = false;
  Ref<Button> statusButton_;
  Ref<BoardEntry> entry_;
  Done viewClosed_;
};
