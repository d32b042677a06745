/*
 * Builds the leaderboard panel and answers sign-in, score and leaderboard requests from a local
 * score table, through callbacks queued until the next Update. Two sets of rows share one place:
 * FillView writes the local results, ShowStanding the shared board's, and ShowLocal switches
 * between them by colour and alpha. Update compares BoardLink's counters with the last ones seen
 * and redraws only on a difference. Names and addresses typed in BoardEntry are checked in its
 * callbacks before they are stored or sent. Scores and the view need a signed-in player.
 */
#include "platform/services/GamesService.h"

#include <utility>

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/record/SessionEvents.h"
#include "platform/services/BoardEntry.h"
#include "platform/services/BoardLink.h"
#include "platform/services/LocalClock.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/ScoreTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"

namespace {
constexpr Color kBackdrop{0.01f, 0.02f, 0.05f, 0.9f};
constexpr Color kCard{0.09f, 0.11f, 0.17f, 1};
constexpr Color kRow{0.14f, 0.17f, 0.25f, 1};
constexpr Color kNewRow{0.36f, 0.27f, 0.08f, 1};
constexpr Color kText{0.95f, 0.96f, 0.98f, 1};
constexpr Color kMuted{0.6f, 0.64f, 0.74f, 1};
constexpr Color kGold{1.0f, 0.81f, 0.29f, 1};
constexpr Color kHidden{0, 0, 0, 0};
constexpr Color kDark{0.07f, 0.09f, 0.14f, 1};
constexpr Color kButton{0.2f, 0.24f, 0.34f, 1};
constexpr float kRowStep = 72;
// Row i is centred at 330 - 72 * i, so the second is at 258; rows 66 high leave a gap of 6.
constexpr float kFirstRowY = 330;
constexpr float kStatusY = -400, kButtonsY = -496;  // the board's line and the buttons, under the rows

Text* AddText(GameObject& parent, const char* name, Vector2 at, Vector2 size, const std::string& text,
              float fontSize, Color color, bool bold, Text::Alignment alignment = Text::Alignment::Center) {
  Text* t =
      UIElement::CreateChild(parent, name, at, size)->AddComponent<Text>(text, fontSize, color, alignment);
  t->bold = bold;
  t->fit = true;  // names and the board's answers come from outside: they stay inside their rectangle
  return t;
}

// The text of a row's label `name`, "" when it has none.
std::string TextOf(const GameObject& line, const char* name) {
  const Transform* t = line.transform().Find(name);
  const Text* text = t ? t->gameObject().GetComponent<Text>() : nullptr;
  return text ? text->text : std::string();
}

// "2026-12-24 21:30:05" shown as "2026-12-24 21:30".
std::string ShortDate(const std::string& date) {
  // Sixteen characters end after the minutes, and a shorter text passes unchanged. FillView cuts
  // further, to ten, which leaves "2026-12-24".
  return date.size() >= 16 ? date.substr(0, 16) : date;
}
}  // namespace

// Empty text counts as normal. On an unknown word `out` keeps its value and the caller learns of
// it from the false result.
bool GamesService::ParseBehaviour(std::string_view text, Behaviour& out) {
  if (text.empty() || text == "normal") {
    out = Behaviour::Normal;
    return true;
  }
  if (text == "fail") {
    out = Behaviour::Fail;
    return true;
  }
  return false;
}

