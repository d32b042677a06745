/*
 * Turns the command line into checked settings and holds the help text. Parse walks the arguments
 * once: flags stand alone, text options are stored as given, and numeric ones go through a table
 * of ranges and targets. Rules that join several options, or that also apply to a default, are
 * tested after the walk, so the order of the arguments does not matter to them. Parse stops at the
 * first problem with a message in error.
 */
#include "BoardOptions.h"

#include <charconv>

namespace {

// Accepts text only if from_chars consumes all of it: "", "12x", " 5" and "+5" fail, and so does a
// number too large for 64 bits. out is written only on success.
bool ToInt(const std::string& text, std::int64_t min, std::int64_t max, std::int64_t& out) {
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return false;
  out = value;
  return true;
}

}  // namespace

// Options are stored as they are read, so after a false return the ones before the bad one have
// already changed. The caller should use the settings only when this returns true.
bool BoardOptions::Parse(const std::vector<std::string>& args, std::string& error) {
  // One row per numeric option, both bounds inclusive. A row sets exactly one of the two targets
  // and leaves the other null; a new option needs only a row here, a field and a line in Usage().
  struct IntOption {
    const char* name;
    std::int64_t min, max;
    int* target32;
    std::int64_t* target64;
  };
  const IntOption ints[] = {
      {"--port", 0, 65535, &port, nullptr},
      {"--verifiers", 0, 256, &verifiers, nullptr},
      {"--verifier-nice", 0, 19, &verifierNice, nullptr},
      {"--verify-timeout", 1, 3600, &verifyTimeoutS, nullptr},
      {"--lease", 1, 86400, &leaseS, nullptr},
      {"--max-attempts", 1, 100, &maxAttempts, nullptr},
      {"--max-body", 1024, std::int64_t{1} << 30, nullptr, &maxBody},
      {"--max-limit", 1, 10000, &maxLimit, nullptr},
      {"--name-min", 1, 64, &nameMin, nullptr},
      {"--name-max", 1, 64, &nameMax, nullptr},
      {"--rate-token", 0, 1000000000, &ratePerToken, nullptr},
      {"--rate-address", 0, 1000000000, &ratePerAddress, nullptr},
      {"--clock-slack", 0, 7 * 86400, &clockSlackS, nullptr},
      {"--threads", 1, 4096, &threads, nullptr},
      {"--keep-alive", 1, 300, &keepAliveS, nullptr},
      {"--connections", 1, 1024, &connections, nullptr},
      {"--cache-refresh", 0, 60000, &cacheRefreshMs, nullptr},
      {"--rank-mirror", 0, 1, &rankMirror, nullptr},
      {"--refuse-copies", 0, 1, &refuseCopies, nullptr},
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // The two flags take no value and must be handled before the test for a following argument, or
    // a flag at the end of the line would be refused. After --help the other arguments are still
    // checked.
    if (a == "--help" || a == "-h") {
      help = true;
      continue;
    }
    if (a == "--verifier-process") {
      verifierProcess = true;
      continue;
    }
    // An unknown word at the end of the line lands here too, because its name has not been looked
    // up yet; hence the two readings in the message.
    if (i + 1 >= args.size()) {
      error = "unknown option or missing value: " + a;
      return false;
    }
    const std::string& v = args[i + 1];
    bool known = true;
    if (a == "--host") {
      host = v;
    } else if (a == "--db") {
      db = v;
    } else if (a == "--verify-with") {
      verifyWith = v;
    } else if (a == "--cors-origin") {
      corsOrigin = v;
    } else if (a == "--tls-cert") {
      tlsCert = v;
    } else if (a == "--tls-key") {
      tlsKey = v;
    } else {
      known = false;
      for (const IntOption& o : ints) {
        if (a != o.name) continue;
        std::int64_t value = 0;
        if (!ToInt(v, o.min, o.max, value)) {
          error = a + " takes a whole number from " + std::to_string(o.min) + " to " + std::to_string(o.max) +
                  ", not '" + v + "'";
          return false;
        }
        // The cast loses nothing: the largest bound on a row with an int target is 1000000000,
        // below 2147483647. --max-body is the row that uses the 64-bit target.
        if (o.target32) *o.target32 = static_cast<int>(value);
        if (o.target64) *o.target64 = value;
        known = true;
      }
    }
    if (!known) {
      error = "unknown option: " + a;
      return false;
    }
    // Steps over the value just used; the loop's own ++i then moves to the next option.
    ++i;
  }
  // rfind with position 0 looks only at the start of the text, so this is a prefix test. The rest
  // of the address is not examined here.
  if (db.rfind("sqlite:", 0) != 0 && db.rfind("postgresql://", 0) != 0 && db.rfind("postgres://", 0) != 0) {
    error = "--db is sqlite:PATH or postgresql://..., not '" + db + "'";
    return false;
  }
  // Both empty means plain http, both set means https; one without the other is refused.
  if (tlsCert.empty() != tlsKey.empty()) {
    error = "--tls-cert and --tls-key go together (the certificate chain and its private key, PEM)";
    return false;
  }
  // Each bound passed its own range already, but a default can still clash with a given value:
  // --name-max 2 alone fails, as the default minimum is 3.
  if (nameMin > nameMax) {
    error = "--name-min is larger than --name-max";
    return false;
  }
  return true;
}

// The defaults in parentheses are written by hand: a changed initialiser in BoardOptions.h needs
// the same change here.
std::string BoardOptions::Usage() {
  return "usage: floorshot-board [options]\n"
         "  --host ADDR            address to listen on (127.0.0.1)\n"
         "  --port N               port, 0 for any free one (8870)\n"
         "  --db sqlite:PATH | postgresql://...   the database (sqlite:board.sqlite)\n"
         "  --verifiers N          verifying processes forked, 0 for none here (1)\n"
         "  --verify-with PROGRAM  verify by running PROGRAM --verify FILE (default: the game, in-process)\n"
         "  --verifier-nice N      niceness added to the verifying processes, 0 to 19 (10)\n"
         "  --verify-timeout S     seconds one PROGRAM replay may take (60)\n"
         "  --lease S              seconds a claim holds before the work returns to the queue (120)\n"
         "  --max-attempts N       interrupted replays before a session is refused (3)\n"
         "  --max-body BYTES       largest request body, a record (2097152)\n"
         "  --max-limit N          most entries in one read (100)\n"
         "  --name-min N, --name-max N   display name length (3, 16)\n"
         "  --rate-token N         requests per token per minute, 0 for no limit (120)\n"
         "  --rate-address N       requests per client address per minute, 0 for no limit (600)\n"
         "  --cors-origin ORIGIN   origin of the browser build allowed to call the board (*)\n"
         "  --tls-cert FILE, --tls-key FILE   serve https with this certificate chain and key (PEM)\n"
         "  --clock-slack S        seconds a session's local clock may run ahead of UTC (50400)\n"
         "  --threads N            HTTP worker threads, each serving one open connection at a time (256)\n"
         "  --keep-alive S         seconds an idle connection is kept open (5)\n"
         "  --connections N        database connections for HTTP requests (8)\n"
         "  --cache-refresh MS     how often the copies of the top N and ranks kept in memory check the\n"
         "                         database, 0: no copies, every read asks the database (100)\n"
         "  --rank-mirror 0|1      keep every ranked player in memory for rank reads (1)\n"
         "  --refuse-copies 0|1    refuse a session another player submitted first; 0 for load benches\n"
         "                         that submit one record as many players (1)\n";
}
