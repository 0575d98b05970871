#include "tools/WallEscape.h"

#include "content/Templates.h"
#include "content/TemplatesBall.h"
#include "core/CohortNames.h"
#include "core/GameLayers.h"
#include "core/GameManager.h"
#include "core/LevelContent.h"
#include "core/LevelManager.h"
#include "core/NbrDePartie.h"
#include "core/Progression.h"
#include "core/RemoteConfigLoader.h"
#include "core/RemoteConfigRecords.h"
#include "device/QualityConfig.h"
#include "device/QualityController.h"
#include "gameplay/Ball.h"
#include "gameplay/BallManager.h"
#include "gameplay/Movable.h"
#include "gameplay/PoolStateManager.h"
#include "gameplay/Teleporter.h"
#include "levelgen/LevelStep.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/sdk/DesktopPublishingSdk.h"
#include "platform/tween/TweenManager.h"
#include "player/BallBucket.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <random>

namespace bc {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
/// Throw speeds, world units per second. A fall through a whole step ends near 28, a bumper
/// throws at most about 22 and gate copies and teleported balls start at rest; 60 is just under
/// the most the physics lets a ball travel in one step of the longest step length.
constexpr float kMinThrowSpeed = 15.0f;
constexpr float kMaxThrowSpeed = 60.0f;
/// Off the wall's normal, both ways.
constexpr float kMaxThrowAngle = 60.0f * kDeg2Rad;
/// Game seconds a thrown ball is watched after its launch.
constexpr float kWatchSeconds = 0.4f;
/// Deeper than this inside a wall, a ball's centre is in it.
constexpr float kInsideDepth = 0.05f;
constexpr int kPlanAttempts = 24;
/// Room left between a dragged gate's edge and the side wall at the end of the drag: at its
/// farthest a gate's edge meets the side wall, and a ball squeezed there is crushed through.
constexpr float kDragRoom = 1.2f;
/// Below a step's top, under its bucket and above its obstacles, where balls are dropped.
constexpr float kDropBelowTop = 17.0f;
constexpr size_t kEscapesKept = 12;
/// The shrinkers' ball scale (radius = scale / 2).
constexpr float kShrunkScale = 0.75f;

using Rng = std::mt19937_64;

float Uniform(Rng& rng, float lo, float hi)
{
    return std::uniform_real_distribution<float>(lo, hi)(rng);
}

size_t Pick(Rng& rng, size_t count)
{
    return std::uniform_int_distribution<size_t>(0, count - 1)(rng);
}

Vec2 Rotate(Vec2 v, float radians)
{
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

/// A collider's shape in world units: a circle, or a polygon's corners counter-clockwise.
struct Outline {
    bool circle = false;
    Vec2 center;
    float radius = 0;
    std::vector<Vec2> points;
};

std::optional<Outline> OutlineOf(const Collider2D& c)
{
    const auto view = c.ShapeView();
    if (!view) return std::nullopt;
    Outline o;
    o.circle = view->circle;
    o.center = view->center;
    o.radius = view->radius;
    o.points.assign(view->corners.begin(), view->corners.begin() + view->cornerCount);
    return o;
}

/// Signed distance from a point to a shape: negative inside.
float Distance(const Outline& shape, Vec2 p)
{
    if (shape.circle) return Vec2::Distance(p, shape.center) - shape.radius;
    const size_t n = shape.points.size();
    bool inside = n >= 3;
    float best = 1e9f;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = shape.points[i], b = shape.points[(i + 1) % n];
        const Vec2 ab = b - a;
        const float len2 = ab.SqrLength();
        const float u = len2 > 0 ? std::clamp(Vec2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, Vec2::Distance(p, a + ab * u));
        // Counter-clockwise: the inside is on the left of every edge.
        if (ab.x * (p.y - a.y) - ab.y * (p.x - a.x) < 0) inside = false;
    }
    return inside ? -best : best;
}

/// A wall's middle: the line along a box's longer side through its centre (`axis`, half length
/// `half`), or a circle's centre (half 0).
struct Middle {
    Vec2 centre, axis, normal;
    float half = 0;
};

Middle MiddleOf(const Outline& shape)
{
    Middle m;
    if (shape.circle || shape.points.size() < 3) {
        m.centre = shape.circle ? shape.center : (shape.points.empty() ? Vec2{} : shape.points[0]);
        return m;
    }
    for (Vec2 p : shape.points)
        m.centre += p / float(shape.points.size());
    const Vec2 e0 = shape.points[1] - shape.points[0], e1 = shape.points[2] - shape.points[1];
    const Vec2 along = e0.SqrLength() >= e1.SqrLength() ? e0 : e1;
    m.axis = along.Normalized();
    m.normal = {-m.axis.y, m.axis.x};
    m.half = along.Length() / 2;
    return m;
}

/// A solid shape a ball can meet: a collider of a static or kinematic body, where it is now and
/// where it was at the last frame.
struct Wall {
    Ref<Collider2D> collider;
    std::string name;
    bool kinematic = false;
    bool live = true; // taking part now (a burst wall's pieces, a pouring bucket's sides do not)
    Outline shape;
    Middle middle, middleBefore;
    Vec2 lo, hi; // bounding box, grown by a ball
};

void Place(Wall& w, const Outline& shape, bool first)
{
    w.shape = shape;
    w.middleBefore = first ? MiddleOf(shape) : w.middle;
    w.middle = MiddleOf(shape);
    constexpr float kGrow = 2.0f;
    w.lo = {1e9f, 1e9f};
    w.hi = {-1e9f, -1e9f};
    auto grow = [&w](Vec2 p, float r) {
        w.lo = {std::min(w.lo.x, p.x - r - kGrow), std::min(w.lo.y, p.y - r - kGrow)};
        w.hi = {std::max(w.hi.x, p.x + r + kGrow), std::max(w.hi.y, p.y + r + kGrow)};
    };
    if (shape.circle) grow(shape.center, shape.radius);
    for (Vec2 p : shape.points)
        grow(p, 0);
}

/// Whether a ball of radius `r` whose centre went from `from` to `to` crossed the middle of the
/// wall, the wall's middle being `before` then and where it is now at the end.
bool Crossed(const Wall& w, const Middle& before, Vec2 from, Vec2 to, float r)
{
    // A static wall the game moves by its transform (a final cup's floor going down as it fills)
    // jumps there: no physics sweeps a jump, so a frame it moved in is not held against it.
    const bool jumped = !w.kinematic && !(w.middle.centre == w.middleBefore.centre);
    if (!w.live || jumped || std::max(from.x, to.x) < w.lo.x || std::min(from.x, to.x) > w.hi.x ||
        std::max(from.y, to.y) < w.lo.y || std::min(from.y, to.y) > w.hi.y)
        return false;
    if (w.middle.half <= 0) {
        // Through a circle's core: the way in passes within half its radius of the centre.
        const Vec2 d = to - from;
        const float len2 = d.SqrLength();
        const float u = len2 > 0 ? std::clamp(Vec2::Dot(w.middle.centre - from, d) / len2, 0.0f, 1.0f) : 0.0f;
        return w.shape.circle && Vec2::Distance(from + d * u, w.middle.centre) < 0.5f * w.shape.radius;
    }
    const float side = Vec2::Dot(from - before.centre, before.normal);
    const float now = Vec2::Dot(to - w.middle.centre, w.middle.normal);
    if ((side < 0) == (now < 0)) return false;
    // A corner cut between two frames is no crossing: keep a ball's radius from the ends.
    const Vec2 at = from + (to - from) * (side / (side - now));
    return std::fabs(Vec2::Dot(at - w.middle.centre, w.middle.axis)) < w.middle.half - r;
}

std::string Text(Vec2 p)
{
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f)", p.x, p.y);
    return buffer;
}