// Builds the whole object tree once and keeps references to the parts that change later. Opening
// the view only fills in texts, colours and active flags, so row counts and positions are settled
// here.
GamesService* GamesService::Create(Scene& scene, Behaviour behaviour) {
  GameObject* root = scene.CreateObject(kRoot);
  root->AddComponent<UIElement>(Vector2(Canvas::kWidth, Canvas::kHeight));
  root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  auto* service = root->AddComponent<GamesService>();
  service->behaviour_ = behaviour;

  GameObject* panel = UIElement::CreateChild(*root, kPanel, {0, 0}, {Canvas::kWidth, Canvas::kHeight});
  panel->AddComponent<Panel>(kBackdrop)->raycastTarget = true;
  GameObject* card = UIElement::CreateChild(*panel, "Card", {0, 0}, {660, 1120});
  card->AddComponent<Panel>(kCard, 34)->raycastTarget = true;
  AddText(*card, "Title", {0, 500}, {600, 64}, "LEADERBOARD", 48, kText, true);
  service->subtitle_ = AddText(*card, "Subtitle", {0, 452}, {600, 34}, kLocalSubtitle, 24, kMuted, false);
  AddText(*card, "HeadScore", {-40, 398}, {200, 30}, "SCORE", 22, kMuted, true);
  AddText(*card, "HeadLevel", {110, 398}, {140, 30}, "LEVEL", 22, kMuted, true);
  service->headDate_ = AddText(*card, "HeadDate", {222, 398}, {140, 30}, "DATE", 22, kMuted, true);
  GameObject* rows = UIElement::CreateChild(*card, "Rows", {0, 0}, {620, 800});
  service->rows_ = rows;
  for (int i = 0; i < kShown; ++i) {
    // FillView, ShowStanding and TextOf find the labels below by these names. After a rename the
    // setters would skip the label without a word and TextOf would return "".
    GameObject* line = UIElement::CreateChild(*rows, "Row" + std::to_string(i + 1),
                                              {0, kFirstRowY - kRowStep * float(i)}, {600, 66});
    line->AddComponent<Panel>(kRow, 18);
    AddText(*line, "Rank", {-262, 0}, {60, 50}, std::to_string(i + 1), 30, i < 3 ? kGold : kMuted, true);
    AddText(*line, "Name", {-180, 0}, {110, 50}, kPlayerName, 24, kText, true);
    AddText(*line, "Score", {-40, 0}, {180, 50}, "", 32, kText, true);
    AddText(*line, "Level", {110, 0}, {120, 50}, "", 28, kText, false);
    AddText(*line, "Date", {222, 0}, {140, 50}, "", 19, kMuted, false);
    // FillView activates as many rows as there are results.
    line->SetActive(false);
  }
  // Everyone's best from the shared board: always active (the rows above say what the local board holds,
  // and a record's replay never reaches a board), shown by their texts and colours alone.
  GameObject* global = UIElement::CreateChild(*card, "GlobalRows", {0, 0}, {620, 800});
  service->globalRows_ = global;
  for (int i = 0; i < kShown; ++i) {
    GameObject* line = UIElement::CreateChild(*global, "Global" + std::to_string(i + 1),
                                              {0, kFirstRowY - kRowStep * float(i)}, {600, 66});
    line->AddComponent<Panel>(kHidden, 18);
    AddText(*line, "Rank", {-262, 0}, {60, 50}, "", 30, kHidden, true);
    // Columns side by side without overlap: rank to x -232, name -233..-83, score -79..71, level 80..200.
    AddText(*line, "Name", {-158, 0}, {150, 50}, "", 24, kHidden, true);
    AddText(*line, "Score", {-4, 0}, {150, 50}, "", 32, kHidden, true);
    AddText(*line, "Level", {140, 0}, {120, 50}, "", 28, kHidden, false);
  }
  service->empty_ =
      AddText(*card, "txtEmpty", {0, 100}, {560, 120}, "No results yet.\nPlay a run!", 32, kMuted, true);
  service->boardEmpty_ =
      AddText(*card, "txtBoardEmpty", {0, kFirstRowY}, {600, 66}, kBoardEmpty, 28, kHidden, true);
  Ref<GamesService> self(service);
  auto button = [&](const char* name, Vector2 at, Vector2 size, Color color, const char* caption,
                    float fontSize, void (GamesService::*handler)()) {
    GameObject* b = UIElement::CreateChild(*card, name, at, size);
    b->AddComponent<Panel>(color, 42);
    // The caption's colour follows the background's red: kGold has 1.0 and gets dark text, kButton
    // has 0.2 and gets light text.
    AddText(*b, "Caption", {0, 0}, size, caption, fontSize, color.r > 0.5f ? kDark : kText, true);
    Button* pressed = b->AddComponent<Button>();
    // The listener holds a Ref instead of a bare pointer, so a press after the service is gone
    // does nothing.
    pressed->onClick.AddListener([self, handler] {
      if (GamesService* s = self.get()) (s->*handler)();
    });
    return pressed;
  };
  button(kNameButton, {-225, kButtonsY}, {180, 88}, kButton, "NAME", 30, &GamesService::OnClick_BoardName);
  button(kCloseButton, {0, kButtonsY}, {240, 88}, kGold, "CLOSE", 36, &GamesService::OnClick_Close);
  button(kAddressButton, {225, kButtonsY}, {180, 88}, kButton, "BOARD", 30,
         &GamesService::OnClick_BoardAddress);
  // The board's news: a line, and a button only while a new chain is offered. Always active and never a
  // pad's focus: what the board answers shows in texts and colours alone (a replay never reaches a board).
  Button* status =
      button(kStatusButton, {0, kStatusY}, {620, 88}, kHidden, "", 21, &GamesService::OnClick_NewChain);
  // ShowBoardStatus switches this on while a new chain is offered and off again afterwards.
  status->interactable = false;
  status->focusable = false;
  if (Transform* caption = status->gameObject()->transform().Find("Caption"))
    if (Text* t = caption->gameObject().GetComponent<Text>()) t->wrap = true;  // up to three lines of 21
  service->statusButton_ = status;
  service->entry_ = BoardEntry::Create(*root);
  service->panel_ = panel;
  // isViewShown() reads this flag, so the view counts as closed until ShowLeaderboard sets it.
  panel->SetActive(false);
  return service;
}

