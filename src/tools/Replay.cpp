/*
 * Turns a play session into a text file of one JSON object per line, and back into play.
 * ReplayRecorder writes the header, then frame time and pointer lines as they happen; LoadReplay
 * reads the lines into a Replay, and ReplayFeed hands its pointer events to the Input module frame
 * by frame. The field names and action words are shared by writer and reader, so a change to one
 * needs the same change in the other. FrameTime, EndFrame and ReplayFeed all rely on the lists
 * being in ascending frame order, which is simply the order of the lines in the file.
 */
#include "tools/Replay.h"

#include "platform/core/Engine.h"
#include "platform/core/JsonNesting.h"
#include "platform/input/Input.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace bc {

namespace {

using nlohmann::json;

const char* ActionName(PointerAction a)
{
    switch (a) {
    case PointerAction::Press:
        return "press";
    case PointerAction::Lift:
        return "lift";
    case PointerAction::Move:
        break;
    }
    return "move";
}

// Matches the exact words ActionName writes; for anything else the result is empty and LoadReplay
// refuses the file.
std::optional<PointerAction> ParseAction(const std::string& name)
{
    if (name == "press") return PointerAction::Press;
    if (name == "lift") return PointerAction::Lift;
    if (name == "move") return PointerAction::Move;
    return std::nullopt;
}

// Keeps integers and doubles apart, so that LoadReplay restores each setting with the type it had.
json ValueToJson(const SettingsStore::Value& v)
{
    if (const auto* i = std::get_if<int64_t>(&v)) return *i;
    if (const auto* d = std::get_if<double>(&v)) return *d;
    return std::get<std::string>(v);
}

} // namespace

// Stops at the first change that lies after the frame. With changes at frame 0 (0.016) and frame
// 10 (0.033), frame 9 gives 0.016 and frame 10 gives 0.033.
float Replay::FrameTime(uint64_t frame) const
{
    float t = 1.0f / 60.0f;
    for (const auto& [from, seconds] : frameTimes) {
        if (from > frame) break;
        t = seconds;
    }
    return t;
}

// Looks only at the last entry of each list: a last event at frame 40 and a last time change at 55
// give 56. With both lists empty it gives 1.
uint64_t Replay::EndFrame() const
{
    uint64_t last = 0;
    if (!events.empty()) last = events.back().frame;
    if (!frameTimes.empty()) last = std::max(last, frameTimes.back().first);
    return last + 1;
}

