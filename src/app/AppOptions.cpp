/*
 * Turns the command line into options or an error message, and holds the help text.
 * ParseAppOptions looks each argument up in a table of setters; a setter checks its value, writes
 * its field and returns an empty string, or returns the reason for refusing. The first bad
 * argument ends the reading. Rules that involve several options are checked afterwards, once every
 * field is filled, and there a later failure replaces the message of an earlier one. A caller has
 * to look at the error first, because the options may be half filled when it is set.
 */
#include "app/AppOptions.h"

#include "core/CohortNames.h"
#include "core/Progression.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <map>
#include <set>

namespace bc {

namespace {

// Accepts a whole number only if it fills the entire string and lies within lo and hi, both
// included. An empty string, "12x", " 12" and "+12" all fail, and so does a number too large for
// the type. The output may already hold the number when the range test fails, so callers copy it
// only after success.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out)
{
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && out >= lo && out <= hi;
}

// Plain decimals ("2", "0.25", ".5"): strtod alone would also take hex, exponents and "inf".
bool ParseDecimal(const std::string& s, double& out)
{
    // A sign counts as a wrong character, so a parsed value is never negative. Callers rely on
    // this and test only the upper bound.
    size_t digits = 0, dots = 0;
    for (const char c : s) {
        if (c == '.')
            ++dots;
        else if (std::isdigit(static_cast<unsigned char>(c)))
            ++digits;
        else
            return false;
    }
    // Refuses the empty string, a lone "." and numbers with two dots such as "1.2.3".
    if (digits == 0 || dots > 1) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The text is all digits and at most one dot by now. strtod follows the C locale's decimal
    // sign, so it could still stop at the dot; this test makes that a refusal instead of a value
    // cut short.
    return *end == '\0';
}

// Splits at the first small "x": "540x960" gives 540 and 960. In "540x" the second part is empty
// and in "540x960x2" it is "960x2", and ParseInt refuses both. The outputs are written only when
// both halves are valid, so a refused size leaves the defaults alone.
bool ParseSize(const std::string& s, int& w, int& h)
{
    const auto x = s.find('x');
    if (x == std::string::npos) return false;
    long long a = 0, b = 0;
    if (!ParseInt(s.substr(0, x), 64, 16384, a) || !ParseInt(s.substr(x + 1), 64, 16384, b)) return false;
    w = int(a);
    h = int(b);
    return true;
}

} // namespace

// The raw string is shown exactly as typed here, line breaks and spacing included. Nothing links
// it to the option table, so a new option, range or default has to be changed in both places.
std::string AppUsage()
{
    return R"(Usage: ballcascade [options]

Drag the bucket, tip it, and pour as many balls as you can through the gates into the final bucket.

General:
  --help                 show this help and exit
  --version              print the version and exit
  --headless             no window and no sound; fixed frames of 1/60 s, as fast as possible
  --frames N             run N frames, then exit (headless default: 600, or until the
                         --levels asked for are played)
  --data-dir DIR         where settings.db and analytics.jsonl live
                         (default: $XDG_DATA_HOME/ballcascade, else ~/.local/share/ballcascade)
  --seed N               seed of the game's random generator (default: from the clock)
  --assets DIR           play on the content in DIR instead of the game's own
                         (default: assets/ beside the binary, else the source tree's)

Display:
  --screenshot FILE      save the picture as PNG after the last frame (with --frames N)
  --window WxH           window or picture size in pixels (default 540x960)
  --fullscreen           full-screen window
  --language CODE        interface language, whatever the system says: EN FR DE ES IT PT
                         RU JA KO ZH-CN ZH-TW AR HE ID TH (default: the system's, else EN)

Publishing SDK stand-in:
  --remote-config FILE|none
                         the remote configuration the SDK answers with, a JSON object keyed
                         by record name (default: the live answer the game ships,
                         remote/live.json in the assets folder; none: no answer, every
                         record keeps its defaults in code)
  --sdk-init SECONDS|never
                         delay before the SDK reports it has started (default 0.2)
  --cohort NAME          the player's A/B cohort
  --ads grant|decline|none
                         how adverts end (default: grant)
  --no-ads               same as --ads none
  --consent-applies      the consent rules apply to this player
  --offline              behave as if the device had no network

Quality and level tools:
  --quality low|mid|high override the device's quality tier (headless default: mid)
  --render-level N       draw level N, every step, to the PNG given by --out, then exit
  --out FILE             output of --render-level

Autoplay:
  --autoplay             a built-in player plays the levels
  --levels N             play N levels in a row, one line per level, then exit
  --report FILE          write one JSON object per played level to FILE

Replays:
  --record FILE          record the session: seed, flags, the store it started from, every
                         frame's length and every pointer action by frame
  --replay FILE          play a recorded session back, headless (--headless) or in a window,
                         from a fresh data folder (or an empty --data-dir); --report, --frames
                         and --screenshot may be added; every other flag comes from the file.
                         A replay plays only on the game version that recorded it

Balancing report:
  --balance DIR          autoplay every level of --levels A-B (or 1-N) once per seed of
                         --seeds N, several runs at a time, then write DIR/levels.csv (with
                         each play's layout hash), DIR/summary.csv, DIR/bands.csv (per ten
                         levels: win rate, wins on 1/2/3 stars, plays over 90 s, median
                         seconds, plays stopped at the 600 s fault stop; also printed) and PNG
                         plots (win rate and stars, score against the goals, duration), and
                         print the levels of one seed that share a layout (shared_layouts);
                         --cohort may be given several times (one set of runs per cohort;
                         --cohort default is the player in no cohort),
                         --remote-config and --assets apply to every run (so the runs play
                         the shipped live answer unless told otherwise)
  --seeds N              seeds 1..N for --balance
  --jobs N               runs at a time for --balance (default: one per processor)
  --perfect K            also measure the layouts no pour can win: a layout the player loses
                         is played again from the same seed with aim plans 1, 2, ... K-1
                         until one reaches the one-star goal. Plan 0 is the player's own aim.
                         Plan P holds the bucket, in step S (from 0), at the player's chosen
                         target moved by ((P x (S+1)) mod K) / K of the bucket's travel,
                         wrapping round its ends, so each step's K plans cover K evenly spaced
                         positions. A layout no plan wins is then searched step by step: for
                         step 0, 1, ... in turn, K positions from one end of the travel to the
                         other (as --aim-at), the steps before held where they scored most and
                         the steps after aimed by the player. No play reaching the goal =
                         unwinnable (bands.csv, column unwinnable). The player's drag, timing
                         and every other choice are the same
  --aim-plan P/K         autoplay: aim by plan P of K, as --perfect describes
  --aim-at F0,F1,...     autoplay: hold the bucket in step S (from 0) at the share FS of its
                         travel, from 0 (left end) to 1 (right end); '-' or a step past the
                         list is the player's own choice
  --aim-error SIGMA      autoplay and --balance: play like a person whose finger stops off the
                         spot it meant by a normal draw of SIGMA world units (0 to 15; the
                         level is 15 wide, a ball 1.5), the same for the same seed, level and
                         step. With --perfect, a layout this player loses is played again with
                         plan 0 without the error before the other plans

Exit codes: 0 ok, 2 bad command line, 3 broken game content, 4 a level never ended,
5 no display could open, or the screenshot or level picture was not written.
)";
}

// The arguments must start at the first option, without the program's name, which would be
// reported as an unknown option.
ParseResult ParseAppOptions(const std::vector<std::string>& args)
{
    ParseResult r;
    // A reference into the result: the setters write straight into what is returned. They are
    // local to this call and aren't used after it.
    AppOptions& o = r.options;
    using Setter = std::function<std::string(const std::string&)>; // returns an error or ""
    // For an option without a value the setter is called with an empty string, which it ignores.
    struct Flag {
        bool takesValue;
        Setter set;
    };
    // The returned setter outlives this call, so the limits and the text pointer are copied, while
    // the field is the option's own member. The text has to be a literal or something else that
    // lives as long as the table. Nothing ties its wording to the limits, so the two are changed
    // together. "--jobs 2000" ends as "option '--jobs' expects a count of runs at a time, 1 or
    // more, got '2000'".
    const auto intFlag = [](int& field, long long lo, long long hi, const char* what) {
        return Flag{true, [&field, lo, hi, what](const std::string& v) -> std::string {
                        long long n = 0;
                        if (!ParseInt(v, lo, hi, n))
                            return std::string("expects ") + what + ", got '" + v + "'";
                        // The narrowing loses nothing as long as the limits passed in fit an int;
                        // the largest one written out in the table is 100000000.
                        field = int(n);
                        return {};
                    }};
    };
    const auto boolFlag = [](bool& field) {
        return Flag{false, [&field](const std::string&) -> std::string {
                        field = true;
                        return {};
                    }};
    };
    // An empty value is refused because the checks at the end read an empty field as an option
    // that wasn't given. It can come from "--out=" or from an empty argument.
    const auto strFlag = [](std::string& field) {
        return Flag{true, [&field](const std::string& v) -> std::string {
                        if (v.empty()) return "expects a non-empty value";
                        field = v;
                        return {};
                    }};
    };
    // The match is exact, capitals included. A refusal lists the choices in table order, such as
    // "expects low|mid|high, got 'max'".
    const auto choiceFlag = [](std::string& field, std::vector<std::string> choices) {
        return Flag{true, [&field, choices](const std::string& v) -> std::string {
                        for (const auto& c : choices)
                            if (c == v) {
                                field = v;
                                return {};
                            }
                        std::string list;
                        for (const auto& c : choices)
                            list += (list.empty() ? "" : "|") + c;
                        return "expects " + list + ", got '" + v + "'";
                    }};
    };

    // The keys are the full names with their dashes, which is also the form kept in the list of
    // given options and used in the checks below. A new option is refused with a replay unless it
    // is added to the names allowed there, but it is accepted with a balancing run unless it is
    // added to the names refused there.
    std::map<std::string, Flag> flags{
        {"--help", boolFlag(o.help)},
        {"--version", boolFlag(o.version)},
        {"--headless", boolFlag(o.headless)},
        {"--frames", intFlag(o.frames, 0, 100000000, "a frame count of 0 or more")},
        {"--data-dir", strFlag(o.dataDir)},
        {"--seed", Flag{true,
                        [&o](const std::string& v) -> std::string {
                            // Parsed here and not through intFlag, so that the whole unsigned
                            // 64-bit range can be used. Parsing into an unsigned type also refuses
                            // a minus sign, and 18446744073709551616, one past the largest value,
                            // is reported as an error.
                            uint64_t n = 0;
                            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
                            if (ec != std::errc() || p != v.data() + v.size())
                                return "expects a non-negative integer, got '" + v + "'";
                            o.seed = n;
                            return {};
                        }}},
        {"--screenshot", strFlag(o.screenshotPath)},
        {"--window", Flag{true,
                          [&o](const std::string& v) -> std::string {
                              if (!ParseSize(v, o.windowWidth, o.windowHeight))
                                  return "expects WIDTHxHEIGHT (64..16384 each), got '" + v + "'";
                              return {};
                          }}},
        {"--fullscreen", boolFlag(o.fullscreen)},
        {"--language", choiceFlag(o.language, {"EN", "FR", "DE", "ES", "IT", "PT", "RU", "JA", "KO", "ZH-CN",
                                               "ZH-TW", "AR", "HE", "ID", "TH"})},
        {"--remote-config", strFlag(o.remoteConfigPath)},
        {"--sdk-init", Flag{true,
                            [&o](const std::string& v) -> std::string {
                                if (v == "never") {
                                    // Minus one stands for "never". It can't be mistaken for a
                                    // delay, because ParseDecimal accepts no sign.
                                    o.sdkInitDelay = -1;
                                    return {};
                                }
                                double d = 0;
                                if (!ParseDecimal(v, d) || d > 3600)
                                    return "expects seconds (0..3600) or 'never', got '" + v + "'";
                                o.sdkInitDelay = d;
                                return {};
                            }}},
        {"--cohort", Flag{true,
                          [&o, &r](const std::string& v) -> std::string {
                              if (v.empty()) return "expects a non-empty value";
                              // Any name is the SDK's to give, but one the game never switches on
                              // is most often a typing slip.
                              const auto& known = CohortNames::All;
                              if (v != "default" && std::find(known.begin(), known.end(), v) == known.end())
                                  r.warnings.push_back("option '--cohort': '" + v +
                                                       "' is no cohort the game switches on; it plays the "
                                                       "default game");
                              // The single field keeps the first name and the list keeps them all,
                              // so the emptiness test has to come before the push. After "--cohort
                              // A --cohort B" the field is A and the list is A, B; without a
                              // balancing run the second name is refused further down.
                              if (o.cohorts.empty()) o.cohort = v;
                              o.cohorts.push_back(v);
                              return {};
                          }}},
        {"--ads", choiceFlag(o.adsPolicy, {"grant", "decline", "none"})},
        {"--no-ads", Flag{false,
                          [&o](const std::string&) -> std::string {
                              // Writes the same field as "--ads", which is why the two are listed
                              // as a conflict.
                              o.adsPolicy = "none";
                              return {};
                          }}},
        {"--consent-applies", boolFlag(o.consentApplies)},
        {"--offline", boolFlag(o.offline)},
        {"--quality", choiceFlag(o.quality, {"low", "mid", "high"})},
        // Past the last level the store keeps, the level would be drawn as level 1.
        {"--render-level",
         intFlag(o.renderLevel, 1, Progression::c_MaxLevel, "a level number from 1 to 100000")},
        {"--out", strFlag(o.outPath)},
        {"--assets", strFlag(o.assetsDir)},
        {"--autoplay", boolFlag(o.autoplay)},
        {"--levels", Flag{true,
                          [&o](const std::string& v) -> std::string {
                              long long a = 0, b = 0;
                              // A dash beyond the first character means a range: "3-12" sets the
                              // two ends to 3 and 12. "-5" has its dash in front, so it goes on to
                              // the count below and fails there for being under 1. "1-2-3" fails
                              // because the second part, "2-3", isn't a number.
                              if (const auto dash = v.find('-'); dash != std::string::npos && dash > 0) {
                                  if (!ParseInt(v.substr(0, dash), 1, 1000000, a) ||
                                      !ParseInt(v.substr(dash + 1), 1, 1000000, b) || b < a)
                                      return "expects a count or a range A-B with 1 <= A <= B, got '" + v +
                                             "'";
                                  o.levelsFrom = int(a);
                                  o.levelsTo = int(b);
                                  return {};
                              }
                              if (!ParseInt(v, 1, 1000000, a))
                                  return "expects a level count of 1 or more, got '" + v + "'";
                              // The count and the range go to different fields, and the checks at
                              // the end tell the two forms apart by which one is above zero.
                              o.levels = int(a);
                              return {};
                          }}},
        {"--balance", strFlag(o.balanceDir)},
        {"--record", strFlag(o.recordPath)},
        {"--replay", strFlag(o.replayPath)},
        {"--seeds", intFlag(o.seeds, 1, 10000, "a seed count of 1 or more")},
        {"--jobs", intFlag(o.jobs, 1, 1024, "a count of runs at a time, 1 or more")},
        {"--perfect", intFlag(o.perfect, 2, 64, "a count of aim plans from 2 to 64")},
        {"--aim-plan", Flag{true,
                            [&o](const std::string& v) -> std::string {
                                long long p = 0, k = 0;
                                const auto slash = v.find('/');
                                // The comparison of P with K comes last because both numbers must
                                // have been read by then. "3/8" passes, while "8/8" fails, since
                                // plans are numbered from 0 to K-1.
                                if (slash == std::string::npos || !ParseInt(v.substr(0, slash), 0, 63, p) ||
                                    !ParseInt(v.substr(slash + 1), 2, 64, k) || p >= k)
                                    return "expects P/K with 0 <= P < K <= 64, got '" + v + "'";
                                o.aimPlan = int(p);
                                o.aimPlans = int(k);
                                return {};
                            }}},
        {"--aim-at", Flag{true,
                          [&o](const std::string& v) -> std::string {
                              o.aimAt.clear();
                              size_t from = 0;
                              while (true) {
                                  const size_t comma = v.find(',', from);
                                  // Without a further comma the length passed is a huge number,
                                  // and substr cuts it at the end of the string, so the last item
                                  // needs no special case. "0.2,-,1" gives 0.2, -1 and 1. An empty
                                  // item has no digit and is refused, so "0.2," fails, and a list
                                  // that passes has at least one step.
                                  const std::string item = v.substr(from, comma - from);
                                  double f = 0;
                                  if (item == "-")
                                      f = -1;
                                  else if (!ParseDecimal(item, f) || f > 1)
                                      return "expects shares of the bucket's travel from 0 to 1 or '-', "
                                             "separated by commas, got '" +
                                             v + "'";
                                  // Tested before the push, so 64 steps pass and the 65th is
                                  // refused.
                                  if (o.aimAt.size() >= 64) return "takes 64 steps at most";
                                  o.aimAt.push_back(float(f));
                                  if (comma == std::string::npos) break;
                                  from = comma + 1;
                              }
                              return {};
                          }}},
        {"--aim-error", Flag{true,
                             [&o](const std::string& v) -> std::string {
                                 double d = 0;
                                 // Zero is a valid error, so the value can't show whether the
                                 // option was given; the check at the end asks the set of given
                                 // names instead.
                                 if (!ParseDecimal(v, d) || d > 15)
                                     return "expects a distance in world units from 0 to 15, got '" + v + "'";
                                 o.aimError = d;
                                 return {};
                             }}},
        {"--report", strFlag(o.reportPath)},
    };

    // Flags that say opposite things: the later one must not quietly win.
    const std::pair<const char*, const char*> conflicts[] = {
        {"--ads", "--no-ads"},
        {"--render-level", "--autoplay"},
    };
    // The names read so far. It finds repeated and conflicting options during the loop and answers
    // later whether an option was given at all. The list of the same name in the options is a
    // different thing: it keeps the order and the values.
    std::set<std::string> given;

    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool inlineValue = false;
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            // The cut is at the first "=", so "--out=a=b.png" has the value "a=b.png". The value
            // is taken before the name is shortened, because the position refers to the full
            // argument.
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        auto it = flags.find(name);
        if (it == flags.end()) {
            r.error = "unknown option '" + name + "'";
            return r;
        }
        // A balancing run plays several cohorts; checked once every flag is read.
        if (!given.insert(name).second && name != "--cohort") {
            r.error = "option '" + name + "' is given twice";
            return r;
        }
        // Each pair is tried both ways round, so the order on the command line doesn't matter. The
        // error comes up at the second of the two: after "--autoplay", reading "--render-level"
        // finds the first name already in the set.
        for (const auto& [a, b] : conflicts) {
            const char* other = name == a ? b : name == b ? a : nullptr;
            if (other && given.count(other)) {
                r.error = "options '" + std::string(other) + "' and '" + name + "' cannot be used together";
                return r;
            }
        }
        if (it->second.takesValue) {
            if (!inlineValue) {
                if (i + 1 >= args.size()) {
                    r.error = "option '" + name + "' needs a value";
                    return r;
                }
                // The next argument is the value whatever it begins with, which lets "--aim-at
                // -,0.5" through. Stepping the index here keeps the loop from reading the value as
                // an option.
                value = args[++i];
            }
        } else if (inlineValue) {
            // "--headless=1" is refused and not taken as a plain "--headless", so nobody can
            // believe that "=0" would switch it off.
            r.error = "option '" + name + "' takes no value";
            return r;
        }
        // Setters return only the second half of the sentence; the option's name is put in front
        // here, so their texts begin with a verb such as "expects".
        if (std::string e = it->second.set(value); !e.empty()) {
            r.error = "option '" + name + "' " + e;
            return r;
        }
        // Recorded only once the setter has accepted the value. "--seed=5" and "--seed 5" leave
        // the same two entries, "--seed" and "5".
        o.given.push_back(name);
        if (it->second.takesValue) o.given.push_back(value);
    }
    // Levels start at 1, so zero can mean that no level was asked for. This doesn't return, so a
    // check further down may still replace the message.
    if (o.renderLevel > 0 && o.outPath.empty()) r.error = "option '--render-level' needs '--out FILE.png'";
    if (!o.replayPath.empty()) {
        // Everything that decides the session comes from the file.
        for (const std::string& flag : given)
            if (flag != "--replay" && flag != "--headless" && flag != "--report" && flag != "--data-dir" &&
                flag != "--frames" && flag != "--screenshot") {
                // The set is sorted by name, so the option reported is the first in that order and
                // not the first typed: with "--seed 3 --autoplay" it is "--autoplay".
                r.error = "option '" + flag + "' cannot be used with '--replay' (the replay brings its own)";
                return r;
            }
        // Leaving here skips the rules below, one of which refuses "--report" without
        // "--autoplay"; with a replay that combination is allowed.
        return r;
    }
    const bool balancing = !o.balanceDir.empty();
    if (balancing) {
        // The smallest seed count accepted is 1, so zero means the option is missing.
        if (o.seeds == 0) r.error = "option '--balance' needs '--seeds N'";
        // Has to come before the count is turned into a range, while the fields still show what
        // was typed.
        if (o.levels == 0 && o.levelsFrom == 0) r.error = "option '--balance' needs '--levels A-B'";
        // "--levels 20" becomes levels 1 to 20. Clearing the count leaves the range as the only
        // form a balancing run has to handle.
        if (o.levels > 0) { // a count is the range from level 1
            o.levelsFrom = 1;
            o.levelsTo = o.levels;
            o.levels = 0;
        }
        // These options belong to a single session. The loop doesn't stop at the first match, so
        // with several of them the message names the last one in this list.
        for (const char* other : {"--autoplay", "--report", "--render-level", "--screenshot", "--frames",
                                  "--record", "--aim-plan", "--aim-at"})
            if (given.count(other))
                r.error = "options '--balance' and '" + std::string(other) + "' cannot be used together";
        // The rules below are for runs without balancing. They would refuse "--seeds", "--jobs",
        // "--perfect", several cohorts and "--aim-error" without "--autoplay", all of which are
        // accepted here.
        return r;
    }
    // From here on the run is neither a replay nor a balancing run. Each check stands alone and
    // the last failure gives the message: "--seeds 5 --jobs 2" complains about "--jobs".
    if (o.seeds > 0) r.error = "option '--seeds' needs '--balance DIR'";
    if (o.jobs > 0) r.error = "option '--jobs' needs '--balance DIR'";
    if (o.perfect > 0) r.error = "option '--perfect' needs '--balance DIR'";
    // Tests the number of plans and not the plan, because plan 0 is a valid choice while the
    // number of plans is at least 2.
    if (o.aimPlans > 0 && !o.autoplay) r.error = "option '--aim-plan' needs '--autoplay'";
    if (!o.aimAt.empty() && !o.autoplay) r.error = "option '--aim-at' needs '--autoplay'";
    if (given.count("--aim-error") && !o.autoplay)
        r.error = "option '--aim-error' needs '--autoplay' or '--balance DIR'";
    // Only the A-B form can have set this field here, since a plain count is turned into a range
    // for balancing runs alone.
    if (o.levelsFrom > 0) r.error = "option '--levels A-B' needs '--balance DIR' (autoplay takes a count)";
    // The reading loop lets "--cohort" repeat, because it can't know yet whether "--balance"
    // follows; the repeat is judged here.
    if (o.cohorts.size() > 1) r.error = "option '--cohort' is given twice (only '--balance' takes several)";
    if (!o.recordPath.empty() && o.renderLevel > 0)
        r.error = "options '--record' and '--render-level' cannot be used together";
    if ((o.levels > 0 || !o.reportPath.empty()) && !o.autoplay)
        r.error = "options '--levels' and '--report' need '--autoplay'";
    return r;
}

} // namespace bc