GamesService::Error GamesService::Failure(const std::string& what) const {
  return Error{what + " failed: the local games service is switched to fail (--games-service fail)"};
}

// Answers run in the order they were asked for and not inside the asking call, so a caller can
// finish its own work before `done` arrives.
void GamesService::Later(std::function<void()> answer) {
  pending_.push_back(std::move(answer));
}

void GamesService::Update() {
  // While the view is closed the counters are not marked as seen; ShowLeaderboard brings them up
  // to date when it opens.
  if (const BoardLink* link = BoardLink::Current();
      link && isViewShown() && link->standingAnswers() != boardAnswersSeen_) {
    boardAnswersSeen_ = link->standingAnswers();
    ShowStanding(link->standing());
  }
  if (const BoardLink* link = BoardLink::Current();
      link && isViewShown() && link->changes() != boardChangesSeen_)
    ShowBoardStatus();
  // Answers asked for while answering wait for the next frame.
  std::vector<std::function<void()>> due;
  // The swap also keeps the loop valid: an answer that calls Later() appends to `pending_`, not to
  // the vector being walked.
  due.swap(pending_);
  for (auto& answer : due) answer();
}

void GamesService::SignIn(Done done) {
  // The behaviour is read when the answer runs, not when it is asked for. Capturing `this` works
  // because the queue is a member and goes with the service.
  Later([this, done = std::move(done)] {
    if (behaviour_ == Behaviour::Fail) {
      const Error error = Failure("Sign-in");
      SessionEvents::ServiceAnswer("games-service", "sign-in failed");
      // The error lives on this stack frame, so a callback that wants it later must copy it.
      if (done) done(&error);
      return;
    }
    signedIn_ = true;
    // The shared board registers the player once (the token stays in the store).
    if (BoardLink* link = BoardLink::Current()) link->client().SignIn();
    SessionEvents::ServiceAnswer("games-service", "sign-in ok");
    if (done) done(nullptr);
  });
}

void GamesService::SignOut(Done done) {
  Later([this, done = std::move(done)] {
    if (behaviour_ == Behaviour::Fail) {
      const Error error = Failure("Sign-out");
      SessionEvents::ServiceAnswer("games-service", "sign-out failed");
      if (done) done(&error);
      return;
    }
    signedIn_ = false;
    SessionEvents::ServiceAnswer("games-service", "sign-out ok");
    if (done) done(nullptr);
  });
}

