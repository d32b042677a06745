#include "InProcessVerifier.h"

#include <cstdio>
#include <cstdlib>

#include "app/GameProgram.h"
#include "platform/app/App.h"
#include "platform/app/RecordVerifier.h"
#include "platform/core/Log.h"
#include "scenes/GameScene.h"

struct InProcessVerifier::Game {
  std::shared_ptr<GameScene::Loaded> loaded;
};

InProcessVerifier::InProcessVerifier() : game_(std::make_unique<Game>()) {
  // A verifier never opens a window or a sound device.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The game's diagnostic lines of every replay ("Stage finished", ...) stay out of the board's log; its
  // errors are passed on after each record.
  Log::SetQuiet(true);
  game_->loaded = std::make_shared<GameScene::Loaded>(GameScene::Load(""));
  if (*game_->loaded) App::SetContentHash(GameProgram::ContentHash(""));
}

InProcessVerifier::~InProcessVerifier() = default;

bool InProcessVerifier::Ready(std::string& error) const {
  if (*game_->loaded) return true;
  error = game_->loaded->error;
  return false;
}

SessionVerifier::Result InProcessVerifier::Verify(const std::string& record) {
  Result result;
  if (!*game_->loaded) {
    result.failure = "the game's content did not load: " + game_->loaded->error;
    return result;
  }
  const RecordVerifier::Result replay = RecordVerifier::Verify(record, GameProgram::Scenes(game_->loaded));
  // The log keeps a history for tests; a verifying process replays records for days, so it is emptied.
  Log::ClearHistory();
  for (const Log::Line& line : Log::TakeWarningsAndErrors()) {
    if (line.level == Log::Level::Error)
      std::fprintf(stderr, "board: the replay logged: %s\n", line.text.c_str());
  }
  result.report = nlohmann::json::parse(replay.Json(), nullptr, false);
  if (!result.report.is_object()) {
    result.failure = "the replay's report is not JSON";
    return result;
  }
  result.verdict = replay.verified ? Verdict::Replayed : Verdict::Mismatch;
  return result;
}
