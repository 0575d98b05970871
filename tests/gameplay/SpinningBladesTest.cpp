/*
 * Drops balls on one side of a bar held by a spring at its other end, and checks that the bar
 * turns, the held end stays close to its place and the balls fall clear.
 */
#include "support/PlayFixture.h"

#include "content/Templates.h"
#include "gameplay/Ball.h"
#include "gameplay/SpinningBlades.h"
#include "platform/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace bc;
using bc::test::PlayFixture;

TEST(SpinningBladesTest, BallsKnockTheBarAboutWhileItsSpringHoldsItsEnd)
{
    PlayFixture f;
    GameObject& o = f.engine.Instantiation(BuildSpinningBlades, {0, -10, 0});
    SpinningBlades& blades = *o.GetComponent<SpinningBlades>();
    blades.Init(4.4f, 0.5f);
    // World position of the bar's right end at the start: centre 0 plus half of the length 4.4.
    // The balls land left of the centre, at x from -1.8 to -1.05.
    const Vec2 pin{2.2f, -10};

    std::vector<Ball*> balls;
    for (int i = 0; i < 8; ++i) {
        balls.push_back(f.Spawn(1, {-1.8f + 0.25f * float(i % 4), -6, 0}).front());
        f.Frames(8);
    }
    float turned = 0, stretched = 0;
    for (int i = 0; i < 240; ++i) {
        f.Frame();
        turned = std::max(turned, std::fabs(o.transform().rotation()));
        stretched = std::max(stretched, Vec2::Distance(o.transform().TransformPoint({2.2f, 0, 0}).xy(), pin));
    }
    EXPECT_GT(turned, 10.0f) << "the balls turn the bar";
    EXPECT_LT(stretched, 1.0f) << "its end stays on its spring";
    for (const Ball* b : balls)
        EXPECT_LT(b->transform().position().y, -11.0f) << "no ball stays on the bar";
}
