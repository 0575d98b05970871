/*
 * Checks how wall pieces are laid along a width and then stretched into a closed chain. UnitPiece
 * makes a piece exactly one unit long, so its x scale in the world is its length and FarEnd can
 * tell where it stops. Align is tried on a single piece, Lay on the number, places and caps of the
 * pieces, and AlignAll on pieces that Lay has just made. Each case builds its own Engine, so no
 * object carries over to the next one. Targets and expected lengths are in world terms, whatever
 * the wall's own offset, scale or turn.
 */
#include "gameplay/WallPartChain.h"
#include "gameplay/BreakableWallPart.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <gtest/gtest.h>

#include <vector>

using namespace bc;
namespace Chain = bc::WallPartChain;

namespace {

/// A unit piece along +x from its origin, with a cap at each end.
void UnitPiece(GameObject& piece)
{
    auto& part = piece.AddComponent<BreakableWallPart>();
    part.m_BorderLeft = &piece.engine().CreateObject("BorderLeft", &piece);
    GameObject& right = piece.engine().CreateObject("BorderRight", &piece);
    // At local x = 1 this cap sits on the far end, and the piece's x scale carries it along when
    // the piece is stretched.
    right.transform().SetLocalPosition({1, 0, 0});
    part.m_BorderRight = &right;
}

/// Where the piece's far end (its right cap) lands in the world.
Vec3 FarEnd(const Transform& piece)
{
    // The scale and turn of the piece and of its parents both count here: a piece with a world
    // length of 1.5 ends 1.5 from its origin.
    return piece.TransformPoint({1, 0, 0});
}

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f)
{
    // Only x and y are compared, since the chain is turned within that plane.
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

} // namespace

TEST(WallPartChain, AlignSpansTheWorldDistanceWhateverTheParentAndKeepsItsTurnOnAVanishingStep)
{
    struct Case {
        const char* name;
        Vec3 parentScale;
        float parentRotation;
        Vec3 from, target;
        float rotationBefore;
        float rotation; // world, degrees
        float length;   // world
    };
    // For the turned parent the step is (-2, 2), hence 135 degrees and a length of √8 = 2.828,
    // with nothing left of the parent's own 90 degrees and 1.5 scale. The last three steps are too
    // short to give a direction, so the turn set beforehand has to stay and the length is about 0.
    const Case cases[] = {
        {"flat, unit parent", {1, 1, 1}, 0, {-1, 0, 0}, {0.5f, 0, 0}, 10, 0, 1.5f},
        {"rising, parent twice as big", {2, 2, 1}, 0, {0, 0, 0}, {1, 1, 0}, 0, 45, 1.41421356f},
        {"falling, parent half as big", {0.5f, 0.5f, 1}, 0, {3, 2, 0}, {4.5f, 0.5f, 0}, 0, -45, 2.12132034f},
        {"parent stretched unevenly", {2, 0.5f, 1}, 0, {0, 0, 0}, {0, -1.2f, 0}, 0, -90, 1.2f},
        {"turned parent", {1.5f, 1.5f, 1}, 90, {1, 1, 0}, {-1, 3, 0}, 0, 135, 2.82842712f},
        {"on its target", {2, 2, 1}, 0, {1, -3, 0}, {1, -3, 0}, 30, 30, 0},
        {"a hair from its target", {1, 1, 1}, 0, {1, -3, 0}, {1 - 1e-7f, -3 + 1e-7f, 0}, 30, 30, 0},
        {"a hair, turned parent", {3, 3, 1}, 20, {0, 0, 0}, {0, -1e-7f, 0}, -15, -15, 0},
    };
    constexpr float kHauteur = 0.8f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        GameObject& wall = engine.CreateObject("Wall");
        // With the wall off the origin, local and world positions differ, so taking one for the
        // other fails the position checks.
        wall.transform().SetLocalPosition({0.25f, -0.5f, 0});
        wall.transform().SetLocalScale(c.parentScale);
        wall.transform().SetLocalRotation(c.parentRotation);
        Transform& piece = engine.CreateObject("Piece", &wall).transform();
        piece.SetPosition(c.from);
        piece.SetRotation(c.rotationBefore);

        Chain::Align(piece, c.from, c.target, kHauteur);

        EXPECT_NEAR(piece.rotation(), c.rotation, 1e-3f);
        EXPECT_NEAR(piece.lossyScale().x, c.length, 1e-5f) << "the piece spans the world distance";
        // The thickness is a world size too: under the parent scaled by 2 the piece needs a local
        // y scale of 0.4 to show 0.8.
        EXPECT_NEAR(piece.lossyScale().y, kHauteur, 1e-5f) << "and keeps the wall's thickness";
        ExpectNear(piece.position(), c.from);
        // The end point is compared only where the parent scales x and y alike; the stretched
        // parent is judged by rotation, scale and position.
        if (c.parentScale.x == c.parentScale.y) ExpectNear(FarEnd(piece), c.target);
    }
}

