/*
 * Checks which lifecycle callbacks a component gets, in what order, and whether they run at once
 * or wait for the next Frame, then how destruction and reparenting behave. A recording component
 * writes "id:callback" lines into a vector owned by the test, and a template fills in its fields
 * before it wakes. The tests clear the log between phases, so that a comparison covers one phase
 * only. Destroy merely marks an object, and the tests call Frame to have the removal carried out.
 */
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace bc;

namespace {

// Writes nothing while log is null, so a Recorder may be added first and given its log later, as
// the weak reference test does.
struct Recorder : Component {
    std::vector<std::string>* log = nullptr;
    std::string id;
    void Rec(const char* what)
    {
        if (log) log->push_back(id + ":" + what);
    }
    void Awake() override { Rec("Awake"); }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override { Rec("Start"); }
    void FixedUpdate() override { Rec("FixedUpdate"); }
    void Update() override { Rec("Update"); }
    void LateUpdate() override { Rec("LateUpdate"); }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }
};

// The closure keeps the id by value but the log as a bare pointer, so the vector must live as long
// as anything made from the template can still get a callback.
Template RecorderTemplate(std::vector<std::string>* log, std::string id)
{
    return [log, id](GameObject& root) {
        auto& r = root.AddComponent<Recorder>();
        r.log = log; // editor-set values are in place before Awake
        r.id = id;
    };
}

} // namespace

TEST(EngineLifecycle, RunsEveryCallbackInOrder)
{
    std::vector<std::string> log; // outlives the engine, whose shutdown still logs
    Engine engine;
    GameObject& o = engine.Instantiation(RecorderTemplate(&log, "a"));
    // Awake and OnEnable have run by the time Instantiation returns; Start waits for the first
    // Frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    log.clear();
    // With the fixed step equal to the frame time, one FixedUpdate is due in this frame and the
    // expected list is exact.
    engine.time().setFixedDeltaTime(1.0f / 60.0f);
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
    log.clear();
    // Both switches report at once, without a Frame, and waking again repeats OnEnable but neither
    // Awake nor Start.
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a:OnDisable", "a:OnEnable"}));
    log.clear();
    engine.Destroy(o);
    EXPECT_TRUE(log.empty()) << "destruction is deferred to the end of the frame";
    engine.Frame(1.0f / 60.0f);
    // Only the last two entries are compared, which leaves open which update callbacks the object
    // still gets in its final frame.
    EXPECT_EQ(log.back(), "a:OnDestroy");
    EXPECT_EQ(log[log.size() - 2], "a:OnDisable");
}

TEST(EngineLifecycle, InactiveObjectWakesOnFirstActivation)
{
    std::vector<std::string> log; // outlives the engine, whose shutdown still logs
    Engine engine;
    GameObject& o = engine.Instantiation([&](GameObject& root) {
        RecorderTemplate(&log, "b")(root);
        // Switched off while the template is still running, so the object is inactive before its
        // components would wake, and Awake is held back.
        root.SetActive(false);
    });
    EXPECT_TRUE(log.empty());
    engine.Frame(0.016f);
    EXPECT_TRUE(log.empty());
    o.SetActive(true);
    engine.Frame(0.016f);
    // Guards the three index reads below; update callbacks may follow them in the same frame.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "b:Awake");
    EXPECT_EQ(log[1], "b:OnEnable");
    EXPECT_EQ(log[2], "b:Start");
}

