#include "tools/BalanceReport.h"

#include "core/SettingsKeys.h"
#include "platform/store/SettingsStore.h"
#include "tools/BalancePlots.h"
#include "tools/BalanceStats.h"
#include "tools/ExitCode.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <fstream>
#include <map>
#include <thread>

extern char** environ;

namespace bc {

namespace {

struct Job {
    std::string cohort; ///< empty = none
    int level = 0;
    int seed = 0;
    int plan = 0;        ///< the aim plan; 0 = the player's own choice
    double aimError = 0; ///< the player's aim error; replays aim without it
    size_t layout = 0;   ///< index of the layout's first run (plan 0) in the job list
    /// The step search's aim (Autoplayer::aimAt) and which of the step's candidates this run
    /// plays; -1 = not a search run.
    std::vector<float> aimAt;
    int candidate = -1;
    std::filesystem::path dir;
    pid_t pid = -1;
    int exitCode = -1;
};

std::string CohortLabel(const std::string& cohort)
{
    return cohort.empty() ? kDefaultCohortLabel : cohort;
}

/// A step search's aim as --aim-at takes it (',') or as levels.csv shows it ('/').
std::string AimList(const std::vector<float>& aim, char separator)
{
    std::string list;
    for (const float f : aim) {
        char item[16];
        std::snprintf(item, sizeof item, "%.4f", double(f));
        if (!list.empty()) list += separator;
        list += f < 0 ? "-" : item;
    }
    return list;
}

/// The step search of one layout that no aim plan won: the steps in turn, K positions of the
/// bucket each, the steps before held where they scored most.
struct StepSearch {
    int steps = 0;
    int step = 0;
    std::vector<float> held;
    std::vector<int> scores; ///< per candidate of the step; -1 = the run did not end
    std::vector<char> wins;
    int pending = 0;
};

/// Starts one autoplayed level; its output goes to out.txt in its folder.
bool Start(Job& job, const BalanceOptions& o)
{
    std::error_code ec;
    std::filesystem::remove_all(job.dir, ec);
    std::filesystem::create_directories(job.dir, ec);
    if (ec) return false;
    {
        // The run starts at its level, as a player who got there would: with one game started
        // for each level behind (what the interactive obstacles wait for).
        SettingsStore store(job.dir / "settings.db");
        store.SetInt(SettingsKeys::Level, job.level);
        store.SetInt(SettingsKeys::NbrPartie, job.level - 1);
        store.Commit();
    }
    std::vector<std::string> args = {o.executable.string(),
                                     "--headless",
                                     "--autoplay",
                                     "--levels",
                                     "1",
                                     "--seed",
                                     std::to_string(job.seed),
                                     "--report",
                                     (job.dir / "report.jsonl").string(),
                                     "--data-dir",
                                     job.dir.string()};
    if (!job.cohort.empty()) args.insert(args.end(), {"--cohort", job.cohort});
    if (!o.remoteConfig.empty()) args.insert(args.end(), {"--remote-config", o.remoteConfig});
    if (!o.assetsDir.empty()) args.insert(args.end(), {"--assets", o.assetsDir});
    if (!o.quality.empty()) args.insert(args.end(), {"--quality", o.quality});
    if (job.plan > 0)
        args.insert(args.end(),
                    {"--aim-plan", std::to_string(job.plan) + "/" + std::to_string(o.perfectPlans)});
    if (!job.aimAt.empty()) args.insert(args.end(), {"--aim-at", AimList(job.aimAt, ',')});
    if (job.aimError > 0) {
        char sigma[32];
        std::snprintf(sigma, sizeof sigma, "%.4f", job.aimError);
        args.insert(args.end(), {"--aim-error", sigma});
    }
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = (job.dir / "out.txt").string();
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int rc = posix_spawn(&job.pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0;
}

/// Reads the one report line of a finished run.
BalanceRun Read(const Job& job)
{
    BalanceRun run;
    run.cohort = CohortLabel(job.cohort);
    run.level = job.level;
    run.seed = job.seed;
    std::ifstream in(job.dir / "report.jsonl");
    std::string line;
    if (job.exitCode != 0 || !std::getline(in, line)) return run;
    const auto j = nlohmann::ordered_json::parse(line, nullptr, false);
    if (!j.is_object()) return run;
    run.ended = true;
    run.win = j.value("result", "") == "win";
    run.score = j.value("score", 0);
    run.stars = j.value("stars", 0);
    run.steps = j.value("steps", 0);
    run.seconds = j.value("seconds", 0.0);
    run.goal1 = j.value("goal1", 0);
    run.goal2 = j.value("goal2", 0);
    run.goal3 = j.value("goal3", 0);
    run.layout = j.value("layout", "");
    for (const auto& [key, value] : j.items())
        run.fields.emplace_back(key, value.is_string() ? value.get<std::string>() : value.dump());
    return run;
}

bool WriteLevelsCsv(const std::filesystem::path& path, const std::vector<BalanceRun>& runs, bool perfect)
{
    // What a designer reads first, then every other key of the report.
    std::vector<std::string> keys = {"level", "result", "score", "stars",  "goal1",
                                     "goal2", "goal3",  "steps", "seconds"};
    for (const BalanceRun& r : runs)
        for (const auto& [k, v] : r.fields)
            if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
    std::ofstream out(path);
    out << "cohort,seed,ended";
    if (perfect) out << ",plans_tried,won_by_plan,won_by_search";
    for (const std::string& k : keys)
        out << ',' << k;
    out << '\n';
    for (const BalanceRun& r : runs) {
        out << r.cohort << ',' << r.seed << ',' << (r.ended ? "yes" : "no");
        if (perfect) out << ',' << r.plansTried << ',' << r.wonByPlan << ',' << r.wonBySearch;
        std::map<std::string, std::string> values(r.fields.begin(), r.fields.end());
        for (const std::string& k : keys)
            out << ',' << (k == "level" ? std::to_string(r.level) : values[k]);
        out << '\n';
    }
    return bool(out);
}

bool WriteSummaryCsv(const std::filesystem::path& path, const std::vector<BalanceLevelSummary>& levels)
{
    std::ofstream out(path);
    out << "cohort,level,runs,never_ended,win_rate,stars_0,stars_1,stars_2,stars_3,median_score,min_score,"
           "max_score,goal1,goal2,goal3,median_seconds,max_seconds,shared_layouts\n";
    char buf[512];
    for (const BalanceLevelSummary& s : levels) {
        std::snprintf(buf, sizeof buf,
                      "%s,%d,%d,%d,%.3f,%.3f,%.3f,%.3f,%.3f,%.1f,%.0f,%.0f,%d,%d,%d,%.1f,%.1f,%d\n",
                      s.cohort.c_str(), s.level, s.runs, s.neverEnded, s.winRate, s.starShare[0],
                      s.starShare[1], s.starShare[2], s.starShare[3], s.medianScore, s.minScore, s.maxScore,
                      s.goal1, s.goal2, s.goal3, s.medianSeconds, s.maxSeconds, s.sharedLayouts);
        out << buf;
    }
    return bool(out);
}

/// One line per band, as bands.csv holds it and as the run prints it.
std::string BandLine(const BalanceBandSummary& b, bool csv)
{
    // Empty in the file and "-" on screen when no aim plans were tried.
    char unwinnable[32] = "";
    if (b.unwinnableShare >= 0)
        std::snprintf(unwinnable, sizeof unwinnable, csv ? "%.3f" : "%.1f%%",
                      b.unwinnableShare * (csv ? 1 : 100));
    else if (!csv)
        std::snprintf(unwinnable, sizeof unwinnable, "-");
    char buf[512];
    if (csv)
        std::snprintf(buf, sizeof buf, "%s,%d,%d,%d,%.3f,%.3f,%.3f,%.3f,%.3f,%.1f,%d,%d,%s\n",
                      b.cohort.c_str(), b.levelFrom, b.levelTo, b.runs, b.winRate, b.winStarShare[0],
                      b.winStarShare[1], b.winStarShare[2], b.longShare, b.medianSeconds, b.faultStops,
                      b.layoutsTried, unwinnable);
    else
        std::snprintf(buf, sizeof buf,
                      "%-28s %3d-%-3d %5d %5.0f%% %5.0f%% %5.0f%% %5.0f%% %6.1f%% %7.1f %6d %8s\n",
                      b.cohort.c_str(), b.levelFrom, b.levelTo, b.runs, b.winRate * 100,
                      b.winStarShare[0] * 100, b.winStarShare[1] * 100, b.winStarShare[2] * 100,
                      b.longShare * 100, b.medianSeconds, b.faultStops, unwinnable);
    return buf;
}

bool WriteBandsCsv(const std::filesystem::path& path, const std::vector<BalanceBandSummary>& bands)
{
    std::ofstream out(path);
    out << "cohort,level_from,level_to,runs,win_rate,wins_1_star,wins_2_stars,wins_3_stars,over_90s,"
           "median_seconds,fault_stops,layouts_tried,unwinnable\n";
    for (const BalanceBandSummary& b : bands)
        out << BandLine(b, true);
    return bool(out);
}

void PrintBands(const std::vector<BalanceBandSummary>& bands)
{
    std::printf("\n%-28s %-7s %5s %6s %6s %6s %6s %7s %7s %6s %8s\n", "cohort", "levels", "runs", "win",
                "1star", "2star", "3star", ">90s", "median", "fault", "unwin.");
    for (const BalanceBandSummary& b : bands)
        std::fputs(BandLine(b, false).c_str(), stdout);
}

} // namespace

int RunBalanceReport(const BalanceOptions& o)
{
    std::error_code ec;
    std::filesystem::create_directories(o.outDir / "runs", ec);
    if (ec) {
        std::fprintf(stderr, "ballcascade: cannot write the balancing folder %s: %s\n",
                     o.outDir.string().c_str(), ec.message().c_str());
        return int(ExitCode::Usage);
    }
    std::vector<std::string> cohorts = o.cohorts;
    // "default" is the player in no cohort, beside named ones.
    for (std::string& c : cohorts)
        if (c == kDefaultCohortLabel) c.clear();
    if (cohorts.empty()) cohorts.emplace_back();
    // A deque: plan runs join the list while the runs before them are referred to.
    std::deque<Job> jobs;
    for (const std::string& cohort : cohorts)
        for (int level = o.levelsFrom; level <= o.levelsTo; ++level)
            for (int seed = 1; seed <= o.seeds; ++seed) {
                Job job;
                job.cohort = cohort;
                job.level = level;
                job.seed = seed;
                job.layout = jobs.size();
                job.aimError = o.aimError;
                job.dir = o.outDir / "runs" / CohortLabel(cohort) /
                          ("level" + std::to_string(level) + "-seed" + std::to_string(seed));
                jobs.push_back(job);
            }
    const size_t layouts = jobs.size();
    const int parallel = o.jobs > 0 ? o.jobs : std::max(1, int(std::thread::hardware_concurrency()));
    std::printf("balance: %zu runs (%zu cohort(s) x levels %d-%d x %d seeds), %d at a time\n", jobs.size(),
                cohorts.size(), o.levelsFrom, o.levelsTo, o.seeds, parallel);
    if (o.aimError > 0)
        std::printf("balance: the player's finger stops off its spot by a normal draw of %.2f units\n",
                    o.aimError);
    if (o.perfectPlans > 1)
        std::printf(
            "balance: each lost layout is played again with up to %d more aim plans%s, then, if none\n"
            "balance: wins, searched step by step over %d positions of the bucket\n",
            o.perfectPlans - (o.aimError > 0 ? 0 : 1),
            o.aimError > 0 ? " (plan 0 without the error first)" : "", o.perfectPlans);
    std::fflush(stdout);

    // Per layout: its plays, the first plan that won, the search's winning aim.
    std::vector<int> plansTried(layouts, 0), wonByPlan(layouts, -1);
    std::vector<std::string> wonBySearch(layouts);
    std::vector<StepSearch> searches(layouts);
    size_t next = 0, done = 0, running = 0;
    int failedToStart = 0;
    size_t reported = 0;
    auto again = [&](const Job& job, const std::string& suffix) -> Job& {
        Job& run = jobs.emplace_back(job);
        run.pid = -1;
        run.exitCode = -1;
        run.dir = jobs[job.layout].dir.string() + suffix;
        return run;
    };
    // Plays the K candidates of the search's current step: the steps before where they scored most.
    const int K = o.perfectPlans;
    // Candidate c of a step: the held steps, then the share c / (K - 1) of the travel.
    auto candidateAim = [&](const StepSearch& search, int c) {
        std::vector<float> aim = search.held;
        aim.push_back(float(c) / float(K - 1));
        return aim;
    };
    auto searchStep = [&](const Job& job) {
        StepSearch& search = searches[job.layout];
        search.scores.assign(size_t(K), -1);
        search.wins.assign(size_t(K), 0);
        search.pending = K;
        for (int c = 0; c < K; ++c) {
            Job& run = again(job, "-search" + std::to_string(search.step) + "-" + std::to_string(c));
            run.plan = 0;
            run.aimError = 0;
            run.candidate = c;
            run.aimAt = candidateAim(search, c);
        }
    };
    // A lost layout is played with the next aim plan until one wins or all K are tried (a player with
    // an aim error is followed by plan 0 aimed exactly), then searched step by step.
    auto finished = [&](const Job& job, const BalanceRun& result) {
        ++plansTried[job.layout];
        const bool won = result.ended && result.win;
        if (job.candidate >= 0) {
            StepSearch& search = searches[job.layout];
            search.scores[size_t(job.candidate)] = result.ended ? result.score : -1;
            search.wins[size_t(job.candidate)] = won;
            if (--search.pending > 0) return;
            // Every candidate has played, so the choice does not hang on which finished first.
            for (int c = 0; c < K; ++c)
                if (search.wins[size_t(c)]) {
                    wonBySearch[job.layout] = AimList(candidateAim(search, c), '/');
                    return;
                }
            const auto best = std::max_element(search.scores.begin(), search.scores.end());
            if (*best < 0 || search.step + 1 >= search.steps) return;
            search.held = candidateAim(search, int(best - search.scores.begin()));
            ++search.step;
            searchStep(job);
            return;
        }
        if (won) {
            wonByPlan[job.layout] = job.plan;
            return;
        }
        if (K < 2) return;
        if (job.aimError > 0) {
            again(job, "-plan0-exact").aimError = 0;
        } else if (job.plan + 1 < K) {
            Job& run = again(job, "-plan" + std::to_string(job.plan + 1));
            run.plan = job.plan + 1;
        } else if (result.steps > 0) {
            searches[job.layout].steps = result.steps;
            searchStep(job);
        }
    };
    while (done < jobs.size()) {
        while (running < size_t(parallel) && next < jobs.size()) {
            Job& job = jobs[next++];
            if (Start(job, o)) {
                ++running;
            } else {
                ++failedToStart;
                ++done;
                finished(job, BalanceRun{});
            }
        }
        if (running == 0) continue;
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) break;
        for (size_t i = 0; i < jobs.size(); ++i) {
            Job& job = jobs[i];
            if (job.pid != pid) continue;
            job.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            job.pid = -1;
            finished(job, Read(job));
            break;
        }
        --running;
        ++done;
        // A line every tenth of the way: long runs show they are moving.
        if (done * 10 / jobs.size() > reported) {
            reported = done * 10 / jobs.size();
            std::printf("balance: %zu/%zu runs done\n", done, jobs.size());
            std::fflush(stdout);
        }
    }

