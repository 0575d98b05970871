#pragma once
#include <vector>

class b2Body;

namespace bc {

namespace detail {
struct BodyLink;
}

/// Continuous collision where a body can really pass through something in one step, and nowhere
/// else. Box2D 2.4's own pass (world-wide) walks every contact again for each time-of-impact event
/// it finds, so a pile resting against walls costs more than linearly; the world runs without it
/// and this class does the sweeps instead, after each step:
/// - a body whose move in the step was more than half its smallest extent (a ball: more than half
///   its radius) is swept from where it started to where it ended against the static and
///   kinematic shapes it meets; slower bodies cannot get their centre past a wall's surface in one
///   step, however thin the wall, so they keep the discrete result;
/// - a kinematic body that moved more than half its smallest extent sweeps the dynamic bodies in
///   its way, asleep ones included;
/// - at the first touch the body is put back where it touched, keeping its velocity (the contact
///   of the next step stops or bounces it); hit by a kinematic body, it is carried along with it
///   for the rest of the step. A body already touching a shape is swept as a circle of half its
///   extent round its centroid, so it slides on instead of stopping;
/// - a body sunk into a static or kinematic shape deeper than a quarter of its extent (a pile
///   pressing it in, step after step) is pushed back out to that depth.
/// So no body's centre ever reaches the surface of a wall, whatever the wall's thickness.
/// Bodies whose Rigidbody2D asks for discrete collision are never swept.
class ContinuousCollision {
public:
    ContinuousCollision();
    ContinuousCollision(const ContinuousCollision&) = delete;
    ContinuousCollision& operator=(const ContinuousCollision&) = delete;

    /// Right before the step: notes where every awake moving body of `links` starts.
    void Begin(const std::vector<detail::BodyLink*>& links);
    /// Right after it (`step`: its length, seconds): sweeps the bodies that need it and moves back
    /// those that went through.
    void End(float step);

    /// Bodies swept, bodies put back where they first touched, and contacts pushed out of a wall
    /// by the last End.
    [[nodiscard]] int swept() const { return m_swept; }
    [[nodiscard]] int stopped() const { return m_stopped; }
    [[nodiscard]] int pushed() const { return m_pushed; }

private:
    struct Start {
        b2Body* body = nullptr;
        detail::BodyLink* link = nullptr;
        float x = 0, y = 0, angle = 0; // centre of mass and angle at the start of the step
        bool kinematic = false;
        bool sweep = false;
    };
    [[nodiscard]] bool Moved(const Start& s) const;
    void MarkInWayOf(const Start& kinematic);
    void Sweep(const Start& s, float step);
    /// Pushes the bodies touching this static or kinematic body back to kDeepestShare.
    void KeepOut(b2Body& wall);
    [[nodiscard]] const Start* StartOf(b2Body* body) const;

    std::vector<Start> m_starts;
    std::vector<b2Body*> m_walls; // static and kinematic bodies with a solid fixture
    int m_swept = 0;
    int m_stopped = 0;
    int m_pushed = 0;
};

} // namespace bc
