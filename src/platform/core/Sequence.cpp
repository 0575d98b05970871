/*
 * Plays tweens and callbacks along one shared timeline. The Sequence methods lock a weak handle
 * and forward to SequenceTween, which places items at times in seconds and grows its length; once
 * the tween is gone they do nothing. Building must finish before the sequence starts, since
 * CanEdit refuses later changes. During play, ApplyAt turns progress into a playhead time and
 * Render moves the children and fires the callbacks lying between the old and new playhead.
 */
#include "platform/core/Sequence.h"

#include "platform/core/Log.h"
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

namespace bc {

/// The timeline behind a Sequence handle.
class SequenceTween final : public Tween {
public:
    // Linear by default, so that the playhead runs evenly and children keep their own timing.
    explicit SequenceTween(TweenTarget target) : Tween(std::move(target)) { m_ease = Ease::Linear; }

    bool CanEdit(const char* what) const
    {
        if (IsStarted() || m_ticked || !IsActive()) {
            Log::Error(std::string("Sequence: ") + what +
                       " ignored, the sequence has already started or ended");
            return false;
        }
        return true;
    }

    void InsertTween(float at, const std::shared_ptr<Tween>& child, const char* what)
    {
        if (!CanEdit(what)) return;
        // An expired handle or the sequence itself is dropped without a log message.
        if (!child || child.get() == this) return;
        if (child->m_nested || child->m_ticked || child->IsStarted() || !child->IsActive()) {
            Log::Error(std::string("Sequence: ") + what +
                       " ignored, only a fresh tween (made this frame, not in another sequence) can join");
            return;
        }
        // Must precede the TotalSpan call below, so that the length counts a single pass.
        if (child->loops() < 0 && child->duration() > 0) {
            Log::Warning("Sequence: an endless tween inside a sequence plays once");
            child->SetLoops(1, child->loopType());
        }
        at = std::max(at, 0.0f);
        // Marks the child as taken; a second insertion, here or in another sequence, is then
        // refused.
        child->m_nested = true;
        m_items.push_back({at, child, {}});
        m_lastInsertAt = at;
        // Appending a 2 s tween to a 3 s sequence puts it at 3 and makes the length 5. Joining a 1
        // s tween next also starts it at 3 and leaves the length at 5.
        m_length = std::max(m_length, at + static_cast<float>(child->TotalSpan()));
        m_duration = m_length;
    }

    void InsertCallback(float at, std::function<void()> fn)
    {
        if (!CanEdit("a callback")) return;
        at = std::max(at, 0.0f);
        m_items.push_back({at, nullptr, std::move(fn)});
        m_lastInsertAt = at;
        // A callback takes no time, so it extends the sequence only when placed beyond the current
        // end.
        m_length = std::max(m_length, at);
        m_duration = m_length;
    }

    void AppendInterval(float seconds)
    {
        if (!CanEdit("an interval")) return;
        // The old end becomes the join point, so a Join right after an interval starts together
        // with the interval, while an Append starts after it.
        m_lastInsertAt = m_length;
        m_length += std::max(seconds, 0.0f);
        m_duration = m_length;
    }

    void PrependInterval(float seconds)
    {
        if (!CanEdit("an interval")) return;
        seconds = std::max(seconds, 0.0f);
        // Every item moves along with the join point, so the spacing between items and a following
        // Join stay as they were.
        for (auto& item : m_items)
            item.at += seconds;
        m_lastInsertAt += seconds;
        m_length += seconds;
        m_duration = m_length;
    }

    float length() const { return m_length; }
    float lastInsertAt() const { return m_lastInsertAt; }

protected:
    void Startup() override
    {
        // Items may be inserted in any time order, but Render walks them by time. The stable sort
        // keeps items at equal times in insertion order.
        std::stable_sort(m_items.begin(), m_items.end(),
                         [](const Item& a, const Item& b) { return a.at < b.at; });
    }

    void ApplyAt(int64_t loop, float t) override { Render(Eased(Directed(loop, t)) * m_length); }

    void BeginLoop(int64_t loop) override
    {
        (void)loop;
        // Other loop types leave the playhead where it is, so Render continues from there,
        // backwards if the direction turns.
        if (loopType() == LoopType::Restart) Rewind();
    }

private:
    // Holds either a tween or a callback; a null tween marks a callback item.
    struct Item {
        float at;
        std::shared_ptr<Tween> tween; // or a callback
        std::function<void()> callback;
    };

