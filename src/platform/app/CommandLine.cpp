/*
 * Turns the program's command line into a LaunchOptions, or into one error text. A static table
 * holds an entry per long option, with its name, whether it takes a value, and a function that
 * checks the value and stores it. Parse walks the arguments from left to right, finds the matching
 * entry, works out where its value comes from and lets the entry's function write into the
 * options. When the walk is done it checks the combinations that exclude or need one another, so
 * the order of the options does not matter there. The first error ends the parse. The usage and
 * version texts are built here as well.
 */
#include "platform/app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <optional>

#include "platform/core/DecimalText.h"
#include "platform/services/BoardClient.h"
#include "platform/services/GamesService.h"
#include "platform/services/LocalClock.h"
#include "platform/services/RewardedAdService.h"

namespace {

// Accepts plain decimal digits and nothing else. from_chars takes no leading space, no '+' and,
// for an unsigned type, no '-', and it reports a number too large for 64 bits through ec. The ptr
// check refuses trailing text: "12x" stops at the 'x', short of the end, and gives nullopt.
std::optional<uint64_t> ParseUnsigned(std::string_view text) {
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Leaves the range to the callers, which differ: --seconds refuses 0, while a screenshot time or
// delay may be 0.
std::optional<double> ParseSeconds(std::string_view text) {
  return DecimalText::ToDouble(text);
}

// One row of the option table. Parse uses takesValue and valueOptional to find the value before it
// calls apply; an option without a value gets an empty text. A non-empty return from apply becomes
// the error of the whole parse.
struct Option {
  std::string_view name;
  bool takesValue;
  // Stores the value; returns an error text naming what is wrong, or empty.
  std::function<std::string(LaunchOptions&, const std::string&)> apply;
  // The value may be left out (the apply step then gets an empty text); given apart, it is the next
  // argument when that is not an option.
  bool valueOptional = false;
};

// The quotes keep an empty or blank value visible in the message, as in: --seed needs a whole
// number 0 or more, got ''.
std::string NeedsText(std::string_view option, std::string_view what, const std::string& value) {
  return std::string(option) + " needs " + std::string(what) + ", got '" + value + "'";
}

// "720x1560" (or with a capital X): a width and a height in pixels, 90 x 160 up to 4096 x 4096.
bool ParseSize(const std::string& text, int& w, int& h) {
  // Splits at the first x. A second one lands in the height, which ParseUnsigned then refuses, so
  // "720x1560x2" fails; a missing side fails as an empty number.
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  const auto a = ParseUnsigned(std::string_view(text).substr(0, x));
  const auto b = ParseUnsigned(std::string_view(text).substr(x + 1));
  // The limits are tested on the 64-bit values, so the casts to int below cannot lose anything. w
  // and h are written after the last check, which leaves the caller's values untouched on failure.
  if (!a || !b || *a < 90 || *b < 160 || *a > 4096 || *b > 4096) return false;
  w = static_cast<int>(*a);
  h = static_cast<int>(*b);
  return true;
}

// "T,R,B,L": four insets in canvas units, each 0 up to 400.
bool ParseInsets(const std::string& text, SafeArea& safe) {
  // For "10,0,20,0" the fields start at 0, 3, 5 and 8 and end at 2, 4, 7 and 9, giving 10, 0, 20
  // and 0. With fewer than three commas the search fails and the text is refused.
  float values[4];
  size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    // The fourth field runs to the end of the text instead of to a comma, so anything extra stays
    // in it and has to pass as part of that number.
    const size_t comma = i < 3 ? text.find(',', at) : text.size();
    if (comma == std::string::npos) return false;
    const auto v = DecimalText::ToDouble(std::string_view(text).substr(at, comma - at));
    // Written as a negated range so that a NaN, for which both comparisons are false, is refused
    // too.
    if (!v || !(*v >= 0 && *v <= 400)) return false;
    values[i] = static_cast<float>(*v);
    at = comma + 1;
  }
  safe = {values[0], values[1], values[2], values[3]};
  return true;
}

// Built once, on the first call, and kept for the life of the program. Parse relies on that when
// it holds a pointer to an entry.
const std::vector<Option>& Options() {
  static const std::vector<Option> options = {
      {"--headless", false,
       [](LaunchOptions& o, const std::string&) {
         o.headless = true;
         return std::string();
       }},
      {"--data-dir", true,
       [](LaunchOptions& o, const std::string& v) {
         if (v.empty()) return std::string("--data-dir needs a directory");
         o.dataDir = v;
         return std::string();
       }},
      {"--content", true,
       [](LaunchOptions& o, const std::string& v) {
         if (v.empty()) return std::string("--content needs a directory");
         o.contentDir = v;
         return std::string();
       }},
      {"--seed", true,
       [](LaunchOptions& o, const std::string& v) {
         auto n = ParseUnsigned(v);
         if (!n) return NeedsText("--seed", "a whole number 0 or more", v);
         o.seed = *n;
         return std::string();
       }},
      {"--frames", true,
       [](LaunchOptions& o, const std::string& v) {
         auto n = ParseUnsigned(v);
         // Zero is refused, and the upper bound keeps the cast to the signed int64_t below from
         // overflowing.
         if (!n || *n == 0 || *n > uint64_t(INT64_MAX))
           return NeedsText("--frames", "a whole number 1 or more", v);
         o.frames = int64_t(*n);
         return std::string();
       }},
      {"--seconds", true,
       [](LaunchOptions& o, const std::string& v) {
         auto s = ParseSeconds(v);
         if (!s || *s <= 0) return NeedsText("--seconds", "a number of seconds above 0", v);
         o.seconds = *s;
         return std::string();
       }},
      {"--input", true,
       [](LaunchOptions& o, const std::string& v) {
         if (v.empty()) return std::string("--input needs a file");
         o.inputFile = v;
         return std::string();
       }},
      {"--autoplay", false,
       [](LaunchOptions& o, const std::string& v) {
         // An empty text means the mode was left out and plays as "perfect": just "human" sets
         // autoplayHuman. Assigning the comparison, rather than only setting true, lets a later
         // --autoplay perfect undo an earlier --autoplay human.
         if (!v.empty() && v != "perfect" && v != "human")
           return NeedsText("--autoplay", "perfect or human", v);
         o.autoplay = true;
         o.autoplayHuman = v == "human";
         return std::string();
       },
       true},
      {"--ads", true,
       [](LaunchOptions& o, const std::string& v) {
         // Parsed here just to refuse a bad mode at start; the options keep the text, not the
         // parsed value.
         RewardedAdService::Behaviour behaviour;
         if (!RewardedAdService::ParseBehaviour(v, behaviour))
           return NeedsText("--ads", "normal, instant, fail-init, fail-load, skip or fail", v);
         o.ads = v;
         return std::string();
       }},
      {"--screenshot", true,
       [](LaunchOptions& o, const std::string& v) {
         // FILE@SECONDS: the last '@' separates the time, so a directory may hold an '@'.
         std::string file = v;
         std::optional<double> at;
         if (auto pos = v.rfind('@'); pos != std::string::npos && v.find('/', pos) == std::string::npos) {
           file = v.substr(0, pos);
           at = ParseSeconds(std::string_view(v).substr(pos + 1));
           if (!at || *at < 0)
             return "--screenshot needs FILE or FILE@SECONDS with SECONDS 0 or more, got '" + v + "'";
         }
         if (file.empty()) return "--screenshot needs a file name, got '" + v + "'";
         o.screenshotFile = file;
         // Assigned even when no time was given, so a repeated --screenshot replaces both the file
         // and the time of the earlier one.
         o.screenshotAt = at;
         return std::string();
       }},
      {"--screenshot-on", true,
       [](LaunchOptions& o, const std::string& v) {
         // log:TEXT or shown:NAME, then @SECONDS when the last '@' is followed by a number.
         std::string event = v;
         if (auto pos = v.rfind('@'); pos != std::string::npos)
           if (auto delay = ParseSeconds(std::string_view(v).substr(pos + 1)); delay && *delay >= 0) {
             event = v.substr(0, pos);
             o.screenshotOnDelay = *delay;
           }
         const std::string_view e(event);
         // The size checks refuse a bare "log:" or "shown:". This matters beyond the message,
         // because Parse takes an empty event text to mean that the option was not given.
         if (e.substr(0, 4) == "log:" && e.size() > 4)
           o.screenshotOnLog = event.substr(4);
         else if (e.substr(0, 6) == "shown:" && e.size() > 6)
           o.screenshotOnShown = event.substr(6);
         else
           return "--screenshot-on needs log:TEXT or shown:NAME, optionally @SECONDS, got '" + v + "'";
         return std::string();
       }},
      {"--log", true,
       [](LaunchOptions& o, const std::string& v) {
         if (v.empty()) return std::string("--log needs a file");
         o.logFile = v;
         return std::string();
       }},
      {"--games-service", true,
       [](LaunchOptions& o, const std::string& v) {
         // As with --ads, the parsed value only serves the check and the text is what is stored.
         GamesService::Behaviour behaviour;
         if (!GamesService::ParseBehaviour(v, behaviour))
           return NeedsText("--games-service", "normal or fail", v);
         o.gamesService = v;
         return std::string();
       }},
      {"--board", true,
       [](LaunchOptions& o, const std::string& v) {
         if (!BoardClient::ValidUrl(v))
           return "--board needs the board's address as https://HOST[:PORT] or http://HOST[:PORT], got '" +
                  v + "'";
         o.board = v;
         return std::string();
       }},
      {"--clock", true,
       [](LaunchOptions& o, const std::string& v) {
         auto at = LocalClock::Parse(v);
         if (!at) return NeedsText("--clock", "a date and time \"YYYY-MM-DD HH:MM:SS\"", v);
         o.clock = *at;
         return std::string();
       }},
      {"--frame-cpu", true,
       [](LaunchOptions& o, const std::string& v) {
         if (v.empty()) return std::string("--frame-cpu needs a file");
         o.frameCpuFile = v;
         return std::string();
       }},
      {"--record", true,
       [](LaunchOptions& o, const std::string& v) {
         if (v.empty()) return std::string("--record needs a file");
         o.recordFile = v;
         return std::string();
       }},
      {"--replay", true,
       [](LaunchOptions& o, const std::string& v) {
         if (v.empty()) return std::string("--replay needs a record file");
         o.replayFile = v;
         return std::string();
       }},
      {"--verify", true,
       [](LaunchOptions& o, const std::string& v) {
         if (v.empty()) return std::string("--verify needs a record file");
         o.verifyFile = v;
         return std::string();
       }},
      {"--size", true,
       [](LaunchOptions& o, const std::string& v) {
         if (!ParseSize(v, o.width, o.height))
           return NeedsText("--size", "WIDTHxHEIGHT in pixels (90x160 to 4096x4096)", v);
         return std::string();
       }},
      {"--safe-area", true,
       [](LaunchOptions& o, const std::string& v) {
         // Parsed into a local first, so o.safeArea is set only from four valid insets.
         SafeArea safe;
         if (!ParseInsets(v, safe))
           return NeedsText("--safe-area", "TOP,RIGHT,BOTTOM,LEFT in canvas units (each 0 to 400)", v);
         o.safeArea = safe;
         return std::string();
       }},
      {"--print-prefs", false,
       [](LaunchOptions& o, const std::string&) {
         o.printPrefs = true;
         return std::string();
       }},
      {"--help", false,
       [](LaunchOptions& o, const std::string&) {
         o.help = true;
         return std::string();
       }},
      {"--version", false,
       [](LaunchOptions& o, const std::string&) {
         o.version = true;
         return std::string();
       }},
  };
  return options;
}

}  // namespace

