/*
 * Turns a skin's description, a pattern and its list of colours, into a ShapePicture made of
 * simple shapes in the unit box. Two tables tie the pattern enums to their names and to the number
 * of colours they need; the name lookups and the colour counts both read them, so a look can be
 * checked before it is drawn. BallPicture and CupPicture then pass one picture through the
 * helpers, adding shapes from back to front, so the order of the calls decides what covers what.
 * The helpers take colours by index, so the look must hold enough of them beforehand.
 */
#include "content/SkinPictures.h"

#include "platform/render/ShapePicture.h"

#include <array>
#include <cassert>
#include <cmath>
#include <string_view>
#include <utility>

namespace bc::SkinPictures {

namespace {

constexpr float kR = 0.5f;     // ball radius in the unit box
constexpr float kWall = 0.06f; // half a cup wall, beyond the inside
constexpr int kArcSteps = 10;  // pieces of a curved line on a ball
const Color kWhite = Color::White();

// Angles run counter-clockwise from the right, with y upwards: Polar(90, 0.5) is the top of the
// ball at (0, 0.5) and Polar(180, 0.5) its left edge.
Vec2 Polar(float degrees, float radius, Vec2 center = {})
{
    return center + Vec2{std::cos(degrees * kDeg2Rad) * radius, std::sin(degrees * kDeg2Rad) * radius};
}

// Spaces the corners evenly from `startDegrees` without repeating the first at the end. The start
// decides how the shape stands: eight corners from 22.5 put two at 67.5 and 112.5, so the top edge
// is level, while five from 90 put one corner straight up.
std::vector<Vec2> Regular(Vec2 center, float radius, int corners, float startDegrees)
{
    std::vector<Vec2> out;
    for (int i = 0; i < corners; ++i)
        out.push_back(Polar(startDegrees + 360.0f * float(i) / float(corners), radius, center));
    return out;
}

/// A pie slice of the ball, from the centre (at most half a turn).
std::vector<Vec2> Wedge(float fromDegrees, float toDegrees)
{
    // The centre and seven points on the rim: a slice of 60 degrees gets a rim point every 10
    // degrees. Beyond half a turn the outline would no longer be convex.
    std::vector<Vec2> out{{0, 0}};
    for (int i = 0; i <= 6; ++i)
        out.push_back(Polar(fromDegrees + (toDegrees - fromDegrees) * float(i) / 6.0f, kR));
    return out;
}

std::vector<Vec2> Rect(Vec2 min, Vec2 max)
{
    return {min, {max.x, min.y}, max, {min.x, max.y}};
}

/// A straight band across the ball through `center`, turned by `degrees`, cut to the ball.
void Band(ShapePicture& p, Vec2 center, float degrees, float halfWidth, Color c)
{
    // d is a unit vector along the band, n reaches half the width to its side. The band runs one
    // unit each way from `center`, twice the ball's radius, so for a centre on the ball its square
    // ends fall outside and the cut alone shapes them.
    const Vec2 d = Polar(degrees, 1), n{-d.y * halfWidth, d.x * halfWidth};
    p.PolygonInCircle({center - d + n, center - d - n, center + d - n, center + d + n}, {}, kR, c);
}

/// A curved line on the ball: a band of the circle (centre, radius) between two angles, cut to the ball.
void Arc(ShapePicture& p, Vec2 center, float radius, float width, float fromDegrees, float toDegrees, Color c)
{
    for (int i = 0; i < kArcSteps; ++i) {
        // The end angle of a piece comes from the same formula as the start angle of the next, so
        // neighbours share an edge without a gap. From -50 to 50 degrees, each of the ten flat
        // pieces turns by 10.
        const float a0 = fromDegrees + (toDegrees - fromDegrees) * float(i) / float(kArcSteps);
        const float a1 = fromDegrees + (toDegrees - fromDegrees) * float(i + 1) / float(kArcSteps);
        const float r0 = radius - width * 0.5f, r1 = radius + width * 0.5f;
        p.PolygonInCircle(
            {Polar(a0, r0, center), Polar(a0, r1, center), Polar(a1, r1, center), Polar(a1, r0, center)}, {},
            kR, c);
    }
}

/// A five-pointed star: a pentagon and its five tips.
void StarShape(ShapePicture& p, Vec2 center, float outer, Color c)
{
    const float inner = outer * 0.42f;
    std::vector<Vec2> pent;
    // The inner corners lie halfway between the tips, at 126, 198, 270, 342 and 54 degrees.
    for (int i = 0; i < 5; ++i)
        pent.push_back(Polar(90.0f + 36.0f + 72.0f * float(i), inner, center));
    p.Polygon(pent, c);
    // (i + 4) % 5 is the corner before i, wrapped round: tip 0 at 90 degrees stands on corner 4 at
    // 54 and corner 0 at 126.
    for (int i = 0; i < 5; ++i)
        p.Polygon(
            {Polar(90.0f + 72.0f * float(i), outer, center), pent[size_t((i + 4) % 5)], pent[size_t(i)]}, c);
}

/// A small four-pointed sparkle.
void Sparkle(ShapePicture& p, Vec2 center, float size, Color c)
{
    // Two thin diamonds crossed at the centre, one upright and one level, each a quarter as wide
    // as it is long.
    p.Polygon({center + Vec2{0, size}, center + Vec2{-size * 0.25f, 0}, center + Vec2{0, -size},
               center + Vec2{size * 0.25f, 0}},
              c);
    p.Polygon({center + Vec2{size, 0}, center + Vec2{0, size * 0.25f}, center + Vec2{-size, 0},
               center + Vec2{0, -size * 0.25f}},
              c);
}

struct BallPatternInfo {
    BallPattern pattern;
    std::string_view name;
    int colors;
};
// The count includes the body and must exceed the highest index BallDetails reads: "orange" goes
// up to c[3] and needs 4. A new pattern takes a row here, a larger array size and a case in
// BallDetails.
constexpr std::array<BallPatternInfo, 21> kBallPatterns{{
    {BallPattern::Plain, "plain", 1},
    {BallPattern::Stripes, "stripes", 3},
    {BallPattern::Segments, "segments", 3},
    {BallPattern::Dots, "dots", 2},
    {BallPattern::Rings, "rings", 2},
    {BallPattern::Face, "face", 3},
    {BallPattern::Gem, "gem", 3},
    {BallPattern::Planet, "planet", 3},
    {BallPattern::Orange, "orange", 4},
    {BallPattern::Watermelon, "watermelon", 2},
    {BallPattern::EightBall, "eightball", 2},
    {BallPattern::Tennis, "tennis", 2},
    {BallPattern::Soccer, "soccer", 2},
    {BallPattern::Eye, "eye", 3},
    {BallPattern::Moon, "moon", 2},
    {BallPattern::Ladybug, "ladybug", 2},
    {BallPattern::Peppermint, "peppermint", 2},
    {BallPattern::Earth, "earth", 3},
    {BallPattern::Basketball, "basketball", 2},
    {BallPattern::Orb, "orb", 3},
    {BallPattern::Star, "star", 2},
}};

struct CupPatternInfo {
    CupPattern pattern;
    std::string_view name;
    int colors;
};
// The inside and the walls take the first two colours, so a pattern's own start at c[2] and no
// count is below 2; "gold" reads up to c[4] and needs 5.
constexpr std::array<CupPatternInfo, 12> kCupPatterns{{
    {CupPattern::Plain, "plain", 2},
    {CupPattern::Stripes, "stripes", 3},
    {CupPattern::Dots, "dots", 3},
    {CupPattern::Planks, "planks", 4},
    {CupPattern::Bricks, "bricks", 3},
    {CupPattern::Glass, "glass", 4},
    {CupPattern::Pot, "pot", 4},
    {CupPattern::Gold, "gold", 5},
    {CupPattern::Ice, "ice", 3},
    {CupPattern::Galaxy, "galaxy", 5},
    {CupPattern::Neon, "neon", 3},
    {CupPattern::Checker, "checker", 3},
}};

// Each case adds the body last, so that Tinted() follows it directly; the planet's far half ring
// therefore has to come before the body, which also hides its middle.
void BallBody(ShapePicture& p, const BallLookDesc& look)
{
    const std::vector<Color>& c = look.colors;
    switch (look.pattern) {
    case BallPattern::Gem:
        p.Polygon(Regular({}, kR, 8, 22.5f), c[0]);
        break;
    case BallPattern::Planet:
        // The far half of the ring, behind the body.
        p.EllipseArc({}, {0.74f, 0.2f}, 0.07f, 0, 180, -20, c[2], 10);
        p.Circle({}, kR, c[0]);
        break;
    default:
        p.Circle({}, kR, c[0]);
        break;
    }
    p.Tinted(); // the body takes the ball's own colour, which the fever changes
}

// Draws over the body that BallBody has just added, so whatever a pattern leaves uncovered shows
// c[0]. Shapes that reach past the rim go through PolygonInCircle, while plain circles, ellipses
// and boxes are either placed inside the ball or meant to stick out.
void BallDetails(ShapePicture& p, const BallLookDesc& look)
{
    const std::vector<Color>& c = look.colors;
    switch (look.pattern) {
    case BallPattern::Plain:
        break;
    case BallPattern::Stripes:
        Band(p, {0, 0}, 0, 0.11f, c[1]);
        Band(p, {0, 0.25f}, 0, 0.045f, c[2]);
        Band(p, {0, -0.25f}, 0, 0.045f, c[2]);
        break;
    // Slice k takes colour k % c.size(). With three colours that gives 0, 1, 2, 0, 1, 2: slices 0
    // and 3 are skipped and stay part of the tinted body. Five colours would leave slices 5 and 0,
    // which are neighbours, both in the body's colour.
    case BallPattern::Segments:
        // A beach ball: six slices in the colours in turn (the body's own showing through), a
        // white cap at the pole.
        for (int k = 0; k < 6; ++k)
            if (const size_t i = size_t(k) % c.size(); i != 0)
                p.Polygon(Wedge(90.0f + 60.0f * float(k), 150.0f + 60.0f * float(k)), c[i]);
        p.Circle({0, 0}, 0.1f, kWhite);
        break;
    case BallPattern::Dots:
        p.Circle({0, 0}, 0.085f, c[1]);
        for (int k = 0; k < 6; ++k)
            p.Circle(Polar(90.0f + 60.0f * float(k), 0.3f), 0.08f, c[1]);
        break;
    // Rings and gaps are all 0.1 wide, from the rim at 0.5 down to the disc of radius 0.1.
    case BallPattern::Rings:
        p.Ring({}, 0.4f, kR, c[1]);
        p.Ring({}, 0.2f, 0.3f, c[1]);
        p.Circle({}, 0.1f, c[1]);
        break;
    case BallPattern::Face:
        p.Circle({-0.28f, -0.08f}, 0.07f, c[2]);
        p.Circle({0.28f, -0.08f}, 0.07f, c[2]);
        p.Ellipse({-0.15f, 0.11f}, {0.055f, 0.085f}, 0, c[1]);
        p.Ellipse({0.15f, 0.11f}, {0.055f, 0.085f}, 0, c[1]);
        // The lower part of a circle, from 205 to 335 degrees, makes the mouth curve upwards at
        // its ends.
        Arc(p, {0, 0.04f}, 0.27f, 0.065f, 205, 335, c[1]);
        break;
    // `outer` has to match the octagon in BallBody, or the facets would not end on the body's
    // corners. The facets are see-through, so the body's tint still shows in them, and `inner` is
    // shifted slightly up and right to make the sides uneven. The modulo joins the last facet to
    // corner 0.
    case BallPattern::Gem: {
        // Facets: a lighter table and alternating light and dark sides.
        const std::vector<Vec2> outer = Regular({}, kR, 8, 22.5f),
                                inner = Regular({0.02f, 0.03f}, 0.27f, 8, 22.5f);
        for (size_t k = 0; k < 8; ++k)
            p.Polygon({inner[k], outer[k], outer[(k + 1) % 8], inner[(k + 1) % 8]},
                      k % 2 ? c[2].WithAlpha(0.45f) : c[1].WithAlpha(0.45f));
        p.Polygon(inner, c[1]);
        p.Polygon({{-0.16f, 0.18f}, {-0.02f, 0.22f}, {-0.12f, 0.06f}}, kWhite.WithAlpha(0.7f));
        break;
    }
    case BallPattern::Planet:
        Band(p, {0, 0.14f}, -20, 0.05f, c[1]);
        Band(p, {0, -0.16f}, -20, 0.08f, c[1]);
        // The near half of the ring, from 180 to 360 degrees. Its size, width and tilt must equal
        // those of the far half in BallBody, or the two halves would not meet beside the ball.
        p.EllipseArc({}, {0.74f, 0.2f}, 0.07f, 180, 360, -20, c[2], 10);
        break;
    case BallPattern::Orange: {
        const Vec2 pores[] = {{-0.2f, 0.2f},  {0.1f, 0.25f},   {0.28f, 0.05f}, {-0.3f, -0.05f},
                              {-0.1f, -0.2f}, {0.18f, -0.22f}, {0.02f, 0.02f}, {-0.05f, -0.38f},
                              {0.35f, -0.2f}, {-0.35f, 0.2f}};
        for (const Vec2& q : pores)
            p.Circle(q, 0.025f, c[1]);
        // The stalk ends at 0.56, past the rim at 0.5, and is deliberately left uncut, as is the
        // leaf.
        p.Box({-0.03f, 0.4f}, {0.03f, 0.56f}, c[3]);
        p.Ellipse({0.14f, 0.5f}, {0.15f, 0.065f}, 25, c[2]);
        break;
    }
    case BallPattern::Watermelon:
        // The bands stand at x = -0.33, -0.11, 0.11 and 0.33 and lean 6 degrees off upright, in
        // turn to either side.
        for (int k = 0; k < 4; ++k)
            Band(p, {-0.33f + 0.22f * float(k), 0}, k % 2 ? 84.0f : 96.0f, 0.05f, c[1]);
        break;
    case BallPattern::EightBall:
        p.Circle({0.04f, 0.08f}, 0.21f, c[1]);
        // Two rings in the body's colour make the figure 8. The upper one reaches down to 0.085
        // and the lower one up to 0.095, so they overlap and read as one sign.
        p.Ring({0.04f, 0.135f}, 0.022f, 0.05f, c[0]);
        p.Ring({0.04f, 0.035f}, 0.028f, 0.06f, c[0]);
        break;
    case BallPattern::Tennis:
        // The circle's centre lies outside the ball, so the seam bends inwards and crosses the
        // middle line at -0.72 + 0.5 = -0.22. The arc's ends are about 0.55 from the ball's
        // centre, so the cut finishes the seam exactly at the rim. The basketball's side seams
        // work the same way.
        Arc(p, {-0.72f, 0}, 0.5f, 0.05f, -50, 50, c[1]);
        Arc(p, {0.72f, 0}, 0.5f, 0.05f, 130, 230, c[1]);
        break;
    case BallPattern::Soccer:
        p.Polygon(Regular({}, 0.16f, 5, 90), c[1]);
        // The outer patches face the sides of the middle one, and each is turned by half a circle
        // from its own direction so that a corner points inwards: patch 0 lies at 126 degrees and
        // starts its corners at 306. At 0.46 from the centre they cross the rim, hence the cut.
        for (int k = 0; k < 5; ++k)
            p.PolygonInCircle(Regular(Polar(90.0f + 36.0f + 72.0f * float(k), 0.46f), 0.15f, 5,
                                      270.0f + 36.0f + 72.0f * float(k)),
                              {}, kR, c[1]);
        break;
    case BallPattern::Eye:
        p.Circle({0.04f, 0.03f}, 0.23f, c[1]);
        p.Circle({0.05f, 0.04f}, 0.11f, c[2]);
        p.Circle({-0.02f, 0.11f}, 0.04f, kWhite);
        break;
    case BallPattern::Moon:
        p.Circle({-0.15f, 0.15f}, 0.12f, c[1]);
        p.Circle({0.2f, -0.05f}, 0.09f, c[1]);
        p.Circle({-0.06f, -0.26f}, 0.07f, c[1]);
        p.Circle({0.18f, 0.26f}, 0.05f, c[1]);
        break;
    case BallPattern::Ladybug:
        // The rectangle is wider and higher than the ball, so the cut turns it into a rounded head
        // above y = 0.3; the line between the wings stops at that height.
        p.PolygonInCircle(Rect({-0.6f, 0.3f}, {0.6f, 0.6f}), {}, kR, c[1]);
        p.PolygonInCircle(Rect({-0.02f, -0.6f}, {0.02f, 0.3f}), {}, kR, c[1]);
        for (float side : {-1.0f, 1.0f}) {
            p.Circle({side * 0.2f, 0.1f}, 0.08f, c[1]);
            p.Circle({side * 0.24f, -0.18f}, 0.07f, c[1]);
            p.Circle({side * 0.1f, -0.34f}, 0.055f, c[1]);
            p.Circle({side * 0.11f, 0.4f}, 0.035f, kWhite);
        }
        break;
    case BallPattern::Peppermint:
        // Slices 0, 2, 4 and 6 of eight are drawn; the four between them are the body.
        for (int k = 0; k < 8; k += 2)
            p.Polygon(Wedge(45.0f * float(k), 45.0f * float(k + 1)), c[1]);
        p.Circle({}, 0.09f, kWhite);
        break;
    case BallPattern::Earth:
        p.Ellipse({-0.16f, 0.12f}, {0.17f, 0.11f}, 30, c[1]);
        p.Ellipse({-0.07f, -0.05f}, {0.09f, 0.17f}, -12, c[1]);
        p.Ellipse({0.22f, -0.16f}, {0.13f, 0.09f}, 20, c[1]);
        p.PolygonInCircle({{0.25f, 0.12f}, {0.6f, 0.1f}, {0.6f, 0.4f}, {0.3f, 0.32f}}, {}, kR, c[1]);
        // The caps at both poles are oversized rectangles that the cut rounds off. They come after
        // the land, so they cover it where the two meet.
        p.PolygonInCircle(Rect({-0.6f, 0.42f}, {0.6f, 0.6f}), {}, kR, c[2]);
        p.PolygonInCircle(Rect({-0.6f, -0.6f}, {0.6f, -0.44f}), {}, kR, c[2]);
        break;
    case BallPattern::Basketball:
        Band(p, {0, 0}, 90, 0.018f, c[1]);
        Band(p, {0, 0}, 0, 0.018f, c[1]);
        Arc(p, {-0.62f, 0}, 0.45f, 0.035f, -60, 60, c[1]);
        Arc(p, {0.62f, 0}, 0.45f, 0.035f, 120, 240, c[1]);
        break;
    case BallPattern::Orb:
        p.Ring({}, 0.28f, 0.36f, c[2]);
        p.Circle({}, 0.18f, c[1]);
        break;
    case BallPattern::Star:
        StarShape(p, {0, -0.01f}, 0.36f, c[1]);
        break;
    }
}

// Draws over the inside and under the walls, which CupPicture adds afterwards. The walls cover the
// outer 0.06 of the box at the sides and bottom, so details may run right up to those edges.
void CupDetails(ShapePicture& p, const CupLookDesc& look)
{
    const std::vector<Color>& c = look.colors;
    switch (look.pattern) {
    case CupPattern::Plain:
        break;
    case CupPattern::Stripes:
        for (int k = 0; k < 5; ++k)
            p.Box({-0.45f + 0.2f * float(k), -0.5f}, {-0.35f + 0.2f * float(k), 0.5f}, c[2]);
        break;
    case CupPattern::Dots:
        // Rows 0 and 2 have three dots at x = -0.32, 0 and 0.32; row 1 has two at -0.16 and 0.16,
        // in the gaps between them.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3 - row % 2; ++col) {
                const float x = (row % 2 ? -0.16f : -0.32f) + 0.32f * float(col);
                p.Circle({x, 0.32f - 0.32f * float(row)}, 0.09f, c[2]);
            }
        break;
    case CupPattern::Planks:
        for (float x : {-0.25f, 0.0f, 0.25f})
            p.Box({x - 0.014f, -0.5f}, {x + 0.014f, 0.5f}, c[2]);
        for (float y : {0.26f, -0.26f})
            p.Box({-0.5f, y - 0.045f}, {0.5f, y + 0.045f}, c[3]);
        break;
    case CupPattern::Bricks:
        // Odd rows shift their joints by half a brick: even rows have them at -0.25, 0 and 0.25,
        // odd rows at -0.375, -0.125, 0.125 and 0.375. These are exact in binary, so the repeated
        // adding does not drift and the loop stops cleanly at 0.5.
        for (int row = 0; row < 5; ++row) {
            const float y = -0.5f + 0.2f * float(row);
            p.Box({-0.5f, y - 0.015f}, {0.5f, y + 0.015f}, c[2]);
            for (float x = row % 2 ? -0.375f : -0.25f; x < 0.5f; x += 0.25f)
                p.Box({x - 0.015f, y}, {x + 0.015f, y + 0.2f}, c[2]);
        }
        break;
    case CupPattern::Glass:
        // The filling reaches up to -0.12, and the strip on its top edge has to follow it to stay
        // visible.
        p.Box({-0.5f, -0.5f}, {0.5f, -0.12f}, c[3]);
        p.Box({-0.5f, -0.16f}, {0.5f, -0.12f}, c[2]);
        p.Polygon({{-0.38f, 0.42f}, {-0.26f, 0.42f}, {-0.34f, -0.4f}, {-0.42f, -0.4f}}, c[2]);
        p.Polygon({{-0.2f, 0.42f}, {-0.16f, 0.42f}, {-0.22f, 0.0f}, {-0.25f, 0.0f}}, c[2]);
        break;
    case CupPattern::Pot:
        // The rim band is wider than the cup: the walls end at 0.56, so 0.06 of it sticks out on
        // either side after they are drawn over it.
        p.Box({-0.62f, 0.26f}, {0.62f, 0.5f}, c[2]);
        for (int k = 0; k < 5; ++k)
            p.Circle({-0.4f + 0.2f * float(k), 0.38f}, 0.035f, c[3]);
        p.Polygon({{-0.12f, -0.1f}, {0, 0.06f}, {0.12f, -0.1f}, {0, -0.26f}}, c[3]);
        break;
    case CupPattern::Gold:
        // The bands' corners lie on the box's edges, because Polygon is given nothing to cut them
        // to.
        p.Polygon({{-0.5f, 0.1f}, {-0.1f, 0.5f}, {0.1f, 0.5f}, {-0.5f, -0.1f}}, c[2]);
        p.Polygon({{-0.2f, -0.5f}, {0.5f, 0.2f}, {0.5f, 0.34f}, {-0.34f, -0.5f}}, c[2]);
        p.Polygon({{0, 0.18f}, {-0.14f, 0}, {0, -0.18f}, {0.14f, 0}}, c[3]);
        for (float side : {-1.0f, 1.0f})
            p.Polygon({{side * 0.3f, 0.11f}, {side * 0.2f, 0}, {side * 0.3f, -0.11f}, {side * 0.4f, 0}},
                      c[4]);
        break;
    case CupPattern::Ice:
        for (int k = 0; k < 6; ++k) {
            const float x = -0.42f + 0.17f * float(k);
            // Long and short icicles alternate, with tips at 0.24 and 0.34.
            const float len = k % 2 ? 0.16f : 0.26f;
            p.Polygon({{x - 0.05f, 0.5f}, {x + 0.05f, 0.5f}, {x, 0.5f - len}}, c[2]);
        }
        p.Stroke({-0.3f, -0.42f}, {-0.1f, -0.1f}, 0.025f, c[2]);
        p.Stroke({-0.1f, -0.1f}, {0.05f, -0.22f}, 0.025f, c[2]);
        p.Stroke({0.2f, 0.05f}, {0.36f, -0.3f}, 0.025f, c[2]);
        break;
    case CupPattern::Galaxy: {
        p.Ellipse({0.05f, -0.05f}, {0.42f, 0.16f}, 25, c[4]);
        const Vec2 stars[] = {
            {-0.34f, 0.34f}, {0.3f, 0.38f}, {-0.05f, 0.22f}, {0.36f, -0.32f}, {-0.3f, -0.3f}};
        for (const Vec2& s : stars)
            Sparkle(p, s, 0.07f, c[2]);
        p.Circle({0.22f, 0.12f}, 0.1f, c[3]);
        break;
    }
    case CupPattern::Neon:
        // A faint wash of the tube colour goes first, under three bars that form a U open at the
        // top. The bars end at 0.4, which leaves a gap of 0.04 to the walls.
        p.Ellipse({0, -0.1f}, {0.42f, 0.36f}, 0, c[2].WithAlpha(0.18f));
        p.Box({-0.4f, -0.4f}, {0.4f, -0.35f}, c[2]);
        p.Box({-0.4f, -0.4f}, {-0.35f, 0.4f}, c[2]);
        p.Box({0.35f, -0.4f}, {0.4f, 0.4f}, c[2]);
        break;
    case CupPattern::Checker:
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col)
                if ((row + col) % 2)
                    p.Box({-0.5f + 0.25f * float(col), -0.5f + 0.25f * float(row)},
                          {-0.25f + 0.25f * float(col), -0.25f + 0.25f * float(row)}, c[2]);
        break;
    }
}

} // namespace

