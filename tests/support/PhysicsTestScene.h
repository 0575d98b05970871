#pragma once
// Small builders shared by the physics and input tests.
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/TestScene.h"

#include <string>
#include <vector>

namespace bc::test {

/// Records every trigger entry its object receives.
struct TriggerLog : Component {
    std::vector<Collider2D*> entered;
    void OnTriggerEnter2D(Collider2D& other) override { entered.push_back(&other); }
    [[nodiscard]] int CountOf(const Collider2D* c) const
    {
        int n = 0;
        for (auto* e : entered)
            n += e == c;
        return n;
    }
};

/// A test scene with physics where one frame is exactly one physics step.
struct PhysicsScene : TestScene {
    /// `more`: other modules beside the physics.
    explicit PhysicsScene(float stepSeconds = 0.02f, TestSceneOptions more = {})
        : TestScene(WithPhysics(std::move(more), stepSeconds)), step(stepSeconds)
    {
    }

    float step;

    void Steps(int n) { Frames(n, step); }

    /// A dynamic ball: a unit-diameter circle scaled to `radius`, like the game's balls.
    GameObject& Ball(Vec2 p, float radius = 0.45f, int layer = 0, const std::string& name = "ball")
    {
        return engine.Instantiation(
            [radius, layer](GameObject& o) {
                o.layer = layer;
                o.tag = "Ball";
                o.transform().SetLocalScale({radius * 2, radius * 2, 1});
                o.AddComponent<Rigidbody2D>();
                o.AddComponent<CircleCollider2D>();
                o.AddComponent<TriggerLog>();
            },
            {p.x, p.y, 0}, 0, nullptr, name);
    }

    /// A static box (no rigid body), solid or trigger.
    GameObject& Box(Vec2 p, Vec2 size, bool trigger = false, float rotation = 0,
                    const std::string& name = "box")
    {
        return engine.Instantiation(
            [size, trigger](GameObject& o) {
                auto& box = o.AddComponent<BoxCollider2D>();
                box.SetSize(size);
                box.SetTrigger(trigger);
                o.AddComponent<TriggerLog>();
            },
            {p.x, p.y, 0}, rotation, nullptr, name);
    }

private:
    static TestSceneOptions WithPhysics(TestSceneOptions o, float step)
    {
        o.physics = true;
        o.physicsStep = step;
        return o;
    }
};

inline Rigidbody2D& Body(GameObject& o)
{
    return *o.GetComponent<Rigidbody2D>();
}
inline Collider2D& Col(GameObject& o)
{
    return *o.GetComponent<Collider2D>();
}
inline TriggerLog& Entries(GameObject& o)
{
    return *o.GetComponent<TriggerLog>();
}

} // namespace bc::test
