// The game's bot plays real sessions; the board verifies their records with the game's own simulation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "BoardTest.h"
#include "SqliteConnection.h"
#include "platform/record/RecordReader.h"
#include "platform/record/RecordShelf.h"
#include "platform/render/Graphics.h"
#include "platform/services/BoardEntry.h"
#include "platform/services/BoardLink.h"
#include "platform/services/GamesService.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "scenes/MenuPanels.h"
#include "support/LaunchedGame.h"
#include "support/LogExpectations.h"

using nlohmann::json;

namespace {

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// What is wrong with the leaderboard card's layout as it would be drawn now: a shown text that leaves the
// card, or two shown texts whose drawn boxes overlap (each named by its object and text).
std::vector<std::string> CardFaults(const GameObject& root) {
  auto graphics = Graphics::CreateHeadless(Canvas::kWidth, Canvas::kHeight);
  if (!graphics) return {"no headless graphics"};
  struct Shown {
    std::string what;
    Text::Box box;
  };
  std::vector<Shown> texts;
  Text::Box card{};
  auto walk = [&](const GameObject& o, const Affine2& toScreen, auto& self) -> void {
    if (!o.activeSelf()) return;
    if (o.name == "Card")
      if (const UIElement* e = o.GetComponent<UIElement>()) {
        const Vector2 a = toScreen.Apply({e->left(), e->top()}),
                      b = toScreen.Apply({e->right(), e->bottom()});
        card = {a.x, a.y, b.x, b.y};
      }
    Text* t = o.GetComponent<Text>();
    Text::Box box;
    if (t && t->color.a > 0 && t->DrawnBox(*graphics, toScreen, box))
      texts.push_back({o.name + " '" + t->text + "'", box});
    for (const auto& child : o.children()) {
      const Transform& c = child->transform();
      self(*child, toScreen * Affine2::TRS(c.localPosition.xy(), c.localRotation, c.localScale.xy()), self);
    }
  };
  walk(root, Canvas::CanvasToWindowMatrix(Canvas::kWidth, Canvas::kHeight), walk);
  std::vector<std::string> faults;
  for (size_t i = 0; i < texts.size(); ++i) {
    const Text::Box& b = texts[i].box;
    if (b.left < card.left || b.right > card.right || b.top < card.top || b.bottom > card.bottom)
      faults.push_back(texts[i].what + " leaves the card");
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const Text::Box& o = texts[j].box;
      if (std::min(b.right, o.right) - std::max(b.left, o.left) > 0.5f &&
          std::min(b.bottom, o.bottom) - std::max(b.top, o.top) > 0.5f)
        faults.push_back(texts[i].what + " overlaps " + texts[j].what);
    }
  }
  return faults;
}

}  // namespace

class BoardGame : public BoardTest {
 protected:
  // One headless session of the bot in data directory `data` at local clock `clock`; its record.
  // `extra`: more options for the game (a board's address).
  std::string Play(const std::filesystem::path& data, const std::string& clock, int seconds = 120,
                   const std::string& extra = "") {
    const std::string command = std::string(FLOORSHOT_BINARY) + " --headless --autoplay --seconds " +
                                std::to_string(seconds) + " --data-dir '" + data.string() + "' --clock '" +
                                clock + "' " + extra + " > '" + (dir / "game.log").string() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << Slurp(dir / "game.log");
    std::filesystem::path newest;
    for (const auto& entry : std::filesystem::directory_iterator(data / "records")) {
      if (entry.path().extension() == ".fsrec" && entry.path().filename() > newest.filename())
        newest = entry.path();
    }
    return Slurp(newest);
  }
  // The best score the game itself noted for its newest session (records/index.tsv).
  static std::int64_t NotedBest(const std::filesystem::path& data) {
    std::ifstream in(data / "records" / "index.tsv");
    std::string line, last;
    while (std::getline(in, line)) last = line;
    std::istringstream fields(last);
    std::string file;
    std::int64_t best = 0;
    fields >> file >> best;
    return best;
  }
};