TEST(WallPartChain, LaysOnePiecePerWholeUnitWithTheOuterCapsHidden)
{
    using Lone = Chain::LonePiece;
    struct Case {
        float largeur;
        Lone lone;
        std::vector<bool> leftCaps, rightCaps; // shown, per piece
    };
    // The pieces number the whole units in the width, so 3.5 gives three and 0.9 none. The
    // lone-piece mode changes the caps only when there is exactly one piece, as the two rows of
    // 3.5 against the two of 1.5 show.
    const Case cases[] = {
        {3.5f, Lone::KeepsRightCap, {false, true, true}, {true, true, false}},
        {3.5f, Lone::HidesBothCaps, {false, true, true}, {true, true, false}},
        {2.0f, Lone::KeepsRightCap, {false, true}, {true, false}},
        {1.5f, Lone::KeepsRightCap, {false}, {true}},
        {1.5f, Lone::HidesBothCaps, {false}, {false}},
        {0.9f, Lone::HidesBothCaps, {}, {}},
        {0.0f, Lone::KeepsRightCap, {}, {}},
    };
    const Vec3 centre{1, -20, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.largeur << " lone "
                                        << (c.lone == Lone::KeepsRightCap ? "keeps right" : "hides both"));
        Engine engine;
        GameObject& wall = engine.CreateObject("Wall");
        wall.transform().SetPosition(centre);
        GameObject& holder = engine.CreateObject("Pieces", &wall);
        GameObject& templatePiece = engine.CreateObject("Template", &holder);
        UnitPiece(templatePiece);

        const auto parts = Chain::Lay(wall, &templatePiece, UnitPiece, c.largeur, c.lone);

        // Holds for the widths that give no piece as well, where the wall is left with nothing
        // visible from the template.
        EXPECT_FALSE(templatePiece.activeSelf()) << "the template piece is hidden";
        // Fatal on purpose: the loop below indexes the cap lists by piece.
        ASSERT_EQ(parts.size(), c.leftCaps.size());
        EXPECT_EQ(Chain::PartCount(c.largeur), int(parts.size()));
        for (size_t i = 0; i < parts.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "piece " << i);
            const BreakableWallPart& part = *parts[i];
            EXPECT_TRUE(part.gameObject().activeSelf());
            EXPECT_EQ(part.gameObject().parent(), &holder) << "beside the template piece";
            // The pieces share the whole width, remainder included: 3.5 over three pieces is a
            // step of 1.1667, starting at 1 - 1.75 = -0.75. An empty chain never gets here, so
            // there is no division by zero.
            const float step = c.largeur / float(parts.size());
            ExpectNear(part.transform().position(), {centre.x - c.largeur / 2 + float(i) * step, centre.y, 0},
                       1e-5f);
            EXPECT_EQ(part.m_BorderLeft->activeSelf(), c.leftCaps[i]);
            EXPECT_EQ(part.m_BorderRight->activeSelf(), c.rightCaps[i]);
        }
    }
}

TEST(WallPartChain, AlignAllJoinsEachPieceToTheNextAndTheLastToTheRightEnd)
{
    // A scaled wall whose middle piece sagged: the chain closes whatever the heights and the scale.
    for (float wallScale : {1.0f, 2.5f}) {
        SCOPED_TRACE(testing::Message() << "wall scale " << wallScale);
        Engine engine;
        GameObject& wall = engine.CreateObject("Wall");
        wall.transform().SetPosition({2, -10, 0});
        wall.transform().SetLocalScale({wallScale, wallScale, 1});
        const float largeur = 4.2f;
        // A null template is accepted, and a width of 4.2 still gives four pieces.
        auto parts = Chain::Lay(wall, nullptr, UnitPiece, largeur, Chain::LonePiece::KeepsRightCap);
        ASSERT_EQ(parts.size(), 4u);
        std::vector<Vec3> at;
        for (const auto& p : parts)
            at.push_back(p->transform().position());
        // Lowering the two middle points makes the chain fall by 0.9, rise by 0.5 and by 0.4, then
        // run level to the end.
        at[1].y -= 0.9f;
        at[2].y -= 0.4f;
        // The pieces stand where they are heading.
        for (size_t i = 0; i < parts.size(); ++i)
            parts[i]->transform().SetPosition(at[i]);
        // The width is not multiplied by the wall's scale: the right end is at x = 4.1 for both
        // scales.
        const Vec3 rightEnd{2 + largeur / 2, -10, 0};

        Chain::AlignAll(parts, at, rightEnd, 0.5f);

        for (size_t i = 0; i < parts.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "piece " << i);
            const Vec3 target = i + 1 < parts.size() ? at[i + 1] : rightEnd;
            ExpectNear(FarEnd(parts[i]->transform()), target);
            EXPECT_NEAR(parts[i]->transform().lossyScale().y, 0.5f, 1e-5f);
        }

        // A piece whose neighbour is gone reaches for the wall's end instead.
        engine.Destroy(parts[2]->gameObject());
        // The handle in the list is expected to read null only once a frame has run after Destroy.
        engine.Frame(1.0f / 60.0f);
        ASSERT_FALSE(parts[2]);
        // The list keeps its four entries with a null one in the middle, so indices still match
        // the points in `at` and AlignAll has to step over the gap.
        Chain::AlignAll(parts, at, rightEnd, 0.5f);
        ExpectNear(FarEnd(parts[1]->transform()), rightEnd);
        ExpectNear(FarEnd(parts[3]->transform()), rightEnd);

        // A piece still on its way is turned as if it stood where it is heading.
        at[0].y += 0.3f;
        Chain::AlignAll(parts, at, rightEnd, 0.5f);
        const Transform& first = parts[0]->transform();
        // Only the point in `at` was raised, not the piece, so the vector from the piece to its
        // far end is compared: it drops 1.2, that is 0.9 plus 0.3.
        ExpectNear(FarEnd(first) - first.position(), at[1] - at[0]);
    }
}
