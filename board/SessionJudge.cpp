/*
 * Turns a replay's result into the outcome to store: a refusal with its code, or a verified
 * session with its best run and its end state. The checks run from the replay's verdict through
 * the report's shape and the starting store to the clocks, and the first that fails decides the
 * code. Later steps rely on earlier ones, since the clock comparisons need text whose form was
 * already checked. Nothing is kept between calls; the chain comes in through the arguments.
 */
#include "SessionJudge.h"

#include <cctype>

namespace {

BoardStore::Outcome Refuse(std::string code, std::string reason) {
  BoardStore::Outcome o;
  o.code = std::move(code);
  o.reason = std::move(reason);
  return o;
}

}  // namespace

bool SessionJudge::IsClock(const std::string& text) {
  static const char* shape = "dddd-dd-dd dd:dd:dd";
  // The length goes first because the loop indexes shape by the text's position, and shape has
  // exactly 19 characters.
  if (text.size() != 19) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The cast matters: isdigit is undefined for negative values, which a plain char can hold for
    // non-ASCII bytes.
    const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
    if ((shape[i] == 'd') != digit || (shape[i] != 'd' && text[i] != shape[i])) return false;
  }
  return true;
}

BoardStore::Outcome SessionJudge::Judge(const SessionVerifier::Result& replay, const std::string& chainStore,
                                        const std::string& chainClock, const std::string& latestClock) {
  using Verdict = SessionVerifier::Verdict;
  const nlohmann::json& r = replay.report;
  if (replay.verdict == Verdict::Failed) return Refuse("verifier_failed", replay.failure);
  if (replay.verdict == Verdict::Mismatch) {
    // A mismatch may come with a report that has no usable reason, so the type is tested before
    // the text is taken.
    std::string reason = r.is_object() && r.value("reason", nlohmann::json()).is_string()
                             ? r["reason"].get<std::string>()
                             : "the record does not replay";
    // The report's own code wins; without one, a reason that mentions "version" gives
    // version_unsupported, and the rest, the default reason included, give replay_mismatch.
    std::string code = r.is_object() && r.value("code", nlohmann::json()).is_string()
                           ? r["code"].get<std::string>()
                       : reason.find("version") != std::string::npos ? "version_unsupported"
                                                                     : "replay_mismatch";
    return Refuse(code, reason);
  }
  // A missing field becomes null and then fails the type checks below; indexing a const object
  // with an absent key would be undefined.
  const auto field = [&](const char* name) { return r.contains(name) ? r[name] : nlohmann::json(); };
  const nlohmann::json startStore = field("start_store"), endStore = field("store"), runs = field("runs");
  const nlohmann::json clockStart = field("clock_start"), clockEnd = field("clock_end");
  if (!startStore.is_object() || !endStore.is_object() || !runs.is_array() || !clockStart.is_string() ||
      !clockEnd.is_string() || !IsClock(clockStart.get<std::string>()) ||
      !IsClock(clockEnd.get<std::string>())) {
    return Refuse("invalid_report",
                  "the replay's report lacks the start store, the end store, the runs or the clock");
  }
  const auto chain = nlohmann::json::parse(chainStore, nullptr, false);
  // Compared as parsed values, so key order and spacing in the stored text make no difference.
  if (startStore != chain) {
    return Refuse("store_mismatch",
                  chainClock.empty() ? "a new player's first session starts from a fresh store"
                                     : "the session does not start from the store the player's last verified "
                                       "session ended with");
  }
  const std::string start = clockStart.get<std::string>(), end = clockEnd.get<std::string>();
  // The clock reads whole seconds, so a session started within the second the last one ended (a quick
  // reload of the page, a restart) starts on that very second: only a start before it is refused.
  if (!chainClock.empty() && start < chainClock) {
    return Refuse("clock_not_after_previous", "the session's clock starts at " + start +
                                                  ", before the previous session's end " + chainClock);
  }
  // Equal clocks pass, so a session that lasts less than a second is accepted.
  if (end < start) return Refuse("clock_backwards", "the session's clock ends before it starts");
  if (end > latestClock)
    return Refuse("clock_in_future", "the session's clock reads " + end + ", in the future");

  BoardStore::Outcome o;
  o.verified = true;
  for (const auto& run : runs) {
    // Runs without an integer score do not compete for the best but stay in the stored result. If
    // none has a score, bestScore is left unset and the session still counts as verified.
    if (!run.is_object() || !run.value("score", nlohmann::json()).is_number_integer()) continue;
    const auto score = run["score"].get<std::int64_t>();
    // Strictly greater, so of two runs with the same score the earlier one supplies the level.
    if (!o.bestScore || score > *o.bestScore) {
      o.bestScore = score;
      o.bestLevel = run.value("level", nlohmann::json(0)).is_number_integer() ? run["level"].get<int>() : 0;
    }
  }
  nlohmann::json result = {{"runs", runs}, {"clock_start", start}, {"clock_end", end}};
  // Copied only when present, so the stored result does not gain null entries.
  if (r.contains("complete")) result["complete"] = r["complete"];
  if (r.contains("version")) result["version"] = r["version"];
  o.result = result.dump();
  // This store and the end clock are what the player's next session is judged against.
  o.endStore = endStore.dump();
  o.endClock = end;
  return o;
}
