#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/services/BoardClient.h"

class PreferencesStore;

// The running game's link to a shared board (docs/board.md): the client, what it has answered so far, and
// what the player asked of it (a name, a new chain). Lives on the main thread; Frame() once a frame.
// Everything it keeps in the store is under "BOARD_" keys, which session records never carry, so nothing
// the board answers can change how a session replays.
class BoardLink {
 public:
  static constexpr const char* kUrlKey = "BOARD_URL";             // the board's address set in the game
  static constexpr const char* kNameKey = "BOARD_NAME";           // the display name the player chose
  static constexpr const char* kNameSentKey = "BOARD_NAME_SENT";  // the name the board last took
  static constexpr const char* kNewChainKey = "BOARD_NEW_CHAIN";  // 1: the next start begins a fresh store
  static constexpr int kNameMin = 3, kNameMax = 16;

  // The board's address: the command line's, else the one set in the game; "" for none.
  static std::string Address(const std::string& commandLine, const PreferencesStore& store);
  // "" when the board takes `name` as a display name (its own rule, DisplayName, with its default
  // lengths); otherwise the reason, for the player.
  static std::string NameProblem(const std::string& name);
  // At start, before the session's record begins: when the player asked for a new chain, the store of
  // `directory` is set aside (kept beside it) and a fresh one takes its place, keeping the board's keys;
  // the records still waiting for the board are left behind. Returns the store to play with.
  static std::unique_ptr<PreferencesStore> FreshStoreIfAsked(std::unique_ptr<PreferencesStore> store,
                                                             const std::string& directory);

  // The link of the running game (null without a board): the last one made that still exists.
  static BoardLink* Current();

  BoardLink(const std::string& url, const std::string& recordPath);
  ~BoardLink();
  BoardLink(const BoardLink&) = delete;
  BoardLink& operator=(const BoardLink&) = delete;

  BoardClient& client() { return client_; }
  const std::string& url() const { return url_; }
  void Frame();
  // After the last frame: the session just ended waits for the board, which gets up to `seconds` for it.
  void Finish(const std::string& recordPath, int64_t bestScore, double seconds);

  // The player's choices, kept in the store and told to the board.
  void SetName(const std::string& name);
  void StartNewChain();

  const BoardClient::Standing& standing() const { return standing_; }
  int standingAnswers() const { return standingAnswers_; }
  // The newest uploaded session's outcome, reason included once the board has said it this run.
  const std::optional<BoardClient::Verdict>& verdict() const { return verdict_; }
  // What became of the name asked last: "" while nothing is known, else a sentence for the player.
  const std::string& nameNote() const { return nameNote_; }
  bool newChainAsked() const;
  int changes() const { return changes_; }

 private:
  std::string url_;
  BoardClient client_;
  BoardClient::Standing standing_;
  int standingAnswers_ = 0;
  std::optional<BoardClient::Verdict> verdict_;
  std::string nameNote_;
  int changes_ = 0;  // grows with every answer the panel may show
};
