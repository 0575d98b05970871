/*
 * Exercises a pool of components: handing members out, taking them back, counting them and walking
 * over the enabled ones. The fixture fills a pool with three free members under an owner object. A
 * test takes a member with CreatePoolable and gives it back by setting its state, and the member's
 * change event carries that to the pool. Two counts are followed throughout: the active one takes
 * in ReadyToDisable members as well as Enabled ones, while the lock one takes in only the Enabled.
 */
#include "gameplay/Pool.h"
#include "gameplay/PoolStateManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

using namespace bc;

namespace {

// The smallest pool member: state, index and the change event.
class Token : public Component, public Poolable<Token> {
public:
    Event<Token&, PoolObjectState, PoolObjectState> OnPoolObjectStateChanged;
    // Counts real transitions only, so a test can tell a repeated request from a change.
    int changes = 0;

    PoolObjectState GetPoolObjectState() const override { return m_state; }
    void SetPoolObjectState(PoolObjectState state) override
    {
        // The new state is stored before the event fires, so a listener that asks the member for
        // its state already gets the new one; the old one reaches it only as an argument. Setting
        // the present state again returns before the event, which keeps a double give-back from
        // being counted twice.
        const PoolObjectState old = m_state;
        m_state = state;
        if (state == old) return;
        ++changes;
        OnPoolObjectStateChanged.Invoke(*this, state, old);
    }
    Connection AddPoolObjectStateChangedListener(StateChangedHandler h) override
    {
        return OnPoolObjectStateChanged.Subscribe(std::move(h));
    }
    Token& GetPoolable() override { return *this; }
    int GetIndex() const override { return m_index; }
    void SetIndex(int i) override { m_index = i; }

private:
    PoolObjectState m_state = PoolObjectState::ReadyToEnable;
    // Stays -1 until SetIndex gives the member its slot number; the tests use that number to look
    // into the pool's lists.
    int m_index = -1;
};

Template TokenTemplate()
{
    return [](GameObject& root) { root.AddComponent<Token>(); };
}

struct PoolTest : ::testing::Test {
    // Declaration order matters: the pool is built from the owner and the owner from the engine.
    // Destruction runs in reverse, so the pool goes while the engine is still there.
    Engine engine;
    PoolStateManager* owner = &engine.CreateObject("Pools").AddComponent<PoolStateManager>();
    std::unique_ptr<Pool<Token>> pool = owner->CreatePool<Token>(TokenTemplate(), 3);

    // Counts the slots of one state's list that hold a member. Slots can be empty, so the length
    // of the list would not give this number.
    int Filled(PoolObjectState s) const
    {
        int n = 0;
        for (const auto& slot : *pool->GetItems().at(s))
            n += slot ? 1 : 0;
        return n;
    }
};

} // namespace

TEST_F(PoolTest, StartsWithFreeInactiveMembersUnderTheOwner)
{
    EXPECT_EQ(pool->Size(), 3);
    EXPECT_EQ(pool->NbActiveInstance(), 0);
    EXPECT_EQ(pool->NbLockInstance(), 0);
    EXPECT_EQ(Filled(PoolObjectState::ReadyToEnable), 3);
    EXPECT_EQ(Filled(PoolObjectState::Enabled), 0);
    for (GameObject* child : owner->gameObject().children())
        EXPECT_FALSE(child->activeSelf());
    EXPECT_TRUE(owner->CreatePool<Token>(TokenTemplate(), 0)->Size() == 0);
}

TEST_F(PoolTest, HandsOutAndTakesBackWithCounts)
{
    Token* a = pool->CreatePoolable({1, 2, 0});
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_EQ(a->transform().position(), (Vec3{1, 2, 0}));
    EXPECT_EQ(pool->NbActiveInstance(), 1);
    EXPECT_EQ(pool->NbLockInstance(), 1);
    // A member sits at its own index in the list of its state, and the same index in the list it
    // left is empty.
    EXPECT_EQ(pool->EnabledObjects()[size_t(a->GetIndex())].Get(), a);
    EXPECT_FALSE((*pool->GetItems().at(PoolObjectState::ReadyToEnable))[size_t(a->GetIndex())]);

    // Moved out from under the owner first, so that the parent check below proves that giving a
    // member back also reattaches it.
    a->gameObject().SetParent(nullptr);
    a->SetPoolObjectState(PoolObjectState::ReadyToEnable);
    EXPECT_EQ(pool->NbActiveInstance(), 0);
    EXPECT_EQ(pool->NbLockInstance(), 0);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_EQ(a->gameObject().parent(), &owner->gameObject());

    // Giving back a member already free changes nothing.
    const int changes = a->changes;
    a->SetPoolObjectState(PoolObjectState::ReadyToEnable);
    EXPECT_EQ(a->changes, changes);
    EXPECT_EQ(pool->NbActiveInstance(), 0);
    EXPECT_EQ(pool->NbLockInstance(), 0);
}

