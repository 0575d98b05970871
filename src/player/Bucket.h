#pragma once
#include "platform/core/Component.h"

namespace bc {

class Ball;
class Collider2D;

/// Base of the step buckets and of the final bucket: finds the balls entering the bucket's catch
/// area and offers each one to ReceiveBall at most once between two resets of the ball.
class Bucket : public Component {
public:
    /// Value-weighted balls held: values of the balls caught plus balls added directly, minus the
    /// balls released. The number shown on the bucket and drained by a release.
    int NbBallInsideBuffer = 0;

    /// What the bucket does with a ball offered to it.
    virtual void ReceiveBall(Ball& ball) = 0;

    /// The catch test: a collider tagged "Ball" carrying a Ball that has not met this bucket yet
    /// is marked as having met it and handed to ReceiveBall.
    void OnTriggerEnter2D(Collider2D& other) override;
};

/// Sits on a catch area that is not part of its bucket's body (the final bucket has no body of
/// its own, so its slots' triggers cannot be mistaken for the cup) and forwards its entries.
class BucketTrigger : public Component {
public:
    Ref<Bucket> m_Bucket;

    void OnTriggerEnter2D(Collider2D& other) override;
};

} // namespace bc