ReplayLoadResult LoadReplay(const std::filesystem::path& file, const std::string& gameVersion)
{
    const std::string name = file.string();
    const auto fail = [&name](const std::string& what) {
        return ReplayLoadResult{std::nullopt, name + ": " + what};
    };
    // The error code keeps this check from throwing; a path that does not exist falls through to
    // the open below.
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) return fail("is a folder, not a replay");
    std::ifstream in(file);
    if (!in) return fail("cannot be read");
    Replay r;
    std::string line;
    int lineNumber = 0;
    bool header = false;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.empty()) continue;
        const std::string at = "line " + std::to_string(lineNumber) + ": ";
        if (JsonNesting::FirstTooDeep(line)) return fail(at + "nested too deep");
        // With exceptions off, bad JSON gives a discarded value, which is not an object either, so
        // one test covers both.
        const json j = json::parse(line, nullptr, false);
        if (!j.is_object()) return fail(at + "not a JSON object");
        try {
            if (!header) {
                if (!j.contains("replay")) return fail("not a replay (no header line)");
                const int format = j.at("replay").get<int>();
                r.gameVersion = j.at("game").get<std::string>();
                // Compared before the remaining fields are read, so a file with another layout
                // there gets the version message, not a bad field error.
                if (format != Replay::kFormat || r.gameVersion != gameVersion)
                    return fail("recorded by game version " + r.gameVersion + " (replay format " +
                                std::to_string(format) + "); this is version " + gameVersion + " (format " +
                                std::to_string(Replay::kFormat) +
                                "): a replay only plays on the version that made it");
                r.seed = j.at("seed").get<uint64_t>();
                r.args = j.at("args").get<std::vector<std::string>>();
                r.qualityRank = j.at("quality").get<int>();
                r.width = j.at("screen").at(0).get<int>();
                r.height = j.at("screen").at(1).get<int>();
                for (const auto& [key, value] : j.at("settings").items()) {
                    // Integers are tested first because is_number() is true for them too and would
                    // turn them into doubles.
                    if (value.is_number_integer())
                        r.settings[key] = value.get<int64_t>();
                    else if (value.is_number())
                        r.settings[key] = value.get<double>();
                    else
                        r.settings[key] = value.get<std::string>();
                }
                header = true;
                continue;
            }
            if (j.contains("end")) {
                r.frames = j.at("end").get<uint64_t>();
                continue;
            }
            const uint64_t frame = j.at("f").get<uint64_t>();
            if (j.contains("dt")) {
                const float dt = j.at("dt").get<float>();
                if (!(dt > 0 && dt <= 1)) return fail(at + "frame time must be above 0 and at most 1 s");
                r.frameTimes.emplace_back(frame, dt);
            }
            // Not an else: a line may carry both a frame time and a pointer action.
            if (j.contains("p")) {
                const auto action = ParseAction(j.at("p").get<std::string>());
                if (!action) return fail(at + "unknown pointer action");
                r.events.push_back({frame, *action, {j.at("x").get<float>(), j.at("y").get<float>()}});
            }
        } catch (const json::exception& e) {
            return fail(at + "bad field: " + e.what());
        }
    }
    if (!header) return fail("not a replay (empty)");
    return {std::move(r), {}};
}

ReplayRecorder::ReplayRecorder(const std::filesystem::path& file, const Replay& h)
    : m_out(file, std::ios::trunc)
{
    if (!m_out) return;
    json settings = json::object();
    for (const auto& [key, value] : h.settings)
        settings[key] = ValueToJson(value);
    const json header{
        {"replay", Replay::kFormat}, {"game", h.gameVersion},         {"seed", h.seed},      {"args", h.args},
        {"quality", h.qualityRank},  {"screen", {h.width, h.height}}, {"settings", settings}};
    m_out << header.dump() << '\n';
    m_out.flush();
}

void ReplayRecorder::Frame(uint64_t frame, float seconds)
{
    // The empty optional equals no number, so the first call always writes. Lengths of 1/60, 1/60
    // and 1/30 at frames 0, 1 and 2 give lines for frames 0 and 2 only.
    if (m_lastFrameTime == seconds) return;
    m_lastFrameTime = seconds;
    m_out << json{{"f", frame}, {"dt", seconds}}.dump() << '\n';
    m_out.flush();
}

void ReplayRecorder::Pointer(uint64_t frame, PointerAction action, Vec2 position)
{
    m_out << json{{"f", frame}, {"p", ActionName(action)}, {"x", position.x}, {"y", position.y}}.dump()
          << '\n';
    m_out.flush();
}

void ReplayRecorder::Finish(uint64_t frames)
{
    m_out << json{{"end", frames}}.dump() << '\n';
    m_out.flush();
}

// Copies the events, so the replay need not outlive the feed.
ReplayFeed::ReplayFeed(Engine& engine, const Replay& replay) : m_engine(engine), m_events(replay.events) {}

void ReplayFeed::BeginFrame()
{
    Input* input = m_engine.GetModule<Input>();
    if (!input) return;
    const uint64_t frame = m_engine.time().frameCount();
    // Takes several events of one frame in order, and catches up on those of frames already past.
    // Events at 3, 3 and 5 give two injections at frame 3 and one at frame 5.
    while (m_next < m_events.size() && m_events[m_next].frame <= frame) {
        const Replay::PointerEvent& e = m_events[m_next++];
        input->InjectPointer(e.action, e.position);
    }
}

} // namespace bc