// Names are compared exactly, capitals included, so "Stripes" does not find "stripes".
std::optional<BallPattern> BallPatternNamed(std::string_view name)
{
    for (const BallPatternInfo& info : kBallPatterns)
        if (info.name == name) return info.pattern;
    return std::nullopt;
}

std::optional<CupPattern> CupPatternNamed(std::string_view name)
{
    for (const CupPatternInfo& info : kCupPatterns)
        if (info.name == name) return info.pattern;
    return std::nullopt;
}

int ColorsNeeded(BallPattern pattern)
{
    for (const BallPatternInfo& info : kBallPatterns)
        if (info.pattern == pattern) return info.colors;
    // A pattern without a row still needs its body colour.
    return 1;
}

int ColorsNeeded(CupPattern pattern)
{
    for (const CupPatternInfo& info : kCupPatterns)
        if (info.pattern == pattern) return info.colors;
    // CupPicture reads the inside and wall colours whatever the pattern, so 2 is the least.
    return 2;
}

// The colours play no part. A default look is not plain, since its highlight is on.
bool IsPlainCircle(const BallLookDesc& look)
{
    return look.pattern == BallPattern::Plain && !look.outline && !look.glow && !look.highlight &&
           !look.shadow;
}

// From back to front: glow, shadow or outline, body, details, highlight. The assert checks the
// colour count in debug builds only, so the caller has to ensure it. The shadow's disc of radius
// 0.49 is moved by about 0.11, so roughly 0.1 of it shows at the lower right.
std::shared_ptr<const ShapePicture> BallPicture(const BallLookDesc& look)
{
    assert(int(look.colors.size()) >= ColorsNeeded(look.pattern));
    auto p = std::make_shared<ShapePicture>();
    if (look.glow) p->Circle({}, kR + 0.17f, *look.glow);
    // A soft shadow down and to the right, under the light from the top left that the highlight
    // shows: the ball reads as round, and balls in a pile stay apart.
    // A glow or an outline already sets the ball off its background: no shadow under those.
    if (look.shadow && !look.glow && !look.outline)
        p->Circle({0.07f, -0.09f}, kR * 0.98f, Color::Black().WithAlpha(0.22f));
    // Over the glow and under the body: a round ball leaves a rim 0.04 wide, and a glow shows
    // beyond that from 0.54 to 0.67.
    if (look.outline) p->Circle({}, kR + 0.04f, *look.outline);
    BallBody(*p, look);
    BallDetails(*p, look);
    if (look.highlight) p->Ellipse({-0.18f, 0.2f}, {0.12f, 0.075f}, 35, kWhite.WithAlpha(0.45f));
    return p;
}