/// "<template>/<collider object>": the object right under a step (or the scene root) names the
/// template the collider came with.
std::string WallName(const GameObject& o)
{
    const GameObject* root = &o;
    while (root->parent() && !root->parent()->GetComponent<LevelStep>() && root->parent()->parent())
        root = root->parent();
    return root == &o ? o.name : root->name + "/" + o.name;
}

/// Tells a thrown ball's watcher when it meets its wall.
struct ContactWatch : Component {
    const Collider2D* wall = nullptr;
    bool met = false;
    void OnCollisionEnter2D(const Collision2D& collision) override
    {
        if (collision.otherCollider == wall) met = true;
    }
};

/// A ball watched from frame to frame: where it was, whether it counts yet, what it is doing.
struct Watch {
    Vec2 previous;
    bool valid = false;
    bool escaped = false;
    /// Its centre was inside a wall at the last frame; where it last was outside every wall.
    bool inside = false;
    bool outsideSeen = false;
    Vec2 lastOutside;
};

/// A ball thrown at a wall, or waiting in a dragged gate's way.
struct Probe {
    GameObject* object = nullptr;
    Rigidbody2D* body = nullptr;
    ContactWatch* contact = nullptr;
    Watch watch;
    bool busy = false;
    size_t wall = 0;
    float radius = 0;
    float age = 0;
    std::string what;
};