// Options given twice are applied twice, so for a plain value the last one wins. On an error the
// returned options hold whatever was applied up to then, so a caller has to look at error before
// using them.
CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args) {
  Result result;
  auto fail = [&](std::string text) {
    result.error = std::move(text);
    return result;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // The one short option. It has no table entry, so it must be caught before the lookup, which
    // would report it as unknown.
    if (arg == "-h") {
      result.options.help = true;
      continue;
    }
    std::string name = arg;
    std::optional<std::string> inlineValue;
    // Only arguments starting with "--" are split, and at the first '=', so the value may contain
    // more of them: "--log=a=b" gives the name --log and the value "a=b".
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    const Option* option = nullptr;
    for (const Option& o : Options())
      if (o.name == name) option = &o;
    if (!option) {
      if (arg.rfind("-", 0) == 0) return fail("unknown option '" + arg + "'");
      return fail("unexpected argument '" + arg + "'");
    }
    std::string value;
    // A value given apart may start with a single '-', so "--seed -5" reaches the option's own
    // check and its clearer message. One starting with "--" is taken for the next option, and such
    // a value has to be written as --name=value. The ++i keeps the value from being read again as
    // an argument.
    if (option->takesValue) {
      if (inlineValue) {
        value = *inlineValue;
      } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
        value = args[++i];
      } else {
        return fail(std::string(option->name) + " needs a value");
      }
    } else if (option->valueOptional) {
      // Stricter than for a required value: anything starting with '-' is left alone, so in
      // "--autoplay -h" the -h still counts as an option. Any other following argument is taken as
      // the value, and an unsuitable one is then refused by apply.
      if (inlineValue)
        value = *inlineValue;
      else if (i + 1 < args.size() && args[i + 1].rfind("-", 0) != 0)
        value = args[++i];
    } else if (inlineValue) {
      // inlineValue is set even when nothing follows the '=', so "--headless=" is refused as well.
      return fail(std::string(option->name) + " takes no value");
    }
    if (std::string error = option->apply(result.options, value); !error.empty()) return fail(error);
  }
  // The event decides the moment of the screenshot, so a fixed time beside it would contradict it,
  // and without a file there would be nothing to write.
  if ((!result.options.screenshotOnLog.empty() || !result.options.screenshotOnShown.empty()) &&
      (result.options.screenshotFile.empty() || result.options.screenshotAt))
    return fail("--screenshot-on needs --screenshot FILE without @SECONDS");
  if (result.options.frames && result.options.seconds)
    return fail("--frames and --seconds cannot be used together");
  if (!result.options.replayFile.empty() && !result.options.verifyFile.empty())
    return fail("--replay and --verify cannot be used together");
  // A replay plays the record's own start and input: nothing else may steer it.
  const LaunchOptions& o = result.options;
  // What stays allowed affects output and presentation or names the content directory, such as
  // --headless, --log, --screenshot, --size and --content. A new option that changes how a session
  // starts or plays belongs in this condition and in the message below, which lists the names by
  // hand.
  if (!o.replayFile.empty() || !o.verifyFile.empty()) {
    const char* which = o.verifyFile.empty() ? "--replay" : "--verify";
    if (!o.dataDir.empty() || o.seed || !o.inputFile.empty() || o.autoplay || !o.ads.empty() ||
        !o.gamesService.empty() || !o.board.empty() || o.clock || !o.recordFile.empty() || o.frames ||
        o.seconds)
      return fail(std::string(which) +
                  " plays the record's own start and input: it takes no --data-dir, --seed, --input, "
                  "--autoplay, --ads, --games-service, --board, --clock, --record, --frames or --seconds");
  }
  return result;
}

