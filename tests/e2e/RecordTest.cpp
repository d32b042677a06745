#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BinaryRun.h"
#include "app/GameProgram.h"
#include "platform/app/App.h"
#include "platform/app/RecordVerifier.h"
#include "platform/record/RecordFormat.h"
#include "platform/record/RecordReader.h"

// Session records through the real program: every session is written into the data directory (and to
// --record FILE), --verify replays it from its stored start and reports the runs and the end store; a
// killed session verifies up to its last block; a changed record is refused with what differs.

namespace fs = std::filesystem;

namespace {

// A short session with real input: the daily gift closed, PLAY by Enter, then shots held and let go.
constexpr const char* kPlayScript =
    "0.5 key Escape down\n0.6 key Escape up\n1 key Return down\n1.1 key Return up\n"
    "2 key Left down\n2.6 key Left up\n3 key Right down\n3.5 key Right up\n4 key Left down\n4.4 key Left up\n"
    "5 key Right down\n5.3 key Right up\n6 key Left down\n6.8 key Left up\n";

class RecordTest : public BinaryTest {
 protected:
  nlohmann::json Verify(const fs::path& record, int expectedCode = 0) {
    last = Run({"--verify", record.string()});
    EXPECT_EQ(last.code, expectedCode) << last.err.substr(0, 2000);
    const std::string line = last.out.substr(0, last.out.find('\n'));
    EXPECT_EQ(last.out, line + "\n") << "one JSON line";
    return nlohmann::json::parse(line, nullptr, false);
  }
  // The store of a data directory as the verifier prints it: integers as numbers, strings as strings.
  nlohmann::json StoreOf(const std::string& dataDir) {
    nlohmann::json store = nlohmann::json::object();
    std::istringstream lines(Prefs(dataDir));
    for (std::string line; std::getline(lines, line);) {
      const size_t a = line.find('\t'), b = line.find('\t', a + 1);
      const std::string key = line.substr(0, a), type = line.substr(a + 1, b - a - 1),
                        value = line.substr(b + 1);
      if (type == "int")
        store[key] = std::stoll(value);
      else
        store[key] = value;
    }
    return store;
  }
  // An autoplay session on `data` killed with SIGKILL while it plays (also written to `record`): 0.7 s
  // in, or once its log has shown `logLine` (a slow machine may take longer to get there; at most 60 s).
  void KilledSession(const fs::path& record, const std::string& logLine = "") {
    const fs::path script = dir / "kill.sh", log = dir / "killed.log";
    const std::string wait = logLine.empty() ? "sleep 0.7\n"
                                             : "for i in $(seq 600); do grep -q '" + logLine + "' " +
                                                   log.string() + " && break; sleep 0.1; done\n";
    // Headless frames run far faster than real time: half a second in, the session is minutes deep.
    std::ofstream(script) << FLOORSHOT_BINARY << " --headless --autoplay --seed 3 --seconds 3000 --data-dir "
                          << data << " --record " << record.string() << " 2>" << log.string()
                          << " &\npid=$!\n"
                          << wait << "kill -KILL $pid\n"
                          << "wait $pid\necho $?\n";
    std::system(("bash " + script.string() + " > " + (dir / "status.txt").string()).c_str());
    EXPECT_EQ(ReadFile(dir / "status.txt"), "137\n") << "the session was killed";
  }
  // The record of a script session with key presses in a run.
  fs::path ScriptSession(const std::string& name) {
    const std::string script = Write("play.txt", kPlayScript);
    const fs::path record = dir / name;
    RunResult r = Run({"--headless", "--seed", "5", "--seconds", "9", "--input", script, "--data-dir", data,
                       "--record", record.string()});
    EXPECT_EQ(r.code, 0) << r.err;
    return record;
  }
  RunResult last;
};

TEST_F(RecordTest, AnAutoplaySessionIsRecordedTwiceAndVerifiesWithItsRunsAndTheEndStore) {
  const fs::path record = dir / "autoplay.fsrec";
  RunResult r = Run({"--headless", "--autoplay", "--seed", "7", "--seconds", "90", "--data-dir", data,
                     "--record", record.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  const fs::path kept = fs::path(data) / "records" / "session-000001.fsrec";
  ASSERT_TRUE(fs::exists(kept));
  EXPECT_EQ(ReadFile(kept), ReadFile(record)) << "the data directory keeps the same record";
  EXPECT_LT(fs::file_size(record), 100u * 1024 / 6) << "well under 100 KB for 10 minutes";

  const nlohmann::json j = Verify(record);
  EXPECT_EQ(j["verified"], true);
  EXPECT_EQ(j["complete"], true);
  EXPECT_EQ(j["frames"], 90 * 60);
  ASSERT_GE(j["runs"].size(), 1u) << j.dump();
  const nlohmann::json& run = j["runs"][0];
  EXPECT_EQ(run["level"], 1);
  EXPECT_EQ(run["won"], true);
  EXPECT_GT(run["score"], 0);
  EXPECT_GT(run["floors"], 0);
  EXPECT_EQ(j["store"], StoreOf(data)) << "the replay ends with the store the session left";
  EXPECT_EQ(j["store"]["PREF_HIGHSCORE"], run["score"]);
}

// The human-like bot's hand draws from the run's seed, given or not: its sessions verify too.
TEST_F(RecordTest, AHumanLikeAutoplaySessionVerifiesWithOrWithoutAGivenSeed) {
  const std::vector<std::vector<std::string>> seeds = {{"--seed", "9"}, {}};
  int run = 0;
  for (const std::vector<std::string>& seed : seeds) {
    SCOPED_TRACE(seed.empty() ? "no seed" : "--seed 9");
    const fs::path record = dir / ("human" + std::to_string(run) + ".fsrec");
    std::vector<std::string> args = {"--headless", "--autoplay=human", "--seconds",
                                     "40",         "--data-dir",       data + std::to_string(run++),
                                     "--record",   record.string()};
    args.insert(args.end(), seed.begin(), seed.end());
    RunResult r = Run(args);
    ASSERT_EQ(r.code, 0) << r.err;
    const nlohmann::json j = Verify(record);
    EXPECT_EQ(j["verified"], true) << j.dump();
    EXPECT_EQ(j["frames"], 40 * 60);
  }
}

TEST_F(RecordTest, VerifyAndReplayNeverOpenADataDirectory) {
  const fs::path record = ScriptSession("script.fsrec");
  // The default data directory would be under these: nothing may appear there.
  const fs::path home = dir / "home";
  fs::create_directories(home);
  const std::vector<std::string> env = {"HOME=" + home.string(), "XDG_DATA_HOME=" + (home / "data").string()};
  RunResult v = RunBinary(dir, {"--verify", record.string()}, env);
  EXPECT_EQ(v.code, 0) << v.err;
  RunResult p = RunBinary(dir, {"--replay", record.string(), "--headless"}, env);
  EXPECT_EQ(p.code, 0) << p.err;
  EXPECT_TRUE(fs::is_empty(home)) << "a replay wrote into the home directory";
  RunResult bad = Run({"--verify", record.string(), "--data-dir", data});
  EXPECT_EQ(bad.code, 2) << "a verification takes no data directory";
}

TEST_F(RecordTest, AKilledSessionVerifiesUpToItsLastWholeBlockAsIncomplete) {
  const fs::path record = dir / "killed.fsrec";
  KilledSession(record);
  const RecordContents contents = RecordReader::ReadFile(record.string());
  ASSERT_EQ(contents.error, "");
  ASSERT_FALSE(contents.complete);
  ASSERT_GT(contents.frameCount(), 120u);

  const nlohmann::json j = Verify(record);
  EXPECT_EQ(j["verified"], true) << j.dump();
  EXPECT_EQ(j["complete"], false);
  EXPECT_EQ(j["frames"], contents.frameCount());
  // The data directory's copy is the same session.
  const nlohmann::json kept = Verify(fs::path(data) / "records" / "session-000001.fsrec");
  EXPECT_EQ(kept["complete"], false);
  EXPECT_EQ(kept["verified"], true);
}

// Killed in the moment after a won run was saved: the record reaches that save, so it verifies with the
// run, and ends with the store the data directory holds (what the board needs to go on from it).
TEST_F(RecordTest, ASessionKilledRightAfterAWonRunWasSavedVerifiesWithThatRunAndTheStoreOnDisk) {
  const fs::path record = dir / "killed.fsrec";
  // The bot logs the won run at the start of the frame after the one that saved it; the game is then
  // killed at once, a fraction of a second of game time later (headless frames run far faster than real
  // time), while the second's block of the record that frame fell into would still be open.
  std::vector<std::string> args = {FLOORSHOT_BINARY, "--headless", "--autoplay", "--seed", "7",
                                   "--seconds",      "300",        "--data-dir", data,     "--record",
                                   record.string()};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  pid_t pid = -1;
  ASSERT_EQ(posix_spawn(&pid, FLOORSHOT_BINARY, &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  std::FILE* err = ::fdopen(pipeEnds[0], "r");
  std::string log;
  bool wonLine = false;
  char line[512];
  while (!wonLine && std::fgets(line, sizeof line, err)) {
    log += line;
    wonLine = std::string(line).find("level 1 won") != std::string::npos;
  }
  if (wonLine) ::kill(pid, SIGKILL);
  std::fclose(err);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(wonLine) << log;
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the session was killed";

  for (const fs::path& copy : {record, fs::path(data) / "records" / "session-000001.fsrec"}) {
    SCOPED_TRACE(copy.string());
    const nlohmann::json j = Verify(copy);
    EXPECT_EQ(j["verified"], true) << j.dump();
    EXPECT_EQ(j["complete"], false);
    ASSERT_EQ(j["runs"].size(), 1u) << j.dump();
    EXPECT_EQ(j["runs"][0]["won"], true);
    EXPECT_EQ(j["runs"][0]["level"], 1);
    EXPECT_EQ(j["store"], StoreOf(data)) << "the record ends with the store the killed session left";
  }
}

// A name typed for the shared board is kept on the device (BOARD_NAME) but, like the board's token, is no
// part of a record: not of the next session's start store, so not of this one's end store either, and
// the two meet as a board's chain needs.
TEST_F(RecordTest, TheBoardsKeysTypedInASessionAreNoPartOfItsEndStoreSoTheNextStartsFromIt) {
  const std::string script =
      Write("name.txt",
            "0.5 key Escape down\n0.6 key Escape up\n1.5 click btnLeaderboard\n"
            "3 click btnLeaderboard\n4.5 click btnBoardName\n5 click btnBoardKey0\n"
            "5.3 click btnBoardKey1\n5.6 click btnBoardKey2\n6 click btnBoardEntryOk\n");
  const fs::path first = dir / "first.fsrec", second = dir / "second.fsrec";
  RunResult r = Run({"--headless", "--seed", "5", "--seconds", "8", "--input", script, "--data-dir", data,
                     "--record", first.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_NE(Prefs(data).find("BOARD_NAME\tstring\tABC"), std::string::npos) << "the name was typed and kept";
  r = Run({"--headless", "--seed", "6", "--frames", "30", "--data-dir", data, "--record", second.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  const nlohmann::json ended = Verify(first), next = Verify(second);
  EXPECT_EQ(ended["verified"], true) << ended.dump();
  EXPECT_FALSE(ended["store"].contains("BOARD_NAME")) << ended["store"].dump();
  EXPECT_EQ(next["start_store"], ended["store"]);
}

TEST_F(RecordTest, ATamperedRecordIsRefusedWithWhatDiffers) {
  const fs::path original = ScriptSession("original.fsrec");
  const std::string bytes = ReadFile(original);
  const RecordContents base = RecordReader::Read(bytes);
  ASSERT_EQ(base.error, "");
  ASSERT_TRUE(base.complete);
  EXPECT_EQ(Verify(original)["verified"], true);

  struct Case {
    const char* what;
    std::string record;
    const char* reason;
  };
  std::vector<Case> cases;
  {
    RecordContents r = base;
    bool changed = false;
    for (auto& block : r.blocks)
      for (auto& frame : block.frames)
        for (auto& e : frame.events)
          if (!changed && e.kind == RecordEvent::Kind::Key && e.name == "Left") {
            e.name = "Right";
            changed = true;
          }
    ASSERT_TRUE(changed);
    cases.push_back({"one changed event", RecordReader::Encode(r), "the world of the replay differs"});
  }
  {
    RecordContents r = base;
    r.blocks[2].frames[5].ticks += 40;
    cases.push_back({"one changed frame time", RecordReader::Encode(r), "the world of the replay differs"});
  }
  {
    RecordContents r = base;
    r.header.store.push_back({"PREF_GOLD", true, "5000"});
    cases.push_back({"a changed start store", RecordReader::Encode(r), "the store of the replay differs"});
  }
  {
    RecordContents r = base;
    r.header.seed += 1;
    cases.push_back({"a changed seed", RecordReader::Encode(r), "the seed"});
  }
  {
    RecordContents r = base;
    r.version = RecordFormat::kVersion + 1;
    cases.push_back({"a record of another version", RecordReader::Encode(r), "version"});
  }
  {
    // Half of block 3 taken out: what follows no longer lines up.
    std::string cut = bytes;
    const size_t middle = bytes.size() / 2;
    cut.erase(middle, 100);
    cases.push_back({"a block cut in the middle of the file", cut, "block"});
  }
  for (const Case& c : cases) {
    const fs::path file = dir / "tampered.fsrec";
    std::ofstream(file, std::ios::binary) << c.record;
    const nlohmann::json j = Verify(file, 3);
    EXPECT_EQ(j["verified"], false) << c.what;
    const std::string reason = j.value("reason", "");
    EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
    EXPECT_NE(last.err.find(reason), std::string::npos) << c.what << ": the reason is on stderr too";
  }
}

// The safe area the layout kept out of (a notch, a gesture bar) is part of what the session received: it
// is recorded when it is first known and whenever it changes, and the replay lays the panels out in it
// again, so a record whose insets were changed no longer verifies.
TEST_F(RecordTest, TheSafeAreaIsRecordedAndReplayed) {
  const std::string script = Write("play.txt", kPlayScript);
  struct Case {
    const char* insets;           // --safe-area T,R,B,L, or none
    std::vector<float> recorded;  // left, top, right, bottom of the record's safe-area events
  };
  const std::vector<Case> cases = {
      {nullptr, {}}, {"120,0,90,0", {0, 120, 0, 90}}, {"40,10,30,20", {20, 40, 10, 30}}};
  for (const Case& c : cases) {
    const std::string name = c.insets ? c.insets : "none";
    const fs::path record = dir / ("safe-" + name + ".fsrec");
    std::vector<std::string> args = {"--headless",   "--seed", "5",          "--seconds", "9",
                                     "--input",      script,   "--data-dir", data + name, "--record",
                                     record.string()};
    if (c.insets) args.insert(args.end(), {"--safe-area", c.insets});
    ASSERT_EQ(Run(args).code, 0) << name;
    RecordContents contents = RecordReader::ReadFile(record.string());
    std::vector<float> recorded;
    RecordEvent* safe = nullptr;
    for (auto& block : contents.blocks)
      for (auto& frame : block.frames)
        for (auto& e : frame.events)
          if (e.kind == RecordEvent::Kind::SafeArea) {
            recorded.insert(recorded.end(), {e.x, e.y, e.z, e.w});
            safe = &e;
          }
    EXPECT_EQ(recorded, c.recorded) << name << ": once, in canvas units";
    EXPECT_EQ(Verify(record)["verified"], true) << name;
    if (!safe) continue;
    safe->y += 60;
    const fs::path changed = dir / "safe-changed.fsrec";
    std::ofstream(changed, std::ios::binary) << RecordReader::Encode(contents);
    const std::string reason = Verify(changed, 3).value("reason", "");
    EXPECT_NE(reason.find("of the replay differ"), std::string::npos) << name << ": " << reason;
  }
}

// The best score so far, then a better one in a session killed before its end, which left no line in the
// index: what its record holds is its score.
TEST_F(RecordTest, TheDataDirectoryKeepsTheNewestTwentySessionsAndTheBestScoresOne) {
  RunResult first = Run({"--headless", "--autoplay", "--seed", "7", "--seconds", "90", "--data-dir", data});
  ASSERT_EQ(first.code, 0) << first.err;
  const int64_t firstBest = StoreOf(data)["PREF_HIGHSCORE"];
  const fs::path killed = dir / "killed.fsrec";
  KilledSession(killed, "level 3 won");
  const nlohmann::json killedLine = Verify(killed);
  int64_t killedBest = -1;
  for (const nlohmann::json& run : killedLine["runs"])
    killedBest = std::max<int64_t>(killedBest, run["score"]);
  ASSERT_GT(killedBest, firstBest) << "the killed session plays on from the first one's store";
  for (int i = 0; i < 22; ++i) ASSERT_EQ(Run({"--headless", "--frames", "2", "--data-dir", data}).code, 0);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(fs::path(data) / "records"))
    if (e.path().extension() == ".fsrec") names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names.size(), 21u);
  EXPECT_EQ(names.front(), "session-000002.fsrec") << "the best score's session stays, killed or not";
  EXPECT_EQ(names[1], "session-000005.fsrec");
  EXPECT_EQ(names.back(), "session-000024.fsrec");
}

TEST_F(RecordTest, RecordsVerifyOneAfterAnotherInOneProcessAsTheProgramVerifiesThem) {
  // As the board verifies them: one process, the content loaded once, records one after another.
  const fs::path a = dir / "a.fsrec", b = dir / "b.fsrec";
  ASSERT_EQ(Run({"--headless", "--autoplay", "--seed", "7", "--seconds", "90", "--data-dir", data + "a",
                 "--record", a.string()})
                .code,
            0);
  ASSERT_EQ(Run({"--headless", "--autoplay", "--seed", "8", "--seconds", "60", "--data-dir", data + "b",
                 "--record", b.string()})
                .code,
            0);
  auto loaded = std::make_shared<GameScene::Loaded>(GameScene::Load(""));
  ASSERT_TRUE(*loaded) << loaded->error;
  App::SetContentHash(GameProgram::ContentHash(""));
  for (int round = 0; round < 2; ++round)
    for (const fs::path& record : {a, b}) {
      const RecordVerifier::Result r =
          RecordVerifier::VerifyFile(record.string(), GameProgram::Scenes(loaded));
      EXPECT_TRUE(r.verified) << record << ": " << r.reason;
      const nlohmann::json line = Verify(record);
      EXPECT_EQ(nlohmann::json::parse(r.Json()), line) << "in process as --verify prints it";
    }
}

// Records kept from an earlier build of this record version (scripts/reference-records made them) must
// still replay to their end: a change that makes the game play an old record differently needs a new
// version, or every player's kept records and the board's chains would stop verifying.
TEST_F(RecordTest, ReferenceRecordsOfThisVersionStillVerify) {
  const struct {
    const char* file;
    int runs;
  } references[] = {{"headless.fsrec", 3}, {"window.fsrec", 1}};
  for (const auto& ref : references) {
    SCOPED_TRACE(ref.file);
    const fs::path record = fs::path(FLOORSHOT_SOURCE_DIR) / "tests" / "e2e" / "records" / ref.file;
    last = Run({"--verify", record.string()});
    const nlohmann::json j = nlohmann::json::parse(last.out.substr(0, last.out.find('\n')), nullptr, false);
    ASSERT_EQ(last.code, 0)
        << "this build plays a record of version " << RecordFormat::kVersion
        << " differently: if that is meant, bump RecordFormat::kVersion (docs/records.md) and run "
           "scripts/reference-records; if the content changed, run scripts/reference-records. "
        << last.out.substr(0, 600) << last.err.substr(0, 600);
    EXPECT_EQ(j["complete"], true);
    EXPECT_EQ(j["version"], RecordFormat::kVersion);
    ASSERT_EQ(j["runs"].size(), static_cast<size_t>(ref.runs)) << j.dump();
    for (const auto& run : j["runs"]) EXPECT_EQ(run["won"], true);
  }
}

}  // namespace