TEST_P(BoardGame, PlayedSessionsAreVerifiedAndRankedAndTamperedOnesRefusedWithTheirReason) {
  StartBoard({}, true);
  const auto data = dir / "player";
  const std::string first = Play(data, "2020-06-01 10:00:00");
  const std::int64_t firstBest = NotedBest(data);
  const std::string second = Play(data, "2020-06-01 11:00:00");
  const std::int64_t secondBest = NotedBest(data);
  ASSERT_GT(std::max(firstBest, secondBest), 0) << "the bot finished no run";
  // Two other futures of the store after the second session: one forged, one with its clock set back.
  std::filesystem::copy(data, dir / "forged", std::filesystem::copy_options::recursive);
  std::filesystem::copy(data, dir / "clockBack", std::filesystem::copy_options::recursive);
  std::filesystem::remove(dir / "forged" / "floorshot.lock");
  std::filesystem::remove(dir / "clockBack" / "floorshot.lock");
  {
    SqliteConnection prefs((dir / "forged" / "prefs.sqlite").string());
    prefs.Query("UPDATE prefs SET value = 99999 WHERE key = 'PREF_GOLD'");
  }
  const std::string forged = Play(dir / "forged", "2020-06-01 12:00:00");
  const std::string clockBack = Play(dir / "clockBack", "2020-06-01 10:30:00");
  std::string edited = second;
  edited[edited.size() / 2] = static_cast<char>(edited[edited.size() / 2] ^ 0x5a);

  Player p = Register();
  ASSERT_EQ(Send("PUT", "/v1/players/me/name", R"({"name":"Bot"})", p.token).status, 200);
  std::int64_t s1 = Submit(p, first);
  ASSERT_NE(s1, 0);
  EXPECT_EQ(AwaitVerdict(p, s1, 60)["status"], "verified") << board->Log();

  std::int64_t bad = Submit(p, edited);
  json verdict = AwaitVerdict(p, bad, 60);
  EXPECT_EQ(verdict["status"], "refused");
  EXPECT_EQ(verdict["code"], "replay_mismatch");
  EXPECT_FALSE(verdict.value("reason", "").empty());

  std::int64_t s2 = Submit(p, second);
  json good = AwaitVerdict(p, s2, 60);
  EXPECT_EQ(good["status"], "verified") << good.dump();

  const std::pair<std::string, const char*> refusals[] = {{forged, "store_mismatch"},
                                                          {clockBack, "clock_not_after_previous"}};
  for (const auto& [record, code] : refusals) {
    SCOPED_TRACE(code);
    json r = AwaitVerdict(p, Submit(p, record), 60);
    EXPECT_EQ(r["status"], "refused");
    EXPECT_EQ(r["code"], code);
    EXPECT_FALSE(r.value("reason", "").empty());
  }
  Reply twice = Send("POST", "/v1/sessions", second, p.token);
  EXPECT_EQ(twice.status, 409);
  EXPECT_EQ(twice.body["error"]["code"], "already_submitted");

  json entries = Send("GET", "/v1/leaderboard").body["entries"];
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]["name"], "Bot");
  EXPECT_EQ(entries[0]["rank"], 1);
  EXPECT_EQ(entries[0]["score"], std::max(firstBest, secondBest));
  EXPECT_EQ(Send("GET", "/v1/players/me/rank", "", p.token).body["rank"], 1);
  // The best run's record comes back as it was played, for anyone to replay.
  EXPECT_EQ(Send("GET", "/v1/players/" + std::to_string(p.id) + "/best/record").raw,
            secondBest >= firstBest ? second : first);
}

