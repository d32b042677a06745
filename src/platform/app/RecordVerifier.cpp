/*
 * Replays a session record through a headless App and gathers what happened into a Result, which
 * Json prints as one line. Verify and VerifyFile differ only in how the record is read; both pass
 * its contents to Replay. There the run state of the process is reset, the app runs, its results
 * are copied out, and then the app is destroyed and the state reset again. A record that could not
 * be read returns with its reason before an app is made.
 */
#include "platform/app/RecordVerifier.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

#include "platform/app/App.h"
#include "platform/core/ProcessState.h"
#include "platform/record/RecordReader.h"
#include "platform/record/SessionReplayer.h"

namespace {
// Each key under its own name: integers as numbers, strings as strings.
nlohmann::ordered_json StoreJson(const std::vector<SessionHeader::StoreEntry>& entries) {
  // Made an object up front so that an empty store prints as {} and not null.
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const SessionHeader::StoreEntry& e : entries) {
    if (e.isInt)
      out[e.key] = std::strtoll(e.value.c_str(), nullptr, 10);
    else
      out[e.key] = e.value;
  }
  return out;
}

RecordVerifier::Result Replay(RecordContents contents, std::vector<SceneFactory> sceneList) {
  RecordVerifier::Result result;
  // Copied before contents is moved into the app, and before the error check, so a refused record
  // still reports what was read of it.
  result.complete = contents.complete;
  result.version = contents.version;
  result.start = contents.header;
  if (!contents.error.empty()) {
    result.reason = contents.error;
    return result;
  }
  // What the last replay's game left behind (its statics, its managers) goes; the program's setup stays.
  ProcessState::Reset(ProcessState::Lifetime::Run);
  LaunchOptions options;
  options.headless = true;
  options.verifyFile = "(in memory)";
  auto app = std::make_unique<App>(options, std::move(sceneList));
  app->UseRecord(std::move(contents));
  const int code = app->Run();
  // Reached through the app, so everything taken from it has to be copied before app.reset()
  // below.
  const SessionReplayer& replayer = *app->replayer();
  result.frames = replayer.frameIndex();
  result.seconds = replayer.secondsPlayed();
  for (const RecordEvent& e : replayer.runs())
    result.runs.push_back({e.numbers[0], e.numbers[1] != 0, e.numbers[2], e.numbers[3], e.numbers[4]});
  result.store = app->endStore();
  result.scores = app->endScores();
  result.clockEnd = app->endClock();
  // The first cause found is the one reported: the replayer's own failure, then a non-zero exit
  // code, then frames left over, as when the game quits at frame 120 of 300.
  if (replayer.failed()) {
    result.reason = replayer.reason();
  } else if (code != 0) {
    result.reason = "the replay stopped with exit code " + std::to_string(code);
  } else if (replayer.HasFrame()) {
    result.reason = "the replay ended at frame " + std::to_string(replayer.frameIndex()) + " of " +
                    std::to_string(replayer.frameCount()) + " (the game quit before the record's end)";
  }
  result.verified = result.reason.empty();
  // Nor does this replay's game stay behind for whatever the process does next.
  app.reset();
  ProcessState::Reset(ProcessState::Lifetime::Run);
  return result;
}
}  // namespace

RecordVerifier::Result RecordVerifier::Verify(std::string_view recordBytes,
                                              std::vector<SceneFactory> sceneList) {
  return Replay(RecordReader::Read(recordBytes), std::move(sceneList));
}

RecordVerifier::Result RecordVerifier::VerifyFile(const std::string& path,
                                                  std::vector<SceneFactory> sceneList) {
  return Replay(RecordReader::ReadFile(path), std::move(sceneList));
}

std::string RecordVerifier::Result::Json() const {
  nlohmann::ordered_json j;
  j["verified"] = verified;
  j["complete"] = complete;
  if (!reason.empty()) j["reason"] = reason;
  j["version"] = version;
  j["frames"] = frames;
  // Rounded to milliseconds: 12.34567 becomes 12346.17, is cut to 12346 and prints as 12.346.
  j["seconds"] = double(int64_t(seconds * 1000 + 0.5)) / 1000;
  j["build"] = start.buildKind;
  j["seed"] = start.seed;
  j["clock_start"] = start.clock;
  j["clock_end"] = clockEnd;
  // Set even when there are no runs, so the key then prints as [].
  j["runs"] = nlohmann::ordered_json::array();
  for (const Run& r : runs)
    j["runs"].push_back({{"level", r.level},
                         {"won", r.won},
                         {"score", r.score},
                         {"gold", r.goldEarned},
                         {"floors", r.floorsClimbed}});
  j["start_store"] = StoreJson(start.store);
  j["store"] = StoreJson(store);
  j["leaderboard"] = nlohmann::ordered_json::array();
  for (const SessionHeader::ScoreRow& r : scores)
    j["leaderboard"].push_back(
        {{"board", r.board}, {"score", r.score}, {"level", r.level}, {"date", r.date}});
  // Invalid UTF-8 in a stored string is replaced rather than thrown over.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