    std::vector<BalanceRun> runs;
    int neverEnded = 0;
    for (size_t i = 0; i < layouts; ++i) {
        const Job& job = jobs[i];
        runs.push_back(Read(job));
        if (o.perfectPlans > 0) {
            runs.back().plansTried = plansTried[i];
            runs.back().wonByPlan = wonByPlan[i];
            runs.back().wonBySearch = wonBySearch[i];
        }
        if (!runs.back().ended) {
            ++neverEnded;
            std::fprintf(stderr, "balance: %s level %d seed %d did not end (exit %d, see %s)\n",
                         CohortLabel(job.cohort).c_str(), job.level, job.seed, job.exitCode,
                         (job.dir / "out.txt").string().c_str());
        }
    }
    const std::vector<BalanceLevelSummary> summary = SummariseBalanceRuns(runs);
    const std::vector<BalanceBandSummary> bands = SummariseBalanceBands(runs);
    if (!WriteLevelsCsv(o.outDir / "levels.csv", runs, o.perfectPlans > 0) ||
        !WriteSummaryCsv(o.outDir / "summary.csv", summary) ||
        !WriteBandsCsv(o.outDir / "bands.csv", bands)) {
        std::fprintf(stderr, "ballcascade: cannot write the CSV files in %s\n", o.outDir.string().c_str());
        return int(ExitCode::Usage);
    }
    std::string plotError;
    const auto plots = DrawBalancePlots(summary, o.seeds, o.aimError, o.outDir, plotError);
    if (!plotError.empty()) std::fprintf(stderr, "balance: %s\n", plotError.c_str());
    std::printf("balance: wrote levels.csv, summary.csv, bands.csv and %zu plots in %s\n", plots.size(),
                o.outDir.string().c_str());
    PrintBands(bands);
    const std::vector<SharedLayout> shared = FindSharedLayouts(runs);
    // Each group once; past the first few, only how many more (levels.csv has every hash).
    constexpr size_t kGroupsShown = 20;
    size_t sharing = 0;
    for (size_t i = 0; i < shared.size(); ++i) {
        const SharedLayout& g = shared[i];
        sharing += g.levels.size() - 1;
        if (i >= kGroupsShown) continue;
        std::string levels;
        for (const int l : g.levels)
            levels += (levels.empty() ? "" : ", ") + std::to_string(l);
        std::printf("shared layout: %s seed %d, levels %s\n", g.cohort.c_str(), g.seed, levels.c_str());
    }
    if (shared.size() > kGroupsShown)
        std::printf("shared layout: ... and %zu more groups\n", shared.size() - kGroupsShown);
    std::printf("shared_layouts: %zu\n", sharing);
    if (failedToStart > 0) std::fprintf(stderr, "balance: %d runs could not be started\n", failedToStart);
    return neverEnded > 0 ? int(ExitCode::LevelNeverEnded) : int(ExitCode::Ok);
}

} // namespace bc