TEST_F(PoolTest, ReadyToDisableCountingRules)
{
    // Free → ReadyToDisable counts as active but stays available.
    Token* free = (*pool->GetItems().at(PoolObjectState::ReadyToEnable))[0].Get();
    free->SetPoolObjectState(PoolObjectState::ReadyToDisable);
    EXPECT_EQ(pool->NbActiveInstance(), 1);
    EXPECT_EQ(pool->NbLockInstance(), 0);
    EXPECT_TRUE(free->gameObject().activeSelf());
    // ReadyToDisable → Enabled: no new count, but now locked.
    free->SetPoolObjectState(PoolObjectState::Enabled);
    EXPECT_EQ(pool->NbActiveInstance(), 1);
    EXPECT_EQ(pool->NbLockInstance(), 1);
    // Enabled → ReadyToDisable: available again, still counted.
    free->SetPoolObjectState(PoolObjectState::ReadyToDisable);
    EXPECT_EQ(pool->NbActiveInstance(), 1);
    EXPECT_EQ(pool->NbLockInstance(), 0);
    // ReadyToDisable → ReadyToEnable: uncounted, no second entry in the free stack.
    free->SetPoolObjectState(PoolObjectState::ReadyToEnable);
    EXPECT_EQ(pool->NbActiveInstance(), 0);
    EXPECT_EQ(pool->NbLockInstance(), 0);

    // Handing everything out still gives three distinct members.
    std::vector<Token*> out;
    for (int i = 0; i < 3; ++i)
        out.push_back(pool->CreatePoolable({}));
    EXPECT_NE(out[0], out[1]);
    EXPECT_NE(out[1], out[2]);
    EXPECT_NE(out[0], out[2]);
    EXPECT_EQ(pool->NbLockInstance(), 3);
    EXPECT_EQ(pool->Size(), 3);
}

TEST_F(PoolTest, GrowsWhenEmptyAndHandsOutAReadyToDisableMember)
{
    Token* rtd = (*pool->GetItems().at(PoolObjectState::ReadyToEnable))[2].Get();
    rtd->SetPoolObjectState(PoolObjectState::ReadyToDisable);
    std::vector<Token*> out;
    // Four requests against three members: two are plainly free, the marked one is available too,
    // and the fourth request makes the pool grow by one. Had the marked member been passed over, a
    // size of 4 could not have met all four requests.
    for (int i = 0; i < 4; ++i)
        out.push_back(pool->CreatePoolable({}));
    EXPECT_EQ(pool->Size(), 4);
    EXPECT_NE(std::find(out.begin(), out.end(), rtd), out.end());
    EXPECT_EQ(pool->NbLockInstance(), 4);
    // The ReadyToDisable member was counted already: handing it out added nothing.
    EXPECT_EQ(pool->NbActiveInstance(), 4);
}

TEST_F(PoolTest, DestroyedMemberStaysLockedAndIsSkipped)
{
    Token* a = pool->CreatePoolable({});
    Token* b = pool->CreatePoolable({});
    engine.Destroy(a->gameObject());
    int seen = 0;
    // The destruction is requested but no frame has run yet, so this walk meets a member that is
    // on its way out. The walk after the frame meets a slot whose member is gone. Both must report
    // only the other member.
    pool->ForEachEnabled([&](Token& t) {
        EXPECT_EQ(&t, b);
        ++seen;
    });
    EXPECT_EQ(seen, 1) << "a member being destroyed is skipped";
    engine.Frame(0.02f);
    seen = 0;
    pool->ForEachEnabled([&](Token&) { ++seen; });
    EXPECT_EQ(seen, 1);
    // Destroying a member is not a change of state, so nothing is given back: both counts stay at
    // 2 with one live member.
    EXPECT_EQ(pool->NbLockInstance(), 2);
    EXPECT_EQ(pool->NbActiveInstance(), 2);
    // It is never handed out again.
    Token* c = pool->CreatePoolable({});
    EXPECT_NE(c, nullptr);
    // The three starting members have indices 0 to 2. Two were handed out at the start and the
    // request above took the last, so this one gets the new index 3.
    EXPECT_EQ(pool->CreatePoolable({})->GetIndex(), 3) << "the pool grows rather than reuse a dead slot";
}