// The walls come after the details to trim their edges. Each wall straddles the box's edge, from
// 0.06 outside to 0.06 inside, and all three parts start at -0.56, which fills the lower corners.
// The caps' radius of 0.078 is larger than half a wall, so they bulge a little at the rim.
std::shared_ptr<const ShapePicture> CupPicture(const CupLookDesc& look)
{
    assert(int(look.colors.size()) >= ColorsNeeded(look.pattern));
    auto p = std::make_shared<ShapePicture>();
    p->Box({-0.5f, -0.5f}, {0.5f, 0.5f}, look.colors[0]);
    CupDetails(*p, look);
    const Color wall = look.colors[1];
    p->Box({-0.5f - kWall, -0.5f - kWall}, {-0.5f + kWall, 0.5f}, wall);
    p->Box({0.5f - kWall, -0.5f - kWall}, {0.5f + kWall, 0.5f}, wall);
    p->Box({-0.5f - kWall, -0.5f - kWall}, {0.5f + kWall, -0.5f + kWall}, wall);
    // Rounded caps on the rim.
    p->Circle({-0.5f, 0.5f}, kWall * 1.3f, wall);
    p->Circle({0.5f, 0.5f}, kWall * 1.3f, wall);
    return p;
}

} // namespace bc::SkinPictures
