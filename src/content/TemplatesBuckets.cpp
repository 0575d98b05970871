#include "content/TemplatesBuckets.h"

#include "gameplay/BallCollectFX.h"
#include "gameplay/BreakableWallPart.h"
#include "platform/AnimationCurve.h"
#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/Rigidbody2D.h"
#include "platform/TweenAnimation.h"
#include "platform/WorldText.h"
#include "player/BallBucket.h"
#include "player/FinalBallBucket.h"
#include "player/FinalBreakableWall.h"
#include "player/MultiplierBucket.h"

#include <array>

namespace bc {

namespace {

GameObject& Child(GameObject& parent, const char* name, Vec3 local = {})
{
    GameObject& o = parent.engine().CreateObject(name, &parent);
    o.transform().SetLocalPosition(local);
    return o;
}

BoxCollider2D& Box(GameObject& parent, const char* name, Vec3 local, Vec2 size, float rotation = 0,
                   bool trigger = false)
{
    GameObject& o = Child(parent, name, local);
    o.transform().SetLocalRotation(rotation);
    auto& box = o.AddComponent<BoxCollider2D>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    return box;
}

void MakeBallCollectFx(GameObject& root)
{
    root.name = "BallCollectFX";
    auto& pop = root.AddComponent<TweenAnimation>();
    pop.type = TweenAnimationType::Scale;
    pop.isFrom = true;
    pop.endValue = {0.4f, 0.4f, 0.4f};
    pop.duration = BallBucket::kFxDuration;
    pop.ease = Ease::OutQuad;
    root.AddComponent<BallCollectFX>();
}

// Cup of unit size, sized by FinalBallBucket.Init (width, height, width). The floor node sits at
// the rim and carries the floor one cup height lower, so lowering the node lowers the floor.
FinalBallBucket& MakeCup(GameObject& ending, bool pachinko)
{
    GameObject& root = Child(ending, "FinalBucket");
    auto& bucket = root.AddComponent<FinalBallBucket>();
    bucket.IsPachinko = pachinko;
    bucket.m_HauteurStepMax = 2.0f;
    bucket.m_FxBallCollected = MakeBallCollectFx;

    GameObject& cup = Child(root, "Cup");
    GameObject& n1 = Child(cup, "N1");
    Box(n1, "Floor", {0, -1}, {1, 0.08f});
    GameObject& n2 = Child(cup, "N2");
    Box(n2, "LowerFloor", {0, -1}, {1, 0.08f});
    GameObject& walls = Child(cup, "NColliders");
    Box(walls, "WallLeft", {-0.5f, -0.5f}, {0.06f, 1});
    Box(walls, "WallRight", {0.5f, -0.5f}, {0.06f, 1});
    // The catch area is not part of the cup: it keeps counting after the cup has burst.
    GameObject& trigger = Child(root, "NColliderTrigger");
    BoxCollider2D& area = Box(trigger, "CatchArea", {0, -0.5f}, {0.88f, 1}, 0, true);
    area.gameObject().AddComponent<BucketTrigger>().m_Bucket = &bucket;

    GameObject& text = Child(ending, "Text", {0, 1.5f});
    bucket.m_TextNbrBalls = &text.AddComponent<WorldText>();
    text.SetActive(false);

    bucket.m_CupObject = &cup;
    bucket.m_N1 = &n1;
    bucket.m_N2 = &n2;
    bucket.m_NColliders = &walls;
    bucket.m_NColliderTrigger = &trigger;
    return bucket;
}

} // namespace

void MakeBallBucket(GameObject& root)
{
    auto& body = root.AddComponent<Rigidbody2D>();
    body.SetBodyType(RigidbodyType2D::Kinematic);
    // A drag lands in one physics step: the drag anchors are taken from where the body stands, so
    // a body lagging behind its target would pull the bucket back from the edges. The controlled
    // bucket holds no physical ball and its colliders are off while it pours, so it pushes nothing.
    body.maxMoveSpeed = 1000;
    auto& bucket = root.AddComponent<BallBucket>();
    bucket.m_Rigidbody = &body;
    bucket.m_FxBallCollected = MakeBallCollectFx;

    // N1 bounces, N2 tips over, N3 takes the bucket's size; the cup is drawn in N3's unit space.
    GameObject& n1 = Child(root, "N1");
    GameObject& n2 = Child(n1, "N2");
    GameObject& n3 = Child(n2, "N3");
    BoxCollider2D& bottom = Box(n3, "Bottom", {0, -0.5f}, {1, 0.1f});
    BoxCollider2D& left = Box(n3, "WallLeft", {-0.5f, 0}, {0.08f, 1});
    BoxCollider2D& right = Box(n3, "WallRight", {0.5f, 0}, {0.08f, 1});
    BoxCollider2D& area = Box(n3, "CatchArea", {0, 0.05f}, {0.84f, 0.9f}, 0, true);
    bucket.m_N1 = &n1;
    bucket.m_N2 = &n2;
    bucket.m_N3 = &n3;
    bucket.m_Collider = &bottom;
    bucket.m_ColliderList = {Ref<Collider2D>(&bottom), Ref<Collider2D>(&left), Ref<Collider2D>(&right),
                             Ref<Collider2D>(&area)};
    bucket.m_modeContent = &Child(n3, "ModeContent");

    // The spout does not tip: balls leave straight down from the middle of the bucket.
    bucket.m_PositionBallOut1 = &Child(root, "PositionBallOut1", {0, 0});
    bucket.m_PositionBallOut2 = &Child(root, "PositionBallOut2", {0, -2.2f});

    GameObject& line = Child(root, "LigneViseur");
    line.SetActive(false);
    bucket.m_LigneViseur = &line;

    GameObject& text = Child(root, "Text", {0, 2.4f});
    bucket.m_TextNbrBalls = &text.AddComponent<WorldText>();
    text.SetActive(false);

    bucket.m_HandObject = &Child(root, "Hand", {1.2f, -1.6f});
}

void MakeFinalBucket(GameObject& root)
{
    FinalBallBucket& bucket = MakeCup(root, false);
    // Under the deepest floor (3 cup heights down): what the balls spill onto once the cup bursts.
    GameObject& flat = Child(root, "FlatGround", {0, -12});
    Box(flat, "Ground", {}, {15, 0.5f});
    GameObject& steep = Child(root, "SteepGround", {0, -12});
    Box(steep, "Left", {-3.8f, 1}, {7.8f, 0.5f}, -15);
    Box(steep, "Right", {3.8f, 1}, {7.8f, 0.5f}, 15);
    bucket.m_FlatGround = &flat;
    bucket.m_SteepGround = &steep;
}

void MakePachinkoEnding(GameObject& root)
{
    FinalBallBucket& bucket = MakeCup(root, true);
    bucket.CenterPosition = &Child(root, "CenterPosition", {0, -19});

    // The field: below the lower floor (9 units down), 15 wide, pegs in staggered rows.
    GameObject& field = Child(root, "PachinkoField");
    Box(field, "WallLeft", {-7.75f, -19.5f}, {0.5f, 21});
    Box(field, "WallRight", {7.75f, -19.5f}, {0.5f, 21});
    for (int row = 0; row < 7; ++row) {
        const float y = -11.5f - 2.0f * static_cast<float>(row);
        const float offset = (row % 2) ? 0.9f : 0.0f;
        for (float x = -6.3f + offset; x <= 6.4f; x += 1.8f) {
            GameObject& peg = Child(field, "Peg", {x, y});
            peg.AddComponent<CircleCollider2D>().SetRadius(0.22f);
        }
    }
    // A slow turning cross in the middle of the field, started with the lock.
    GameObject& spinner = Child(field, "Spinner", {0, -18.5f});
    Box(spinner, "BarA", {}, {2.4f, 0.2f});
    Box(spinner, "BarB", {}, {0.2f, 2.4f});
    auto& turn = spinner.AddComponent<TweenAnimation>();
    turn.type = TweenAnimationType::LocalRotate;
    turn.endValue = {0, 0, 360};
    turn.relative = true;
    turn.duration = 4;
    turn.ease = Ease::Linear;
    turn.loops = -1;
    turn.SetEnabled(false);
    bucket._pachinkoAnimations.emplace_back(&turn);

    // Five slots across the bottom; the middle one, where most balls land, counts least.
    constexpr std::array<int, 5> kMultipliers{5, 2, 1, 2, 5};
    for (size_t i = 0; i < kMultipliers.size(); ++i) {
        const float x = -6.0f + 3.0f * static_cast<float>(i);
        GameObject& slot = Child(field, "Slot", {x, -28.5f});
        slot.AddComponent<BoxCollider2D>().SetTrigger(true);
        slot.transform().SetLocalScale({2.6f, 1, 1});
        auto& multiplier = slot.AddComponent<MultiplierBucket>();
        multiplier.Multiplier = kMultipliers[i];
        multiplier._bucket = &bucket;
        GameObject& text = Child(field, "SlotText", {x, -27.2f});
        multiplier._multiplierText = &text.AddComponent<WorldText>();
        if (i + 1 < kMultipliers.size()) Box(field, "Divider", {x + 1.5f, -27.5f}, {0.2f, 3});
    }
    Box(field, "Bottom", {0, -30.2f}, {16, 0.5f});
}

void MakeFinalBreakableWall(GameObject& root)
{
    auto& wall = root.AddComponent<FinalBreakableWall>();
    wall.m_WallPartTemplate = [](GameObject& part) {
        auto& p = part.AddComponent<BreakableWallPart>();
        // A unit segment from its origin to the right; the layout stretches it to the next one.
        Box(part, "Segment", {0.5f, 0}, {1, 1});
        p.m_BorderLeft = &Child(part, "BorderLeft", {0, 0});
        p.m_BorderRight = &Child(part, "BorderRight", {1, 0});
    };
    GameObject& hidden = Child(root, "WallPart");
    hidden.SetActive(false);
    wall.m_WallPartObject = &hidden;
    // Sags most in the middle, not at all at the ends.
    wall.m_CurveWall = AnimationCurve{{0, 0, 0, 0}, {0.5f, -1, 0, 0}, {1, 0, 0, 0}};
}

void MakeClickMask(GameObject& root)
{
    root.layer = Layers::ClickPlane;
    auto& plane = root.AddComponent<BoxCollider2D>();
    plane.SetTrigger(true);
    // Scaled to (100, H + 100): from 0.1 of that above the top to far below the level's end.
    plane.SetOffset({0, -0.4f});
}

} // namespace bc