void GamesService::SubmitScore(const std::string& leaderboardId, std::int64_t score, int, int level,
                               Done done) {
  // Taken at submission, so the row carries the time of the call and not that of the frame that
  // answers it.
  const std::string date = LocalClock::ToText(LocalClock::Now());
  // The id and the date are captured by value, since the caller's strings may be gone by the time
  // this runs.
  Later([this, leaderboardId, score, level, date, done = std::move(done)] {
    Error error;
    if (behaviour_ == Behaviour::Fail)
      error = Failure("Score submission");
    else if (!signedIn_)
      error.fullDescription = "Score submission failed: the player is not signed in";
    else if (!ScoreTable(PlayerPrefs::Store()).Add(leaderboardId, score, level, date, kShown))
      error.fullDescription = "Score submission failed: the score could not be saved";
    // An empty description stands for success. The chain above stops at its first failure, so the
    // table is written only for a signed-in player with normal behaviour.
    const bool ok = error.fullDescription.empty();
    SessionEvents::ServiceAnswer("games-service", ok ? "submit ok" : "submit failed");
    if (done) done(ok ? nullptr : &error);
    // An open view is refilled at once so that it includes the new score.
    if (ok && isViewShown()) FillView(leaderboardId);
  });
}

void GamesService::ShowLeaderboard(const std::string& leaderboardId, Done closed) {
  // Refusals go through the queue like other answers: `closed` receives the error in a later
  // Update and the panel is left as it was.
  if (behaviour_ == Behaviour::Fail || !signedIn_) {
    const Error error = behaviour_ == Behaviour::Fail ? Failure("Opening the leaderboard")
                                                      : Error{"The leaderboard needs a signed-in player"};
    Later([closed = std::move(closed), error] {
      SessionEvents::ServiceAnswer("games-service", "leaderboard failed");
      if (closed) closed(&error);
    });
    return;
  }
  // Kept until OnClick_Close, which reports the closing through it.
  viewClosed_ = std::move(closed);
  FillView(leaderboardId);
  if (BoardLink* link = BoardLink::Current()) {
    // Marking the present count as seen keeps an earlier standing from passing for the reply: with
    // 3 answers so far, the view redraws when the count differs from 3. Until then the local rows
    // show.
    boardAnswersSeen_ = link->standingAnswers();
    ShowLocal(true, kAskingSubtitle);
    link->client().RequestStanding();
  }
  // A new chain pressed once but not confirmed is forgotten when the view is opened again.
  confirmNewChain_ = false;
  nameNews_ = false;
  if (const BoardLink* link = BoardLink::Current()) {
    // The note and verdict already known at opening count as old news, so with `nameNews_` false
    // the line starts with the session's outcome.
    nameNoteSeen_ = link->nameNote();
    const auto& v = link->verdict();
    // File and status together form the key, so the same session going from waiting to verified
    // counts as news.
    verdictSeen_ = v ? v->file + " " + v->status : std::string();
  }
  ShowBoardStatus();
  if (GameObject* p = panel_.get()) p->SetActive(true);
}

void GamesService::OnClick_Close() {
  // A second press finds the view closed and stops here, so `closed` is not called twice for one
  // opening.
  if (!isViewShown()) return;
  if (GameObject* p = panel_.get()) p->SetActive(false);
  Done closed = std::move(viewClosed_);
  // A moved-from std::function may still hold something, so it is emptied explicitly.
  viewClosed_ = nullptr;
  if (closed)
    Later([closed] {
      SessionEvents::ServiceAnswer("games-service", "leaderboard closed");
      closed(nullptr);
    });
}

// A panel that no longer exists counts as closed.
bool GamesService::isViewShown() const {
  const GameObject* p = panel_.get();
  return p && p->activeSelf();
}