/// Remote records as a level asks for them, back at their defaults when it is done.
struct RemoteRecords {
    RemoteRecords() { RemoteConfigLoader::ResetStatics(); }
    ~RemoteRecords() { RemoteConfigLoader::ResetStatics(); }
    RemoteRecords(const RemoteRecords&) = delete;
    RemoteRecords& operator=(const RemoteRecords&) = delete;
};

std::shared_ptr<LevelData> MadeUp(const LevelData& base, const std::string& name)
{
    auto d = std::make_shared<LevelData>(base);
    d->Name = name;
    d->LevelIndex = 1;
    d->NbrStep = {3, 3};
    d->NbrLine = {3, 3};
    d->NbrColumn = {3, 4};
    d->RatioVerticalWall = 1;
    d->RatioBifurcation = 1;
    d->RatioObstacle = 1;
    d->RatioSubstractor = 0.3f;
    d->RatioBreakableWall = 1;
    d->RatioBumper = 1;
    d->RatioTeleporter = 1;
    d->RatioOscillate = 0.5f;
    d->RatioMystery = 0.2f;
    d->DontPutBumperOnFirstStep = false;
    return d;
}

} // namespace

struct WallEscape::Level {
    std::string label;
    std::shared_ptr<const LevelContent> content;
    int level = 1;
    std::string cohort;
    bool pachinko = false;
    bool pitStop = false;
    bool movable = false;
    bool wide = false;
    std::string tierName;
    QualityConfig tier;
};

WallEscape::WallEscape(WallEscapeOptions options) : m_options(std::move(options)) {}

WallEscapeResult WallEscape::Run()
{
    WallEscapeResult result;
    const LevelContentResult loaded = LoadLevelContent(m_options.assetsDir, LevelTemplates());
    std::string error;
    const auto tiers = QualityFile::Load(m_options.assetsDir / "quality.json", error);
    if (!loaded.content || !tiers || loaded.content->regular.empty() || !loaded.content->wide) {
        result.escapes.push_back("content did not load: " + loaded.error + error);
        return result;
    }

    // Made-up levels place every kind of shape: rows of gates with walls and slanted walls,
    // breakable walls, bumpers, teleporters and oscillating gates; pachinko zones and blades; the
    // endings; the pit stop and movable gates; the wide level's buckets.
    const LevelData& base = *loaded.content->regular.front();
    auto gates = std::make_shared<LevelContent>(*loaded.content);
    gates->regular = {MadeUp(base, "escape-gates")};
    gates->special.clear();
    auto zones = std::make_shared<LevelContent>(*gates);
    {
        auto d = MadeUp(base, "escape-zones");
        d->NbrLine = {2, 2};
        d->RatioVariousBifurcation = 1;
        d->RatioPatchinko = 0.5f;
        zones->regular = {d};
    }
    auto wide = std::make_shared<LevelContent>(*gates);
    {
        auto d = MadeUp(*loaded.content->wide, "escape-wide");
        d->RatioOscillate = 1;
        wide->wide = d;
    }

    std::vector<Level> levels;
    levels.push_back({"gates", gates, 1, "", false, true, true, false, "", {}});
    levels.push_back({"zones", zones, 1, "", true, false, false, false, "", {}});
    levels.push_back({"wide, walled ending",
                      wide,
                      1,
                      CohortNames::BreakableWallEnding,
                      false,
                      false,
                      false,
                      true,
                      "",
                      {}});
    for (int n : m_options.gameLevels)
        levels.push_back(
            {"level " + std::to_string(n), loaded.content, n, "", false, false, false, false, "", {}});

    const std::pair<const char*, QualityConfig> tierList[] = {{"low", tiers->android.m_Quality_Low},
                                                              {"mid", tiers->android.m_Quality_Mid},
                                                              {"high", tiers->android.m_Quality_High}};
    for (const auto& [name, tier] : tierList)
        for (Level level : levels) {
            level.tierName = name;
            level.tier = tier;
            RunLevel(level, result);
        }
    return result;
}