TEST_F(PoolTest, DestroyMembersEmptiesEveryList)
{
    // One member is handed out so that the pool has both enabled and free ones to destroy.
    Token* a = pool->CreatePoolable({});
    (void)a;
    pool->DestroyMembers();
    EXPECT_EQ(pool->Size(), 0);
    engine.Frame(0.02f);
    EXPECT_TRUE(owner->gameObject().children().empty());
}

// A walk inside a walk, with members destroyed outright that only the inner walk meets first:
// the outer walk still sees every live member once.
TEST_F(PoolTest, AWalkInsideAWalkSeesEveryLiveMemberOnce)
{
    std::vector<Token*> members;
    for (int i = 0; i < 5; ++i)
        members.push_back(pool->CreatePoolable({}));
    // The two dead slots lie between live ones, so an inner walk comes across them while the outer
    // walk is still at an earlier member.
    engine.Destroy(members[1]->gameObject());
    engine.Destroy(members[3]->gameObject());
    engine.Frame(0.02f);

    std::vector<Token*> outer;
    std::vector<int> inner;
    pool->ForEachEnabled([&](Token& t) {
        outer.push_back(&t);
        int n = 0;
        pool->ForEachEnabled([&](Token&) { ++n; });
        inner.push_back(n);
    });
    // Both lists are sorted by address because the order of the walk is not under test, only that
    // no live member is missing or repeated.
    std::sort(outer.begin(), outer.end());
    std::vector<Token*> live{members[0], members[2], members[4]};
    std::sort(live.begin(), live.end());
    EXPECT_EQ(outer, live);
    EXPECT_EQ(inner, (std::vector<int>{3, 3, 3}));
}

// What the walk forbids stops a debug build at once, in the act, instead of skipping or repeating
// members later.
TEST_F(PoolTest, ChangingThePoolDuringAWalkIsCaught)
{
#ifdef NDEBUG
    GTEST_SKIP() << "asserts are off in this build";
#else
    // The threadsafe style runs each death test in a freshly started process that goes through
    // this test again up to the statement concerned.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The walk calls its function for enabled members only, so without these hand-outs none of the
    // forbidden changes would take place.
    pool->CreatePoolable({});
    pool->CreatePoolable({});
    struct Case {
        const char* what;
        std::function<void(Token&)> fn;
        const char* message;
    };
    const Case cases[] = {
        {"state change", [](Token& t) { t.SetPoolObjectState(PoolObjectState::ReadyToEnable); },
         "changed state during ForEachEnabled"},
        {"hand-out", // once: each new member would join the walk
         [this, once = true](Token&) mutable {
             if (std::exchange(once, false)) (void)pool->CreatePoolable({});
         },
         "handed out during ForEachEnabled"},
        {"members destroyed", [this](Token&) { pool->DestroyMembers(); }, "destroyed during ForEachEnabled"},
        {"pool destroyed", [this](Token&) { pool.reset(); }, "destroyed by its own ForEachEnabled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The statement runs in a child process, so even the case that resets the pool leaves this
        // process with its pool and both enabled members for the check after the loop.
        EXPECT_DEATH(pool->ForEachEnabled(c.fn), c.message);
    }
    // The same changes once the walk is over are fine.
    std::vector<Token*> walked;
    // Members are gathered first and changed afterwards, the pattern to use when a walk decides
    // which members to give back.
    pool->ForEachEnabled([&](Token& t) { walked.push_back(&t); });
    for (Token* t : walked)
        t->SetPoolObjectState(PoolObjectState::ReadyToEnable);
    EXPECT_EQ(pool->NbActiveInstance(), 0);
#endif
}