void GamesService::FillView(const std::string& leaderboardId) {
  GameObject* rows = rows_.get();
  if (!rows) return;
  const ScoreTable table(PlayerPrefs::Store());
  const std::vector<ScoreTable::Row> best = table.Best(leaderboardId, kShown);
  // Only the row with this id is marked as new; when it is not among the best rows, none is
  // marked.
  const std::int64_t newest = table.NewestId(leaderboardId);
  if (Text* t = empty_.get()) t->gameObject()->SetActive(best.empty());
  auto set = [](GameObject& line, const char* name, const std::string& text, Color color) {
    Transform* t = line.transform().Find(name);
    if (Text* label = t ? t->gameObject().GetComponent<Text>() : nullptr) {
      label->text = text;
      label->color = color;
    }
  };
  for (size_t i = 0; i < rows->children().size(); ++i) {
    GameObject& line = *rows->children()[i];
    // Rows past the last result are hidden but keep their old texts, which is why ShownRows skips
    // inactive rows.
    line.SetActive(i < best.size());
    if (i >= best.size()) continue;
    const ScoreTable::Row& row = best[i];
    const bool isNew = row.id == newest;
    if (Panel* back = line.GetComponent<Panel>()) back->color = isNew ? kNewRow : kRow;
    set(line, "Name", isNew ? "NEW" : kPlayerName, isNew ? kGold : kText);
    set(line, "Score", std::to_string(row.score), kText);
    set(line, "Level", levelText_ ? levelText_(row.level) : std::to_string(row.level), kText);
    set(line, "Date", ShortDate(row.date).substr(0, 10),
        isNew ? kText : kMuted);  // muted is too dim on the new row's amber
  }
}

// Reads the labels and not the table, so it reports what the view holds, for example "1 1200 LEVEL
// 3 2026-12-24 NEW". Rows that ShowLocal has made transparent are still active and still listed.
std::vector<std::string> GamesService::ShownRows() const {
  std::vector<std::string> texts;
  const GameObject* rows = rows_.get();
  if (!rows) return texts;
  for (const auto& line : rows->children()) {
    auto textOf = [&](const char* name) { return TextOf(*line, name); };
    if (!line->activeSelf()) continue;
    texts.push_back(textOf("Rank") + " " + textOf("Score") + " LEVEL " + textOf("Level") + " " +
                    textOf("Date") + (textOf("Name") == "NEW" ? " NEW" : ""));
  }
  return texts;
}

// Shows or fades the local rows and, in both cases, blanks the shared board's. ShowStanding relies
// on that: it calls this first and then fills only the rows it has entries for.
void GamesService::ShowLocal(bool shown, const std::string& subtitle) {
  if (Text* t = subtitle_.get()) t->text = subtitle;
  // Alpha only: which rows are active stays the local board's business.
  auto fade = [shown](GameObject& o, auto& self) -> void {
    if (Panel* p = o.GetComponent<Panel>()) p->color.a = shown ? 1.0f : 0.0f;
    if (Text* t = o.GetComponent<Text>()) t->color.a = shown ? 1.0f : 0.0f;
    for (const auto& child : o.children()) self(*child, self);
  };
  if (GameObject* rows = rows_.get()) fade(*rows, fade);
  // This text and the date heading are children of the card, not of the rows, so the walk above
  // does not reach them.
  if (Text* t = empty_.get()) t->color.a = shown ? 1.0f : 0.0f;
  if (Text* t = headDate_.get()) t->color.a = shown ? 1.0f : 0.0f;  // the board's rows have no date
  if (Text* t = boardEmpty_.get()) t->color = kHidden;
  if (GameObject* global = globalRows_.get())
    for (const auto& line : global->children()) {
      if (Panel* p = line->GetComponent<Panel>()) p->color = kHidden;
      // The texts are emptied as well as hidden, because GlobalRows takes an empty "Rank" to mean
      // an unused row.
      for (const auto& child : line->children())
        if (Text* t = child->GetComponent<Text>()) t->text.clear();
    }
}

void GamesService::ShowStanding(const BoardClient::Standing& standing) {
  // Without a connection the local rows come back, under a subtitle that says so.
  if (!standing.online) {
    ShowLocal(true, kOfflineSubtitle);
    return;
  }
  const std::string rank = standing.myRank ? "your rank: " + std::to_string(*standing.myRank)
                                           : std::string("no verified run of yours yet");
  ShowLocal(false, "everyone's best  -  " + rank);
  if (Text* t = boardEmpty_.get()) t->color = standing.top.empty() ? kMuted : kHidden;
  GameObject* global = globalRows_.get();
  if (!global) return;
  // Stops at the shorter of the two lists: surplus entries are not shown, and surplus rows stay
  // blank from ShowLocal.
  for (size_t i = 0; i < global->children().size() && i < standing.top.size(); ++i) {
    GameObject& line = *global->children()[i];
    // The rank comes from the entry, not from the row's index, so gold goes to ranks up to 3
    // whichever row they are in.
    const BoardClient::Entry& e = standing.top[i];
    if (Panel* p = line.GetComponent<Panel>()) p->color = kRow;
    auto set = [&line](const char* name, const std::string& text, Color color) {
      Transform* t = line.transform().Find(name);
      if (Text* label = t ? t->gameObject().GetComponent<Text>() : nullptr) {
        label->text = text;
        label->color = color;
      }
    };
    set("Rank", std::to_string(e.rank), e.rank <= 3 ? kGold : kMuted);
    set("Name", e.name, kText);
    set("Score", std::to_string(e.score), kText);
    set("Level", levelText_ ? levelText_(e.level) : std::to_string(e.level), kText);
  }
}

