/*
 * Narrows trigger entries down to balls this bucket has not met yet, with the ball's own hit list
 * as the memory.
 */
#include "player/Bucket.h"

#include "gameplay/Ball.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

#include <algorithm>

namespace bc {

void Bucket::OnTriggerEnter2D(Collider2D& other)
{
    GameObject& object = other.gameObject();
    if (object.tag != "Ball") return;
    Ball* ball = object.GetComponent<Ball>();
    if (!ball) return;
    auto& hits = ball->BallBucketsHitList;
    const bool met =
        std::any_of(hits.begin(), hits.end(), [this](const Ref<Bucket>& b) { return b == this; });
    if (met) return;
    // Recorded before ReceiveBall, so the ball already counts as met while its catch runs;
    // FinalBallBucket::Trim looks for this entry later.
    hits.emplace_back(this);
    ReceiveBall(*ball);
}

void BucketTrigger::OnTriggerEnter2D(Collider2D& other)
{
    if (Bucket* bucket = m_Bucket.Get()) bucket->OnTriggerEnter2D(other);
}

} // namespace bc
