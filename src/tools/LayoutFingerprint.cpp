/*
 * Turns the objects of a built scene into a list of rounded records and hashes that list into a
 * short text. Entries walks the scene one component type at a time, Placed fills each record from
 * the object's transform through Tenths, and Hash mixes the sorted records byte by byte. No state
 * is kept between calls. LevelRunReporter runs both as soon as a level is created, before its
 * objects move.
 */
#include "tools/LayoutFingerprint.h"

#include "gameplay/BreakableWall.h"
#include "gameplay/Bumper.h"
#include "gameplay/Deletable.h"
#include "gameplay/Movable.h"
#include "gameplay/Multiplicator.h"
#include "gameplay/Obstacle.h"
#include "gameplay/Oscillate.h"
#include "gameplay/SaggingWall.h"
#include "gameplay/SpinningBlades.h"
#include "gameplay/Substractor.h"
#include "gameplay/Teleporter.h"
#include "levelgen/LevelStep.h"
#include "levelgen/PatternWall.h"
#include "platform/core/Engine.h"
#include "player/BallBucket.h"
#include "player/FinalBallBucket.h"
#include "player/PitStopController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bc {

namespace {

// Rounds to the nearest tenth and keeps it as a whole number: 1.26 gives 13, -0.44 gives -4. Small
// float noise therefore seldom reaches the hash.
int Tenths(float v)
{
    return int(std::lround(v * 10));
}

// Width and height come from the world scale, not from a drawn size; the turn is rounded to whole
// degrees.
LayoutFingerprint::Entry Placed(const Component& c, std::string kind, int value = 0)
{
    const Transform& t = c.transform();
    const Vec3 p = t.position();
    const Vec3 s = t.lossyScale();
    return {std::move(kind), value,      Tenths(p.x), Tenths(p.y), int(std::lround(t.rotation())),
            Tenths(s.x),     Tenths(s.y)};
}

} // namespace

std::vector<LayoutFingerprint::Entry> LayoutFingerprint::Entries(const Engine& engine)
{
    std::vector<Entry> out;
    for (const LevelStep* step : engine.FindObjectsOfType<LevelStep>()) {
        Entry e = Placed(*step, "step");
        // A step's height is its vertical span instead of its scale: from -2.5 to 9.8 gives 123.
        e.height = Tenths(step->m_PosYMax - step->m_PosYMin);
        out.push_back(e);
    }
    for (const BallBucket* b : engine.FindObjectsOfType<BallBucket>())
        out.push_back(Placed(*b, "bucket"));
    for (const FinalBallBucket* b : engine.FindObjectsOfType<FinalBallBucket>())
        out.push_back(Placed(*b, "final"));
    for (const PatternWall* w : engine.FindObjectsOfType<PatternWall>())
        out.push_back(Placed(*w, "wall"));
    for (const SaggingWall* w : engine.FindObjectsOfType<SaggingWall>()) {
        // Breakable walls turn up in the SaggingWall search, so the cast tells the two apart. Only
        // a breakable wall has a goal to record.
        const auto* breakable = dynamic_cast<const BreakableWall*>(w);
        out.push_back(Placed(*w, breakable ? "breakable" : "sagging", breakable ? breakable->m_Goal : 0));
    }
    for (const SpinningBlades* b : engine.FindObjectsOfType<SpinningBlades>())
        out.push_back(Placed(*b, "blades"));
    for (const PitStopController* p : engine.FindObjectsOfType<PitStopController>())
        out.push_back(Placed(*p, "pit"));
    // The first cast that fits names the kind; an obstacle that fits none stays "obstacle" with
    // value 0.
    for (const Obstacle* o : engine.FindObjectsOfType<Obstacle>()) {
        std::string kind = "obstacle";
        int value = 0;
        if (const auto* m = dynamic_cast<const Multiplicator*>(o)) {
            kind = "x";
            value = m->m_operator;
        } else if (const auto* s = dynamic_cast<const Substractor*>(o)) {
            kind = "-";
            value = s->m_operator;
        } else if (dynamic_cast<const Bumper*>(o)) {
            kind = "bumper";
        } else if (dynamic_cast<const Teleporter*>(o)) {
            kind = "teleporter";
        }
        // A hidden gate is part of what was placed: the mystery is a kind of its own.
        if (o->m_hideObstacle) kind += "?";
        // The marks are appended in a fixed order, so the same mix of traits gives the same text:
        // a hidden, oscillating multiplying gate is "x?~".
        const GameObject& g = o->gameObject();
        if (g.GetComponent<Oscillate>()) kind += "~";
        if (g.GetComponent<Movable>()) kind += "<>";
        if (g.GetComponent<Deletable>()) kind += "#";
        out.push_back(Placed(*o, kind, value));
    }
    // Sorting removes the order in which the engine found the objects. Entries compare by kind
    // first, then by value and position.
    std::sort(out.begin(), out.end());
    return out;
}

std::string LayoutFingerprint::Hash(std::vector<Entry> entries)
{
    std::sort(entries.begin(), entries.end());
    // The FNV-1a offset basis; the multiplier in mix is the 64-bit FNV prime.
    uint64_t h = 0xcbf29ce484222325ull;
    auto mix = [&h](const void* data, size_t n) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) {
            h ^= bytes[i];
            h *= 0x100000001b3ull;
        }
    };
    for (const Entry& e : entries) {
        mix(e.kind.data(), e.kind.size());
        // Six 32-bit numbers, 24 bytes per entry, mixed in memory order. Reordering or adding a
        // field changes the hashes, so they no longer compare with those in earlier reports.
        const int32_t numbers[] = {e.value, e.x, e.y, e.turn, e.width, e.height};
        // A separator so that the kind's text cannot run into the numbers.
        const char sep = '\0';
        mix(&sep, 1);
        mix(numbers, sizeof numbers);
    }
    // Sixteen digits and the closing zero; the format pads small values with leading zeros.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

} // namespace bc