std::string GamesService::Subtitle() const {
  const Text* t = subtitle_.get();
  return t ? t->text : std::string();
}

// These rows are always active, so a filled one is recognised by its "Rank" text. A line reads
// like "4 Ann 900 LEVEL 2".
std::vector<std::string> GamesService::GlobalRows() const {
  std::vector<std::string> texts;
  const GameObject* global = globalRows_.get();
  if (!global) return texts;
  for (const auto& line : global->children()) {
    auto textOf = [&](const char* name) { return TextOf(*line, name); };
    if (textOf("Rank").empty()) continue;
    texts.push_back(textOf("Rank") + " " + textOf("Name") + " " + textOf("Score") + " LEVEL " +
                    textOf("Level"));
  }
  return texts;
}

void GamesService::OnClick_BoardName() {
  BoardEntry* entry = entry_.get();
  if (!entry) return;
  entry->Open(BoardEntry::Mode::Name, PlayerPrefs::GetString(BoardLink::kNameKey),
              [this](const std::string& name) {
                // Returning a text keeps the entry panel open with that reason in it; the empty
                // string at the end closes it.
                if (const std::string problem = BoardLink::NameProblem(name); !problem.empty())
                  return "The name is refused: " + problem + ".";
                // SetName stores the name and sends it. Without a link it is only stored, and the
                // constructor of the next BoardLink sends it if the board has not taken it yet.
                if (BoardLink* link = BoardLink::Current()) {
                  link->SetName(name);
                } else {
                  PlayerPrefs::SetString(BoardLink::kNameKey, name);
                }
                ShowBoardStatus();
                return std::string();
              });
}

void GamesService::OnClick_BoardAddress() {
  BoardEntry* entry = entry_.get();
  if (!entry) return;
  const BoardLink* current = BoardLink::Current();
  // The address in use comes before the stored one, since the command line can override what is
  // stored.
  const std::string now = current ? current->url() : PlayerPrefs::GetString(BoardLink::kUrlKey);
  entry->Open(BoardEntry::Mode::Address, now, [this](const std::string& url) {
    // A scheme with nothing after it means the player wants no board, so it is handled before
    // ValidUrl could refuse it.
    if (url == BoardEntry::kAddressStart ||
        url == "https://") {  // nothing after http:// or https://: no board any more
      if (App* a = App::instance()) a->SetBoardAddress("");
      ShowBoardStatus();
      return std::string();
    }
    if (!BoardClient::ValidUrl(url))
      return std::string(
          "The address is refused: it is https:// (or http:// on this computer or network) and the "
          "board's host name or address, with its port after a ':' when it is not 443 (80 for http).");
    if (App* a = App::instance()) a->SetBoardAddress(url);
    // The link is looked up again because the new address may have brought a new one, so `current`
    // is not reused. The open view then starts over as in ShowLeaderboard: count marked, local
    // rows shown, standing requested.
    if (BoardLink* link = BoardLink::Current(); link && isViewShown()) {
      boardAnswersSeen_ = link->standingAnswers();
      ShowLocal(true, kAskingSubtitle);
      link->client().RequestStanding();
    }
    ShowBoardStatus();
    return std::string();
  });
}