    // Children that have ended or lost their target are passed over while the rest play on.
    static bool Playable(const Tween& t) { return t.IsActive() && !t.TargetDead(); }
    double ChildPosition(const Item& item, float head) const
    {
        // Converts sequence time to the child's own time. For a child at 1 s with a span of 2 s,
        // heads of 0.5, 2 and 5 give 0, 1 and 2, so a jump past its end still brings it to its
        // final position.
        return std::clamp(static_cast<double>(head) - item.at, 0.0, item.tween->TotalSpan());
    }

    /// Moves the playhead to `head` seconds, playing children and callbacks on the way.
    void Render(float head)
    {
        // Going forward, callbacks run when they lie after the old head and up to the new one.
        // Moving from 2 to 3 runs one at 3 but not one at 2, so repeated calls at the same head
        // don't fire it again.
        if (head >= m_head) {
            for (const Item& item : m_items) {
                if (item.tween) {
                    // Only from its start on: a later child, started in an earlier pass and
                    // rewound since, would otherwise write its start over the playing one.
                    if (head >= item.at && Playable(*item.tween))
                        item.tween->GotoPosition(ChildPosition(item, head));
                } else if (item.at > m_head && item.at <= head && item.callback) {
                    item.callback();
                }
                // A child or callback may have ended this sequence; the remaining items must then
                // not run.
                if (!IsActive()) return;
            }
        } else {
            // Backwards the walk is reversed, so where children share a target the earliest writes
            // last. The callback bounds are mirrored: from 3 to 2, one at 2 runs and one at 3 does
            // not.
            for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
                const Item& item = *it;
                if (item.tween) {
                    if (item.tween->IsStarted() && Playable(*item.tween))
                        item.tween->GotoPosition(ChildPosition(item, head));
                } else if (item.at >= head && item.at < m_head && item.callback) {
                    item.callback();
                }
                if (!IsActive()) return;
            }
        }
        // Updated only after the walk, because each callback is tested against the previous head.
        m_head = head;
    }

    /// Back to the start for the next pass: children show their start values, no callback runs.
    void Rewind()
    {
        // In reverse, so that the earliest child's start value is the one left on a shared target.
        for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
            if (it->tween && it->tween->IsStarted() && Playable(*it->tween)) it->tween->GotoPosition(0.0);
        // Back below 0, so that callbacks at 0 run again in the next pass.
        m_head = -1.0f;
    }

    std::vector<Item> m_items;
    float m_length = 0;
    // Start time of the latest insertion, which Join reuses.
    float m_lastInsertAt = 0;
    float m_head = -1.0f; // before the start, so callbacks at 0 run on the first pass
};

namespace {
SequenceTween* Impl(const std::shared_ptr<Tween>& t)
{
    // The cast is unchecked, so the handle must hold a SequenceTween, as the one made in Create
    // does.
    return static_cast<SequenceTween*>(t.get());
}
} // namespace

Sequence Sequence::Create(TweenManager& manager, TweenTarget target)
{
    auto tween = std::make_shared<SequenceTween>(std::move(target));
    manager.Add(tween);
    return Sequence(tween);
}

Sequence& Sequence::Append(const TweenHandle& tween)
{
    // Appending is an insertion at the current length.
    if (auto s = m_tween.lock()) Impl(s)->InsertTween(Impl(s)->length(), tween.Lock(), "Append");
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween)
{
    if (auto s = m_tween.lock()) Impl(s)->InsertTween(Impl(s)->lastInsertAt(), tween.Lock(), "Join");
    return *this;
}

Sequence& Sequence::Insert(float at, const TweenHandle& tween)
{
    if (auto s = m_tween.lock()) Impl(s)->InsertTween(at, tween.Lock(), "Insert");
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    if (auto s = m_tween.lock()) Impl(s)->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds)
{
    if (auto s = m_tween.lock()) Impl(s)->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn)
{
    if (auto s = m_tween.lock()) Impl(s)->InsertCallback(Impl(s)->length(), std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn)
{
    if (auto s = m_tween.lock()) Impl(s)->InsertCallback(at, std::move(fn));
    return *this;
}

float Sequence::Duration() const
{
    auto s = m_tween.lock();
    // Once the tween is gone the duration reads as 0.
    return s ? Impl(s)->length() : 0.0f;
}

} // namespace bc