TEST_P(BoardGame, TheGameUploadsEverySessionInOrderAndKeepsTheOnesTheBoardDidNotTake) {
  const auto data = dir / "player";
  // Nothing listens on this port of the tests' range: the session is played, its upload fails, it is kept.
  Play(data, "2020-06-01 10:00:00", 90, "--board http://127.0.0.1:22599");
  const std::int64_t firstBest = NotedBest(data);
  EXPECT_NE(Slurp(dir / "game.log").find("Board: cannot register the player"), std::string::npos)
      << Slurp(dir / "game.log");
  EXPECT_NE(Slurp(data / "records" / "index.tsv")
                .find("session-000001.fsrec\t" + std::to_string(firstBest) + "\tpending"),
            std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(data / "records" / "session-000001.fsrec"));

  StartBoard({}, true);
  const std::string boardOption = "--board http://127.0.0.1:" + std::to_string(this->board->Port());
  Play(data, "2020-06-01 11:00:00", 90, boardOption);
  const std::int64_t secondBest = NotedBest(data);
  const std::string log = Slurp(dir / "game.log");
  const size_t one = log.find("Board: uploaded session-000001.fsrec");
  const size_t two = log.find("Board: uploaded session-000002.fsrec");
  ASSERT_NE(one, std::string::npos) << log;
  ASSERT_NE(two, std::string::npos) << log;
  EXPECT_LT(one, two) << "the board takes a player's sessions in order";
  const std::string index = Slurp(data / "records" / "index.tsv");
  EXPECT_EQ(index.find("pending"), std::string::npos) << index;

  // The token is kept in the store, and nowhere else the game writes.
  std::string token;
  {
    SqliteConnection prefs((data / "prefs.sqlite").string());
    auto rows = prefs.Query("SELECT value FROM prefs WHERE key = 'BOARD_TOKEN'");
    ASSERT_EQ(rows.size(), 1u);
    token = rows[0][0].value_or("");
  }
  ASSERT_EQ(token.size(), 64u);
  EXPECT_EQ(log.find(token), std::string::npos);

  // Both are verified in order (the second starts from the first's store) and the best run ranks.
  const std::int64_t best = std::max(firstBest, secondBest);
  ASSERT_GT(best, 0) << "the bot finished no run";
  json entries;
  for (int i = 0; i < 600; ++i) {
    entries = Send("GET", "/v1/leaderboard").body["entries"];
    if (!entries.empty() && entries[0]["score"] == best) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_EQ(entries.size(), 1u) << board->Log();
  EXPECT_EQ(entries[0]["score"], best) << board->Log();
  EXPECT_EQ(Send("GET", "/v1/players/me/rank", "", token).body["rank"], 1);
  EXPECT_EQ(Rows("SELECT count(*) FROM sessions")[0][0], "2");

  // A third session with everything uploaded already sends only itself.
  Play(data, "2020-06-01 12:00:00", 20, boardOption);
  const std::string third = Slurp(dir / "game.log");
  EXPECT_EQ(third.find("Board: uploaded session-000001.fsrec"), std::string::npos) << third;
  EXPECT_NE(third.find("Board: uploaded session-000003.fsrec"), std::string::npos) << third;
  EXPECT_EQ(third.find("Board: player registered"), std::string::npos) << "registered once";

  // The third session began with the token in its store; no record carries it, nor any other BOARD_ key
  // (the records are compressed: their start stores are read back, not their bytes searched).
  for (const char* record : {"session-000001.fsrec", "session-000002.fsrec", "session-000003.fsrec"}) {
    const RecordContents contents = RecordReader::ReadFile((data / "records" / record).string());
    ASSERT_EQ(contents.error, "") << record;
    if (std::string(record) == "session-000003.fsrec") {
      EXPECT_FALSE(contents.header.store.empty()) << "the game's own keys are recorded";
    }
    for (const SessionHeader::StoreEntry& e : contents.header.store) {
      EXPECT_NE(e.key.rfind("BOARD_", 0), 0u) << record << ": " << e.key;
      EXPECT_EQ(e.value.find(token), std::string::npos) << record << ": " << e.key;
    }
  }
}

// The game scene as the application builds it, on the store of a player who played with the board: the
// LEADERBOARD panel asks the board and shows everyone's best, the player's rank, and that the player's
// last session was verified; a name typed on the game's keys is refused as the board would refuse it,
// then taken, and shows in the board's rows.
TEST_P(BoardGame, TheLeaderboardPanelShowsEveryonesBestAndThePlayersRankFromTheBoard) {
  StartBoard({}, true);
  const std::string url = "http://127.0.0.1:" + std::to_string(this->board->Port());
  GameDataDir data("board_panel"), rival("board_rival");
  Play(data.path(), "2020-06-01 10:00:00", 90, "--board " + url);
  Play(rival.path(), "2020-06-01 10:00:00", 120, "--board " + url);
  const std::int64_t mine = NotedBest(data.path()), theirs = NotedBest(rival.path());
  ASSERT_GT(std::max(mine, theirs), 0) << "the bot finished no run";
  for (int i = 0; i < 600 && Send("GET", "/v1/leaderboard").body["entries"].size() < 2; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_EQ(Send("GET", "/v1/leaderboard").body["entries"].size(), 2u) << board->Log();

  LaunchedGame g(data);
  BoardLink link(url, RecordShelf(RecordShelf::FolderIn(data.path())).StartSession());
  GamesService* service = g.Find(GamesService::kRoot)->GetComponent<GamesService>();
  auto frames = [&](const std::function<bool()>& done) {
    for (int i = 0; i < 1000 && !done(); ++i) {
      link.Frame();
      g.t.StepFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
  };
  ASSERT_TRUE(g.ui().Click(MenuPanels::kLeaderboard));  // the first press signs in
  g.t.StepFrames(2);
  ASSERT_TRUE(g.ui().Click(MenuPanels::kLeaderboard));
  g.t.StepFrames(1);
  ASSERT_TRUE(service->isViewShown());
  const std::string myRank = mine >= theirs ? "1" : "2";
  ASSERT_TRUE(frames([&] { return service->Subtitle() == "everyone's best  -  your rank: " + myRank; }))
      << service->Subtitle();
  const std::vector<std::string> rows = service->GlobalRows();
  ASSERT_EQ(rows.size(), 2u);
  const std::int64_t first = std::max(mine, theirs), second = std::min(mine, theirs);
  EXPECT_EQ(rows[0].rfind("1 player-", 0), 0u) << rows[0];
  EXPECT_NE(rows[0].find(" " + std::to_string(first) + " LEVEL "), std::string::npos) << rows[0];
  EXPECT_NE(rows[1].find(" " + std::to_string(second) + " LEVEL "), std::string::npos) << rows[1];
  EXPECT_TRUE(frames([&] { return service->BoardStatus() == "your last session is verified by the board"; }))
      << service->BoardStatus();
  EXPECT_FALSE(service->isNewChainOffered());

  // A name typed on the game's keys: two letters are refused with the board's reason, five are taken.
  BoardEntry* entry = service->entry();
  ASSERT_TRUE(g.ui().Click(GamesService::kNameButton));
  g.t.StepFrames(1);
  ASSERT_TRUE(entry->isShown());
  auto key = [&](char c) {
    const int index = c >= 'a' && c <= 'z' ? c - 'a' : c >= 'A' && c <= 'Z' ? c - 'A' : 26 + (c - '0');
    ASSERT_TRUE(g.ui().Click(BoardEntry::KeyName(index))) << c;
    g.t.StepFrames(1);
  };
  key('B');
  key('O');
  ASSERT_TRUE(g.ui().Click(BoardEntry::kOkButton));
  g.t.StepFrames(1);
  EXPECT_TRUE(entry->isShown());
  EXPECT_EQ(entry->message(), "The name is refused: a name has 3 to 16 characters.");
  for (char c : std::string("T42")) key(c);
  EXPECT_EQ(entry->typed(), "BOT42");
  g.Tap("Return");  // the keyboard's Enter is OK
  EXPECT_FALSE(entry->isShown());
  EXPECT_TRUE(service->isViewShown()) << "Enter closed the keys, not the leaderboard";
  EXPECT_TRUE(frames([&] { return service->BoardStatus() == "The board shows you as BOT42."; }))
      << service->BoardStatus();
  ASSERT_TRUE(g.ui().Click(GamesService::kCloseButton));
  g.t.StepFrames(2);
  ASSERT_TRUE(g.ui().Click(MenuPanels::kLeaderboard));
  ASSERT_TRUE(frames([&] {
    const std::vector<std::string> now = service->GlobalRows();
    return now.size() == 2 && now[std::stoul(myRank) - 1].rfind(myRank + " BOT42 ", 0) == 0;
  })) << service->GlobalRows()[0]
      << " / " << service->GlobalRows()[1];
}

// Texts from outside (a 16-letter name, the board's answers) stay inside the card and apart from each
// other, and a board with no run yet says so.
TEST_P(BoardGame, TheLeaderboardCardKeepsLongNamesAndTheBoardsAnswersInsideIt) {
  StartBoard({}, true);
  const std::string url = "http://127.0.0.1:" + std::to_string(this->board->Port());
  GameDataDir data("board_layout");
  auto open = [](LaunchedGame& g, BoardLink& link, const std::function<bool()>& done) {
    EXPECT_TRUE(g.ui().Click(MenuPanels::kLeaderboard));  // the first press signs in
    g.t.StepFrames(2);
    EXPECT_TRUE(g.ui().Click(MenuPanels::kLeaderboard));
    for (int i = 0; i < 1000 && !done(); ++i) {
      link.Frame();
      g.t.StepFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
  };
  {  // another player, so that the played session below is its player's first
    GameDataDir other("board_layout_empty");
    LaunchedGame g(other);
    BoardLink link(url, RecordShelf(RecordShelf::FolderIn(other.path())).StartSession());
    GamesService* service = g.Find(GamesService::kRoot)->GetComponent<GamesService>();
    ASSERT_TRUE(open(g, link, [&] { return service->Subtitle().rfind("everyone's best", 0) == 0; }))
        << service->Subtitle();
    EXPECT_TRUE(service->GlobalRows().empty());
    const GameObject* empty = g.Find("txtBoardEmpty");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetComponent<Text>()->text, "no verified runs yet");
    EXPECT_GT(empty->GetComponent<Text>()->color.a, 0.0f);
    EXPECT_EQ(CardFaults(*g.Find(GamesService::kRoot)), std::vector<std::string>());
  }
  Play(data.path(), "2020-06-01 10:00:00", 120, "--board " + url);
  ASSERT_GT(NotedBest(data.path()), 0) << "the bot finished no run";
  for (int i = 0; i < 600 && Send("GET", "/v1/leaderboard").body["entries"].size() < 1; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_EQ(Send("GET", "/v1/leaderboard").body["entries"].size(), 1u) << board->Log();

  LaunchedGame g(data);
  BoardLink link(url, RecordShelf(RecordShelf::FolderIn(data.path())).StartSession());
  GamesService* service = g.Find(GamesService::kRoot)->GetComponent<GamesService>();
  ASSERT_TRUE(open(g, link, [&] { return service->GlobalRows().size() == 1; }));
  EXPECT_EQ(g.Find("txtBoardEmpty")->GetComponent<Text>()->color.a, 0.0f);
  EXPECT_EQ(CardFaults(*g.Find(GamesService::kRoot)), std::vector<std::string>());
  // The widest name the board takes, typed on the game's keys.
  ASSERT_TRUE(g.ui().Click(GamesService::kNameButton));
  g.t.StepFrames(1);
  for (int i = 0; i < 16; ++i) {
    ASSERT_TRUE(g.ui().Click(BoardEntry::KeyName('M' - 'A')));
    g.t.StepFrames(1);
  }
  EXPECT_EQ(service->entry()->typed(), "MMMMMMMMMMMMMMMM");
  ASSERT_TRUE(g.ui().Click(BoardEntry::kOkButton));
  g.t.StepFrames(1);
  for (int i = 0; i < 1000 && service->BoardStatus() != "The board shows you as MMMMMMMMMMMMMMMM."; ++i) {
    link.Frame();
    g.t.StepFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(service->BoardStatus(), "The board shows you as MMMMMMMMMMMMMMMM.");
  ASSERT_TRUE(g.ui().Click(GamesService::kCloseButton));
  g.t.StepFrames(2);
  ASSERT_TRUE(open(g, link, [&] {
    const std::vector<std::string> rows = service->GlobalRows();
    return rows.size() == 1 && rows[0].rfind("1 MMMMMMMMMMMMMMMM ", 0) == 0;
  })) << service->GlobalRows()[0];
  EXPECT_EQ(CardFaults(*g.Find(GamesService::kRoot)), std::vector<std::string>());
}

// A record lost before it reached the board: the next session the board is sent does not start from the
// store the board knows (a fresh one, for this new player), and is refused. The panel offers a new chain;
// two presses start it; the next start of the game plays from a fresh store, which the board verifies.
TEST_P(BoardGame, AChainTheBoardCannotContinueIsStartedAgainFromAFreshStore) {
  StartBoard({}, true);
  const std::string url = "http://127.0.0.1:" + std::to_string(this->board->Port());
  GameDataDir data("board_chain");
  const std::filesystem::path path = data.path();
  Play(path, "2020-06-01 10:00:00", 90);
  Play(path, "2020-06-01 11:00:00", 90);
  std::filesystem::remove(path / "records" / "session-000001.fsrec");

  std::string token;
  ExpectLogWarning(
      "Board: session-000002.fsrec refused by the board (store_mismatch: a new player's first session starts "
      "from a fresh store)");
  {
    LaunchedGame g(data);
    BoardLink link(url, RecordShelf(RecordShelf::FolderIn(data.path())).StartSession());
    GamesService* service = g.Find(GamesService::kRoot)->GetComponent<GamesService>();
    auto frames = [&](const std::function<bool()>& done) {
      for (int i = 0; i < 1500 && !done(); ++i) {
        link.Frame();
        g.t.StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      return done();
    };
    ASSERT_TRUE(g.ui().Click(MenuPanels::kLeaderboard));
    g.t.StepFrames(2);
    ASSERT_TRUE(g.ui().Click(MenuPanels::kLeaderboard));
    ASSERT_TRUE(frames([&] { return service->isNewChainOffered(); })) << service->BoardStatus();
    EXPECT_EQ(service->BoardStatus(),
              "your last session was refused: a new player's first session starts from a fresh store\n"
              "START A NEW CHAIN FROM A FRESH STORE");
    const GameObject& root = *g.Find(GamesService::kRoot);
    EXPECT_EQ(CardFaults(root), std::vector<std::string>());
    ASSERT_TRUE(g.ui().Click(GamesService::kStatusButton));
    g.t.StepFrames(1);
    EXPECT_EQ(service->BoardStatus(), "PRESS AGAIN: your progress here starts over; your rank stays");
    EXPECT_FALSE(link.newChainAsked()) << "one press alone changes nothing";
    EXPECT_EQ(CardFaults(root), std::vector<std::string>());
    ASSERT_TRUE(g.ui().Click(GamesService::kStatusButton));
    ASSERT_TRUE(frames([&] { return link.newChainAsked(); })) << service->BoardStatus();
    EXPECT_EQ(service->BoardStatus(),
              "New chain: your progress here starts over at the next start; your rank stays.");
    EXPECT_EQ(CardFaults(root), std::vector<std::string>());
    EXPECT_FALSE(service->isNewChainOffered());
    token = PlayerPrefs::GetString(BoardClient::kTokenKey);
  }
  const std::string index = Slurp(path / "records" / "index.tsv");
  EXPECT_NE(index.find("session-000002.fsrec\t"), std::string::npos) << index;
  EXPECT_NE(index.find("refused:store_mismatch"), std::string::npos) << index;

  const std::int64_t goldBefore = [&] {
    SqliteConnection prefs((path / "prefs.sqlite").string());
    auto rows = prefs.Query("SELECT value FROM prefs WHERE key = 'PREF_GOLD'");
    return rows.empty() ? 0 : std::stoll(rows[0][0].value_or("0"));
  }();
  Play(path, "2020-06-01 13:00:00", 90, "--board " + url);
  const std::string log = Slurp(dir / "game.log");
  EXPECT_NE(log.find("Board: a new chain starts from a fresh store"), std::string::npos) << log;
  EXPECT_EQ(log.find("Board: player registered"), std::string::npos) << "the same player";
  bool setAside = false;
  for (const auto& entry : std::filesystem::directory_iterator(path))
    setAside = setAside || entry.path().filename().string().rfind("prefs.sqlite.before-new-chain-", 0) == 0;
  EXPECT_TRUE(setAside) << "the old store is kept beside the new one";
  EXPECT_GT(goldBefore, 0) << "the old store had progress to leave";
  {
    SqliteConnection prefs((path / "prefs.sqlite").string());
    EXPECT_EQ(prefs.Query("SELECT value FROM prefs WHERE key = 'BOARD_TOKEN'")[0][0].value_or(""), token);
    EXPECT_TRUE(prefs.Query("SELECT value FROM prefs WHERE key = 'BOARD_NEW_CHAIN'").empty());
  }
  // The fresh session is verified: the new chain goes on from it.
  const std::string after = Slurp(path / "records" / "index.tsv");
  const size_t sent = after.rfind("session-");
  ASSERT_NE(sent, std::string::npos) << after;
  const size_t id = after.find("sent:", sent);
  ASSERT_NE(id, std::string::npos) << after;
  const Player me{0, token};
  EXPECT_EQ(AwaitVerdict(me, std::stoll(after.substr(id + 5)), 60)["status"], "verified") << board->Log();
}

// A run is ranked for the player who played it only: another player who posts a copy of its record (the
// bytes as the board serves them, or re-checksummed with another clock, or cut after its first second) is
// refused at once, the player's own edited copy is the submission it copies, the original keeps its rank,
// and the other player's own session still verifies. The board starts on a database from before the
// refusal (no column, no index) and upgrades it.
TEST_P(BoardGame, ACopyOfAnotherPlayersRunIsRefusedAndTheOriginalKeepsItsRank) {
  StartBoard();
  board.reset();
  Rows("DROP INDEX sessions_play");
  Rows("ALTER TABLE sessions DROP COLUMN play_key");
  StartBoard({}, true);
  const std::string original = Play(dir / "owner", "2020-06-01 10:00:00", 90);
  const std::string own = Play(dir / "other", "2020-06-01 10:00:00", 90);
  ASSERT_GT(NotedBest(dir / "owner"), 0) << "the bot finished no run";
  Player owner = Register(), other = Register(), third = Register();
  const std::int64_t first = Submit(owner, original);
  ASSERT_EQ(AwaitVerdict(owner, first, 60)["status"], "verified") << board->Log();
  Reply served = Send("GET", "/v1/players/" + std::to_string(owner.id) + "/best/record");
  ASSERT_EQ(served.status, 200);

  RecordContents contents = RecordReader::Read(served.raw);
  ASSERT_TRUE(contents.error.empty()) << contents.error;
  RecordContents later = contents, cut = contents;
  later.header.clock = "2020-06-01 10:30:00";
  cut.blocks.resize(1);
  cut.complete = false;
  const std::string laterCopy = RecordReader::Encode(later), cutCopy = RecordReader::Encode(cut);
  ASSERT_NE(laterCopy, served.raw);
  struct Copy {
    const char* what;
    const Player& by;
    const std::string& record;
    int status;
    const char* code;
  };
  const Copy copies[] = {{"the served bytes", other, served.raw, 403, "duplicate_record"},
                         {"another clock", other, laterCopy, 403, "duplicate_record"},
                         {"cut after a second", third, cutCopy, 403, "duplicate_record"},
                         {"the owner's own, another clock", owner, laterCopy, 409, "already_submitted"}};
  for (const Copy& c : copies) {
    SCOPED_TRACE(c.what);
    Reply r = Send("POST", "/v1/sessions", c.record, c.by.token);
    EXPECT_EQ(r.status, c.status) << r.raw;
    EXPECT_EQ(r.body["error"]["code"], c.code) << r.raw;
    if (c.status == 403)
      EXPECT_EQ(r.body["error"]["message"], "this run was already submitted by another player");
    else
      EXPECT_EQ(r.body["error"]["submission"], first);
  }
  EXPECT_EQ(Count("sessions"), 1);

  EXPECT_EQ(AwaitVerdict(other, Submit(other, own), 60)["status"], "verified") << board->Log();
  json entries = Send("GET", "/v1/leaderboard").body["entries"];
  const std::int64_t ownerBest = NotedBest(dir / "owner"), otherBest = NotedBest(dir / "other");
  ASSERT_EQ(entries.size(), otherBest > 0 ? 2u : 1u) << entries.dump();
  EXPECT_EQ(Send("GET", "/v1/players/" + std::to_string(owner.id) + "/rank").body["score"], ownerBest);
  EXPECT_EQ(Send("GET", "/v1/players/" + std::to_string(third.id) + "/rank").body["rank"], nullptr);
}

INSTANTIATE_TEST_SUITE_P(Db, BoardGame, ::testing::Values(BoardDb::SQLite, BoardDb::PostgreSQL), BoardDbName);