// Starts at 1 because argv[0] is the program's name; an argc of 0 or 1 gives an empty list, which
// parses to the default options.
CommandLine::Result CommandLine::Parse(int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return Parse(args);
}

// Fixed text, not derived from the option table: an option added, renamed or given new limits
// there has to be changed here too.
std::string CommandLine::Usage() {
  return "usage: floorshot [--headless] [--data-dir DIR] [--content DIR] [--seed N] [--frames N | --seconds "
         "S]\n"
         "                 [--input FILE] [--autoplay [MODE]] [--ads MODE] [--screenshot FILE[@SECONDS]]\n"
         "                 [--screenshot-on EVENT[@SECONDS]] [--log FILE] [--games-service normal|fail]\n"
         "                 [--board URL] [--clock \"YYYY-MM-DD HH:MM:SS\"] [--record FILE] [--size WxH]\n"
         "                 [--safe-area T,R,B,L] [--frame-cpu FILE] [--print-prefs] [--help] [--version]\n"
         "       floorshot --replay FILE [--headless] [--log FILE] [--screenshot FILE[@SECONDS]]\n"
         "       floorshot --verify FILE [--log FILE]\n"
         "\n"
         "  --headless             no window and no sound; fixed 1/60 s frames, as fast as possible\n"
         "  --data-dir DIR         keep the player's saved data in DIR\n"
         "  --content DIR          read the game's content files from DIR instead of the built-in ones\n"
         "  --seed N               seed the random source (same seed and input: same game)\n"
         "  --frames N             stop after N frames\n"
         "  --seconds S            stop after S seconds\n"
         "  --input FILE           replay input events from FILE ('<seconds> <verb> <args>' a line)\n"
         "  --autoplay [MODE]      let the game play by itself: perfect (frame-perfect, the default) or\n"
         "                         human (a person's reaction, aim and attention)\n"
         "  --ads MODE             how the stand-in video ad service answers: normal, instant, fail-init,\n"
         "                         fail-load, skip or fail\n"
         "  --screenshot FILE[@S]  save the frame at S game seconds (default: the last frame) as PNG\n"
         "  --screenshot-on E[@S]  take it S seconds after the event E: log:TEXT (a log line) or\n"
         "                         shown:NAME (an object shown)\n"
         "  --log FILE             also append the log lines to FILE\n"
         "  --games-service M      normal, or fail: sign-in, sign-out and the leaderboard fail\n"
         "  --board URL            play with the shared board at URL (https://HOST[:PORT], or\n"
         "                         http://HOST[:PORT] on a LAN): finished sessions are uploaded,\n"
         "                         the leaderboard shows everyone's best\n"
         "  --clock \"Y-M-D h:m:s\"  start the local clock at that moment (then it runs on)\n"
         "  --record FILE          also write this session's record to FILE (every session is\n"
         "                         recorded into the data directory's records/)\n"
         "  --replay FILE          show a session record as it was played (Tab: faster); with\n"
         "                         --headless as fast as it goes\n"
         "  --verify FILE          replay a record headless, print what it did as one JSON line;\n"
         "                         exit 0 when it replays, 3 when it does not (with the reason)\n"
         "  --size WxH             the window's (or headless frame's) size in pixels; taller than 9:16\n"
         "                         shows more of the world above and below (default headless: 720x1280)\n"
         "  --safe-area T,R,B,L    keep buttons and text this many canvas units from the top, right,\n"
         "                         bottom and left edges (a phone's notch and gesture bar)\n"
         "  --frame-cpu FILE       write each frame's run time and main-thread CPU milliseconds to FILE\n"
         "  --print-prefs          print the saved data as KEY<TAB>int|string<TAB>VALUE and exit\n"
         "  --help                 print this help and exit\n"
         "  --version              print the version and exit\n";
}

std::string CommandLine::VersionLine() {
  return std::string("floorshot ") + FLOORSHOT_VERSION;
}
