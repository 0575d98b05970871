#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bc {

/// `--remote-config none`: the SDK gets no remote answer, as when the server never replies.
inline constexpr const char* kNoRemoteConfig = "none";

/// The game's command line.
struct AppOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    /// Frames to run, then exit; -1 = until the window closes (headless default: 600).
    int frames = -1;
    std::string dataDir;
    /// Folder of the game's content (level data, quality tiers...); empty = the default one.
    std::string assetsDir;
    std::optional<uint64_t> seed;
    // Display
    std::string screenshotPath;
    int windowWidth = 540;
    int windowHeight = 960;
    bool fullscreen = false;
    std::string language; ///< interface language code ("JA"); empty = the system's
    // Publishing SDK stand-in
    /// The remote configuration the SDK answers with: a JSON file, kNoRemoteConfig for no answer at
    /// all (every record keeps its code defaults), or empty for the shipped live answer
    /// (remote/live.json in the assets folder).
    std::string remoteConfigPath;
    double sdkInitDelay = 0.2; ///< seconds of real time; negative = never
    std::string cohort;
    std::string adsPolicy; ///< "grant", "decline" or "none"; empty = the default of the runner
    bool consentApplies = false;
    bool offline = false;
    // Quality and content tools
    std::string quality; ///< "low", "mid", "high" or empty (device rating)
    int renderLevel = 0; ///< level to draw with --render-level, 0 = off
    std::string outPath;
    // Autoplay
    bool autoplay = false;
    int levels = 0;
    std::string reportPath;
    /// --aim-plan P/K: the autoplayer aims by plan P of K (0 = its own choice).
    int aimPlan = 0, aimPlans = 0;
    /// --aim-at F0,F1,...: where the autoplayer holds the bucket in each step, a share of its travel
    /// from 0 (left end) to 1 (right end); -1 ("-" on the command line) = its own choice.
    std::vector<float> aimAt;
    /// --aim-error SIGMA: the autoplayer's finger stops off the spot it meant by a normal draw of this
    /// deviation, world units (0 = exactly there).
    double aimError = 0;
    // Replays
    std::string recordPath; ///< --record FILE: the session's seed, flags and pointer, by frame
    std::string replayPath; ///< --replay FILE: plays a recorded session back
    /// Show adverts on screen (the stand-in with its countdown) rather than ending them at once;
    /// unset = in windowed runs. A replay sets it as its session had it.
    std::optional<bool> presentAds;
    /// The flags given on the command line, in order (what a recording replays).
    std::vector<std::string> given;
    // Balancing report
    std::string balanceDir; ///< --balance DIR; empty = not a balancing run
    int seeds = 0;          ///< --seeds N: seeds 1..N
    /// --levels A-B: the range a balancing run plays (A = B = 0 when --levels is a count).
    int levelsFrom = 0, levelsTo = 0;
    /// Every --cohort given (a balancing run plays each; other runs take one).
    std::vector<std::string> cohorts;
    int jobs = 0;    ///< --jobs N: runs at a time; 0 = one per processor
    int perfect = 0; ///< --perfect K: aim plans per lost layout; 0 = none
};

struct ParseResult {
    AppOptions options;
    std::string error; ///< empty when the command line is valid
    /// What was accepted but is likely a slip (each a sentence naming the flag).
    std::vector<std::string> warnings;
};

/// Parses argv (without argv[0]). Accepts "--flag value" and "--flag=value".
ParseResult ParseAppOptions(const std::vector<std::string>& args);
/// The usage text printed by --help and after a command-line error.
std::string AppUsage();

} // namespace bc