// Takes two presses: the first only changes the line to ask for confirmation, the second sends the
// request.
void GamesService::OnClick_NewChain() {
  BoardLink* link = BoardLink::Current();
  // The offer is tested again at the press, since the verdict or the link may have changed since
  // the button was drawn.
  if (!isNewChainOffered() || !link) return;
  if (!confirmNewChain_) {
    confirmNewChain_ = true;
  } else {
    confirmNewChain_ = false;
    link->StartNewChain();
    // Withdraws the offer at once, before the link's stored flag is set by the board's answer, so
    // a further press cannot ask twice.
    newChainSent_ = true;
  }
  ShowBoardStatus();
}

// Offered only when the latest verdict is a refusal with the code "store_mismatch", and no longer
// once a new chain has been asked for. Other refusals show their reason without a button.
bool GamesService::isNewChainOffered() const {
  const BoardLink* link = BoardLink::Current();
  if (!link || link->newChainAsked() || newChainSent_) return false;
  const auto& verdict = link->verdict();
  return verdict && verdict->status == "refused" && verdict->code == "store_mismatch";
}

std::string GamesService::BoardStatus() const {
  const Button* b = statusButton_.get();
  const Transform* caption = b ? b->gameObject()->transform().Find("Caption") : nullptr;
  const Text* t = caption ? caption->gameObject().GetComponent<Text>() : nullptr;
  return t ? t->text : std::string();
}

// Redraws the line and its button from the link's present state, so it can be called after
// anything that might have changed them. News is detected first, because the choice of text
// depends on `nameNews_`.
void GamesService::ShowBoardStatus() {
  Button* b = statusButton_.get();
  if (!b) return;
  Transform* captionAt = b->gameObject()->transform().Find("Caption");
  Text* caption = captionAt ? captionAt->gameObject().GetComponent<Text>() : nullptr;
  Panel* back = b->gameObject()->GetComponent<Panel>();
  if (!caption || !back) return;
  const BoardLink* link = BoardLink::Current();
  // Recorded before drawing, so Update does not call this again until the link reports another
  // change.
  if (link) boardChangesSeen_ = link->changes();
  // One flag drives both the colours and `interactable`, so the line looks like a button exactly
  // when it can be pressed.
  const bool offered = isNewChainOffered();
  b->interactable = offered;
  back->color = offered ? kGold : kHidden;
  caption->color = offered ? kDark : kMuted;
  caption->bold = offered;
  // The newest news shows: the board's answer to the name, or the latest session's outcome.
  if (link && link->nameNote() != nameNoteSeen_) {
    nameNoteSeen_ = link->nameNote();
    nameNews_ = true;
  }
  // Tested after the name's note, so when both have changed since the last call the session's
  // outcome is shown.
  if (const auto& v = link ? link->verdict() : std::nullopt; v && v->file + " " + v->status != verdictSeen_) {
    verdictSeen_ = v->file + " " + v->status;
    nameNews_ = false;
  }
  // The first case that fits wins: no link, then fresh news about the name, then a new chain under
  // way, then the latest verdict.
  std::string line;
  if (!link) {
    const std::string name = PlayerPrefs::GetString(BoardLink::kNameKey);
    line = "no shared board: BOARD sets its address" +
           (name.empty() ? std::string() : "  -  your name: " + name);
  } else if (nameNews_ && !link->nameNote().empty()) {
    line = link->nameNote();
  } else if (link->newChainAsked() || newChainSent_) {
    line = link->newChainAsked()
               ? "New chain: your progress here starts over at the next start; your rank stays."
               : "Asking the board for a new chain...";
  } else if (const auto& v = link->verdict(); !v) {
    // Nothing is known of a session yet, so the line stays blank.
    line = "";
  } else if (v->status == "verified") {
    line = "your last session is verified by the board";
  } else if (v->status == "refused") {
    // The reason can be missing, for instance before the board has given it in this run; the code
    // then takes its place.
    line = "your last session was refused: " + (v->reason.empty() ? v->code : v->reason);
    // Before the first press the offer is added under the reason; after it, the request to press
    // again replaces both.
    if (offered)
      line = confirmNewChain_ ? "PRESS AGAIN: your progress here starts over; your rank stays"
                              : line + "\nSTART A NEW CHAIN FROM A FRESH STORE";
  } else {
    // Any status other than "verified" or "refused" is shown as still waiting.
    line = "your last session waits for the board's replay";
  }
  caption->text = line;
}