void WallEscape::RunLevel(const Level& setup, WallEscapeResult& result)
{
    RemoteRecords records;
    RemoteConfigLoader::PachinkoEndingConfig.UsePachinkoEnding = setup.pachinko;
    RemoteConfigLoader::PitStopConfig.Enabled = setup.pitStop;
    RemoteConfigLoader::PitStopConfig.ShowOnSecond = setup.pitStop;
    RemoteConfigLoader::BiggerLevelConfig.IsEnabled = setup.wide;
    if (setup.movable) {
        RemoteConfigLoader::InteractiveObstacleConfig.IsEnabled = true;
        RemoteConfigLoader::InteractiveObstacleConfig.MovableRatio = 1;
        RemoteConfigLoader::InteractiveObstacleConfig.UseAdForMovable = false;
    }
    // The longest step the game configures: the fixed one, or the adaptive one at its most balls.
    PhysicsSettings& settings = RemoteConfigLoader::PhysicsSettings;
    const float step = std::max(settings.StartOverrideValue, settings.EndQuality);
    settings.StartOverrideValue = step;
    settings.UseAdaptive = false;

    LogCapture quiet;
    Engine engine;
    engine.assetsDir = m_options.assetsDir;
    engine.AddModule<TweenManager>();
    PhysicsWorld& physics = engine.AddModule<PhysicsWorld>();
    physics.SetQueryOnlyLayers(GameLayers::QueryOnly);
    ApplyBallLayerMatrix(physics);
    if (!setup.cohort.empty()) {
        DesktopSdkOptions sdk;
        sdk.recordKinds = AllRemoteRecordKinds();
        sdk.cohort = setup.cohort;
        engine.AddModuleAs<PublishingSdk, DesktopPublishingSdk>(engine, std::move(sdk));
    }
    for (int i = 0; i < 5; ++i)
        NbrDePartie::Add(); // interactive obstacles wait for a few games

    Progression::SetLevel(setup.level);
    LevelManager* levels = nullptr;
    BallManager* balls = nullptr;
    engine.Build([&] {
        GameObject& managers = engine.CreateObject("Managers");
        managers.AddComponent<GameManager>();
        const OsQualityConfig tiers{setup.tier, setup.tier, setup.tier};
        managers.AddComponent<QualityController>().SetConfigs(tiers, tiers);
        levels = &managers.AddComponent<LevelManager>();
        levels->Configure(*setup.content);
        GameObject& pool = engine.CreateObject("BallManager");
        pool.AddComponent<PoolStateManager>();
        balls = &pool.AddComponent<BallManager>();
        balls->m_BallPrefab = BallTemplate();
    });
    Random::InitState(m_options.seed);
    levels->CreateNewLevel();
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    ++result.levelsBuilt;

    std::vector<Wall> walls;
    for (Collider2D* c : engine.FindObjectsOfType<Collider2D>(false)) {
        if (c->isTrigger() || !c->IsSimulated()) continue;
        const Rigidbody2D* rb = c->attachedRigidbody();
        if (rb && rb->bodyType() == RigidbodyType2D::Dynamic) continue;
        if (physics.GetIgnoreLayerCollision(c->physicsLayer(), GameLayers::Ball)) continue;
        auto shape = OutlineOf(*c);
        if (!shape) continue;
        Wall& w = walls.emplace_back();
        w.collider = Ref<Collider2D>(c);
        w.name = WallName(c->gameObject());
        w.kinematic = rb != nullptr;
        Place(w, *shape, true);
    }
    if (walls.empty()) return;

    // One frame of play, then every moving wall's new place.
    auto frame = [&] {
        engine.Frame(kFrame);
        for (Wall& w : walls) {
            const Collider2D* c = w.collider.Get();
            const bool wasLive = w.live;
            w.live = c && c->IsSimulated() && !c->isTrigger();
            if (w.live)
                if (auto shape = OutlineOf(*c)) Place(w, *shape, !wasLive);
        }
    };
    auto describe = [&](const std::string& what, const std::string& wall) {
        return wall + " (" + setup.label + ", " + setup.tierName + " tier, time scale " +
               std::to_string(int(engine.time().timeScale())) + ") " + what;
    };
    auto escape = [&](Watch& watch, const std::string& what, const Wall& w) {
        watch.escaped = true;
        ++result.escaped;
        if (result.escapes.size() < kEscapesKept) result.escapes.push_back(describe(what, w.name));
    };
    // Checks a ball against every wall since the last frame.
    // From one frame to the next (the walls moving as they did), or, for a ball coming out of a
    // wall its centre was in, from where it last was outside every wall: a ball the game put inside
    // a wall (a gate copy on a wall's end) may come out on either side, a ball pressed into one may
    // not come out on the other.
    auto check = [&](Watch& watch, Vec2 at, float r, const std::string& what) {
        bool inside = false;
        for (const Wall& w : walls)
            if (w.live && at.x > w.lo.x && at.x < w.hi.x && at.y > w.lo.y && at.y < w.hi.y &&
                Distance(w.shape, at) < 0) {
                inside = true;
                break;
            }
        const bool judged = watch.valid && !watch.escaped && !inside && (!watch.inside || watch.outsideSeen);
        const Vec2 from = watch.inside ? watch.lastOutside : watch.previous;
        if (judged)
            for (const Wall& w : walls)
                if (Crossed(w, watch.inside ? w.middle : w.middleBefore, from, at, r)) {
                    const float moved = Vec2::Distance(w.middle.centre, w.middleBefore.centre);
                    escape(watch,
                           what + ", through the middle from " + Text(from) + " to " + Text(at) +
                               (moved > 0 ? " (the wall moved " + std::to_string(moved) + ")" : ""),
                           w);
                    break;
                }
        if (!watch.valid) watch.outsideSeen = false;
        if (!inside) {
            watch.lastOutside = at;
            watch.outsideSeen = true;
        }
        watch.inside = inside;
        watch.previous = at;
        watch.valid = true;
    };
    // A thrown ball at rest again: it must not end inside a wall.
    auto checkEnd = [&](Watch& watch, Vec2 at, const std::string& what) {
        if (!watch.escaped)
            for (const Wall& w : walls)
                if (w.live && Distance(w.shape, at) < -kInsideDepth) {
                    escape(watch, what + ", ended inside at " + Text(at), w);
                    break;
                }
    };
    auto clearOfWalls = [&walls](Vec2 p, float radius, const Wall* except) {
        for (const Wall& w : walls)
            if (&w != except && Distance(w.shape, p) < radius) return false;
        return true;
    };

    std::vector<float> scales{setup.tier.BallRadius};
    if (setup.tier.IsBallShrinkerActive) scales.push_back(kShrunkScale);

    // The thrown balls are balls to the physics, but no game trigger takes them for one, and they
    // never meet one another: only the walls count.
    std::vector<Probe> probes(size_t(std::max(1, m_options.ballsAtOnce)));
    for (size_t i = 0; i < probes.size(); ++i) {
        GameObject& o = engine.Instantiation(BallTemplate(), {0, 1000, 0}, 0, nullptr, "Probe");
        o.tag = "Probe";
        o.layer = GameLayers::BallLayers[i % GameLayers::BallLayers.size()];
        o.GetComponent<Collider2D>()->SetReportsCollisions(true);
        if (m_options.discreteBalls)
            o.GetComponent<Rigidbody2D>()->SetCollisionDetection(CollisionDetectionMode2D::Discrete);
        o.SetActive(false);
        probes[i].object = &o;
        probes[i].body = o.GetComponent<Rigidbody2D>();
        probes[i].contact = &o.AddComponent<ContactWatch>();
    }
    balls->ReduceCollision(true);
    auto launch = [&](Probe& p, size_t wall, Vec2 at, Vec2 velocity, float scale) {
        p.object->transform().SetLocalScale({scale, scale, scale});
        p.object->SetActive(true);
        p.body->SetPosition(at);
        p.body->SetVelocity(velocity);
        p.body->SetAngularVelocity(0);
        p.busy = true;
        p.age = 0;
        p.wall = wall;
        p.radius = scale / 2;
        p.watch = {};
        p.contact->wall = walls[wall].collider.Get();
        p.contact->met = false;
    };
    auto retire = [](Probe& p) {
        p.busy = false;
        p.object->SetActive(false);
    };

    Rng rng(m_options.seed * 7919u + std::hash<std::string>{}(setup.label + setup.tierName));
    // A throw: a wall, a side of it (an edge, or a direction round a circle), a point of that side,
    // a ball size, an angle and a speed; the ball starts where it reaches the wall 0.3 to 2.5 steps
    // later, so it meets it at any moment of a step.
    auto plan = [&](Probe& probe) {
        for (int attempt = 0; attempt < kPlanAttempts; ++attempt) {
            const size_t wi = Pick(rng, walls.size());
            const Wall& wall = walls[wi];
            const float scale = scales[Pick(rng, scales.size())];
            const float r = scale / 2;
            Vec2 q, n;
            if (wall.shape.circle) {
                const float a = Uniform(rng, 0, 2 * kPi);
                n = {std::cos(a), std::sin(a)};
                q = wall.shape.center + n * wall.shape.radius;
            } else {
                const auto& pts = wall.shape.points;
                std::vector<float> lengths;
                for (size_t i = 0; i < pts.size(); ++i)
                    lengths.push_back(Vec2::Distance(pts[i], pts[(i + 1) % pts.size()]));
                const size_t i = std::discrete_distribution<size_t>(lengths.begin(), lengths.end())(rng);
                const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
                q = a + (b - a) * (lengths[i] > 4 * r ? Uniform(rng, 0.1f, 0.9f) : 0.5f);
                const Vec2 t = (b - a).Normalized();
                n = {t.y, -t.x};
            }
            const Vec2 dir = Rotate(-n, Uniform(rng, -kMaxThrowAngle, kMaxThrowAngle));
            const float speed = Uniform(rng, kMinThrowSpeed, kMaxThrowSpeed);
            const Vec2 contact = q + n * (r + 0.01f);
            const float back = speed * step * Uniform(rng, 0.3f, 2.5f) + 0.05f;
            const Vec2 start = contact - dir * back;
            if (!clearOfWalls(start, r + 0.02f, nullptr)) continue;
            bool clear = true;
            for (float s = 0.2f; s < back - 0.1f && clear; s += 0.2f)
                clear = clearOfWalls(start + dir * s, r, &wall);
            if (!clear) continue;
            probe.what = "thrown at " + std::to_string(int(speed)) + " u/s, radius " + std::to_string(r);
            launch(probe, wi, start, dir * speed, scale);
            return true;
        }
        return false;
    };

    for (const float timeScale : {1.0f, 3.0f}) {
        engine.time().setTimeScale(timeScale);
        int launched = 0, failures = 0;
        bool busy = true;
        while ((launched < m_options.throwsPerLevel && failures < m_options.throwsPerLevel) || busy) {
            for (Probe& p : probes) {
                if (p.busy || launched >= m_options.throwsPerLevel || failures >= m_options.throwsPerLevel)
                    continue;
                if (plan(p)) {
                    ++launched;
                    ++result.throws;
                    p.watch.previous = p.body->position();
                    p.watch.valid = true;
                } else {
                    ++failures;
                }
            }
            frame();
            busy = false;
            for (Probe& p : probes) {
                if (!p.busy) continue;
                check(p.watch, p.body->position(), p.radius, p.what);
                p.age += engine.time().deltaTime();
                if (p.age < kWatchSeconds) {
                    busy = true;
                    continue;
                }
                checkEnd(p.watch, p.body->position(), p.what);
                if (p.contact->met) {
                    ++result.hits;
                    result.shapesMet.insert(walls[p.wall].name);
                }
                retire(p);
            }
        }

        // Movable gates dragged at their top speed through balls waiting in the way of their edges.
        for (Movable* movable : engine.FindObjectsOfType<Movable>(false)) {
            Rigidbody2D* body = movable->gameObject().GetComponent<Rigidbody2D>();
            if (!body || !body->IsSimulated()) continue;
            const float fromX = body->position().x;
            const float reach = std::max(0.0f, movable->m_posXMax - kDragRoom);
            const float toX = fromX <= 0 ? reach : -reach;
            const float way = toX > fromX ? 1.0f : -1.0f;
            std::vector<size_t> edges;
            for (size_t i = 0; i < walls.size(); ++i) {
                const Collider2D* c = walls[i].collider.Get();
                if (c && !walls[i].shape.circle && c->attachedRigidbody() == body) edges.push_back(i);
            }
            if (edges.empty() || std::fabs(toX - fromX) < 1) continue;
            size_t used = 0;
            for (int k = 0; k < m_options.ballsPerDrag && used < probes.size(); ++k) {
                const size_t wi = edges[size_t(k) % edges.size()];
                const Middle& m = walls[wi].middle;
                const float scale = scales[Pick(rng, scales.size())];
                const float r = scale / 2;
                const float span = std::fabs(m.axis.y) * m.half;
                if (span < 2 * r) continue;
                float front = -1e9f;
                for (Vec2 v : walls[wi].shape.points)
                    front = std::max(front, v.x * way);
                const Vec2 at{way * front + way * (r + Uniform(rng, 0.1f, std::fabs(toX - fromX) * 0.7f)),
                              m.centre.y + Uniform(rng, -span + r, span - r)};
                if (!clearOfWalls(at, r + 0.02f, nullptr)) continue;
                Probe& p = probes[used++];
                p.what =
                    "in the way of a gate dragged at " + std::to_string(int(body->maxMoveSpeed)) + " u/s";
                launch(p, wi, at, {0, 0}, scale);
                p.watch.previous = at;
                p.watch.valid = true;
                ++result.dragged;
            }
            body->MovePosition({toX, body->position().y});
            for (int f = 0; f < 120 && (body->IsMoving() || f < 10); ++f) {
                frame();
                for (size_t i = 0; i < used; ++i)
                    check(probes[i].watch, probes[i].body->position(), probes[i].radius, probes[i].what);
            }
            for (size_t i = 0; i < used; ++i) {
                checkEnd(probes[i].watch, probes[i].body->position(), probes[i].what);
                retire(probes[i]);
            }
        }

        // Balls dropped into every step below its bucket play the level as it is: gates copy them,
        // bumpers throw them, teleporters move them, slides lead them into the next bucket.
        balls->ReduceCollision(false);
        // Every bucket takes what reaches it, as the one being filled does, and hands it back.
        for (BallBucket* bucket : engine.FindObjectsOfType<BallBucket>(false))
            bucket->m_IsReceivingExtraBalls = true;
        const GameManager* game = GameManager::Instance();
        const float halfWidth = levels->HalfScreenWidth() > 0 ? levels->HalfScreenWidth() - 1 : 6;
        for (const Ref<LevelStep>& stepRef : game ? game->m_LevelStepList : std::vector<Ref<LevelStep>>{})
            if (const LevelStep* s = stepRef.Get())
                for (int k = 0; k < m_options.ballsPerStep; ++k) {
                    const float x = Uniform(rng, -halfWidth, halfWidth);
                    (void)balls->RequestBall(BallRequest({x, s->m_PosYMax - kDropBelowTop, 0}));
                }
        if (m_options.discreteBalls)
            for (const auto& [state, slots] : balls->m_Pool->GetItems())
                for (const Ref<Ball>& slot : *slots)
                    if (Ball* b = slot.Get())
                        if (Rigidbody2D* rb = b->m_Rigidbody.Get())
                            rb->SetCollisionDetection(CollisionDetectionMode2D::Discrete);
        std::map<const Ball*, Watch> watches;
        // A ball handed back to the pool comes out again somewhere else: a new ball to watch.
        std::vector<Connection> lives;
        for (const auto& [state, slots] : balls->m_Pool->GetItems())
            for (const Ref<Ball>& slot : *slots)
                if (Ball* b = slot.Get())
                    lives.push_back(b->OnPoolObjectStateChanged.Subscribe(
                        [&watches](Ball& ball, PoolObjectState, PoolObjectState) {
                            watches[&ball].valid = false;
                        }));
        for (float t = 0; t < m_options.dropSeconds; t += engine.time().deltaTime()) {
            frame();
            balls->m_Pool->ForEachEnabled([&](Ball& ball) {
                Watch& w = watches[&ball];
                const Rigidbody2D* rb = ball.m_Rigidbody.Get();
                const Collider2D* c = ball.m_Collider.Get();
                // Held, teleporting or on a bumper's arc (which flies through everything): not yet.
                if (!rb || !c || !c->IsSimulated() || rb->bodyType() != RigidbodyType2D::Dynamic) {
                    w.valid = false;
                    return;
                }
                const float r = 0.5f * ball.transform().lossyScale().x;
                check(w, ball.transform().position().xy(), r, "played");
            });
        }
        result.played += int(watches.size());
        std::vector<Ball*> inPlay;
        balls->m_Pool->ForEachEnabled([&](Ball& ball) { inPlay.push_back(&ball); });
        for (Ball* ball : inPlay)
            balls->RemoveBall(*ball);
        balls->ReduceCollision(true);
    }
    engine.time().setTimeScale(1);
}

} // namespace bc