TEST(EngineLifecycle, WeakReferenceReadsNoneAfterDestruction)
{
    std::vector<std::string> log;
    Engine engine;
    GameObject& parent = engine.CreateObject("parent");
    GameObject& child = engine.CreateObject("child", &parent);
    auto& comp = child.AddComponent<Recorder>();
    comp.log = &log;
    Ref<GameObject> refChild(child);
    Ref<Recorder> refComp(comp);
    // Only the parent is named, yet the child goes with it. Until the frame ends the two checks
    // differ: IsDestroyed is already true while the weak reference still finds the object.
    engine.Destroy(parent);
    EXPECT_TRUE(refChild) << "still there until the end of the frame";
    EXPECT_TRUE(child.IsDestroyed());
    engine.Frame(0.016f);
    EXPECT_FALSE(refChild);
    EXPECT_FALSE(refComp);
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

TEST(EngineLifecycle, DestroyFromUpdateDoesNotDisturbTheWalk)
{
    // Changes the object list in both directions while it is being updated: it destroys its victim
    // and adds another Killer, whose own victim is empty.
    struct Killer : Component {
        Ref<GameObject> victim;
        int updates = 0;
        void Update() override
        {
            ++updates;
            if (victim) engine().Destroy(*victim);
            engine().CreateObject("spawned").AddComponent<Killer>();
        }
    };
    Engine engine;
    auto& a = engine.CreateObject("a").AddComponent<Killer>();
    auto& b = engine.CreateObject("b").AddComponent<Killer>();
    a.victim = Ref<GameObject>(b.gameObject());
    engine.Frame(0.016f);
    // Read through a reference taken before the frame added components, so components have to stay
    // at their address when more are created.
    EXPECT_EQ(a.updates, 1);
    EXPECT_EQ(engine.Find("b"), nullptr);
}

// The order of OnDisable/OnDestroy must not depend on where objects happen to sit in memory, or
// two runs with the same seed would differ.
TEST(EngineLifecycle, DestructionRunsInTheOrderItWasAsked)
{
    std::vector<std::string> log;
    Engine engine;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 12; ++i)
        objects.push_back(&engine.Instantiation(RecorderTemplate(&log, std::to_string(i))));
    engine.Frame(1.0f / 60.0f);
    log.clear();
    // A shuffled order, neither rising nor falling, so that neither creation order nor address
    // order could match it by luck.
    for (int i : {7, 2, 11, 0, 5, 9, 1, 10, 3, 8, 6, 4})
        engine.Destroy(*objects[size_t(i)]);
    engine.Frame(1.0f / 60.0f);
    // Keeps the id in front of ":OnDestroy", so "7:OnDestroy" becomes "7". Other callbacks are
    // dropped, and how they interleave is not tested here.
    std::vector<std::string> destroyed;
    for (const std::string& line : log)
        if (line.ends_with(":OnDestroy")) destroyed.push_back(line.substr(0, line.find(':')));
    EXPECT_EQ(destroyed,
              (std::vector<std::string>{"7", "2", "11", "0", "5", "9", "1", "10", "3", "8", "6", "4"}));
}

TEST(Transform, ReparentingKeepsWorldPlacement)
{
    Engine engine;
    GameObject& p = engine.CreateObject("p");
    p.transform().SetPosition({10, 5, 0});
    p.transform().SetRotation(90);
    p.transform().SetLocalScale({2, 2, 1});
    GameObject& c = engine.CreateObject("c");
    c.transform().SetPosition({12, 5, 0});
    c.SetParent(&p);
    // The child is 2 to the right of the parent. Turned back by 90 degrees that is (0, -2), and
    // divided by the parent's scale of 2 it is (0, -1).
    const Vec3 local = c.transform().localPosition();
    EXPECT_NEAR(local.x, 0, 1e-5);
    EXPECT_NEAR(local.y, -1, 1e-5);
    EXPECT_NEAR(c.transform().position().x, 12, 1e-4);
    EXPECT_NEAR(c.transform().position().y, 5, 1e-4);
    EXPECT_NEAR(c.transform().lossyScale().x, 1, 1e-5);
    const uint64_t v = c.transform().WorldVersion();
    p.transform().SetPosition({0, 0, 0});
    EXPECT_GT(c.transform().WorldVersion(), v) << "a parent's move shows in the child's world version";
    // The same path forwards: local (0, -1) times 2 is (0, -2), turned by 90 degrees (2, 0), and
    // the parent now sits at the origin.
    EXPECT_NEAR(c.transform().position().x, 2, 1e-4);
    EXPECT_NEAR(c.transform().position().y, 0, 1e-4);
}

TEST(EngineLifecycle, DestroyRequestedDuringShutdownIsHarmless)
{
    // A component that removes itself while being created, in the frame the application quits.
    struct SelfRemover : Component {
        // No Frame follows in this test, so the request is still pending when Shutdown begins.
        void Awake() override { engine().Destroy(*this); }
    };
    Engine engine;
    engine.CreateObject("keeper");
    engine.CreateObject("dup").AddComponent<SelfRemover>();
    engine.Shutdown(); // must not touch the freed component afterwards (ASan would say)
    EXPECT_EQ(engine.ObjectCount(), 0u);
}
