/*
 * Builds a breakable floor as a row of pieces and stretches them into a chain. Lay creates the
 * pieces and returns references to them; AlignAll later takes these with one position each and
 * lets Align turn and scale every surviving piece towards its right neighbour.
 */
#include "gameplay/WallPartChain.h"

#include "gameplay/BreakableWallPart.h"
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace bc::WallPartChain {

namespace {
// A parent flattened to zero on an axis shows nothing whatever the piece's scale: leave it as is.
float Unscaled(float world, float parentScale)
{
    return parentScale != 0 ? world / parentScale : world;
}
} // namespace

int PartCount(float largeur)
{
    // A width of 3.7 gives 3 pieces; a negative width gives none.
    return std::max(0, static_cast<int>(std::floor(largeur)));
}

Vec3 PartPosition(Vec3 centre, float largeur, int i, int count)
{
    // The pieces share the full width: 3 pieces on 3.6 units start at -1.8, -0.6 and 0.6 from the
    // centre. `count` must not be zero.
    return {centre.x - largeur / 2 + static_cast<float>(i) * largeur / static_cast<float>(count), centre.y,
            centre.z};
}

std::vector<Ref<BreakableWallPart>> Lay(GameObject& wall, GameObject* templatePiece,
                                        const Template& partTemplate, float largeur, LonePiece lone)
{
    std::vector<Ref<BreakableWallPart>> parts;
    GameObject* parent = templatePiece ? templatePiece->parent() : &wall;
    if (templatePiece) templatePiece->SetActive(false);
    if (!partTemplate) return parts;
    const int count = PartCount(largeur);
    const Vec3 centre = wall.transform().position();
    for (int i = 0; i < count; ++i) {
        GameObject& piece =
            wall.engine().Instantiation(partTemplate, PartPosition(centre, largeur, i, count), 0, parent);
        BreakableWallPart* part = piece.GetComponent<BreakableWallPart>();
        if (!part) continue;
        const bool first = i == 0, last = i == count - 1;
        if (first)
            if (GameObject* cap = part->m_BorderLeft.Get()) cap->SetActive(false);
        // A lone piece is both first and last, so `lone` decides about its right cap.
        if (last && (!first || lone == LonePiece::HidesBothCaps))
            if (GameObject* cap = part->m_BorderRight.Get()) cap->SetActive(false);
        parts.emplace_back(part);
        piece.SetActive(true);
    }
    return parts;
}

void Align(Transform& part, Vec3 from, Vec3 target, float hauteur)
{
    const Vec2 d = (target - from).xy();
    const float length = d.Length();
    // The direction of a vanishing step is noise: a piece sitting on its neighbour would spin.
    if (length > kMinLength) part.SetRotation(std::atan2(d.y, d.x) * kRad2Deg);
    const Transform* parent = part.parent();
    const Vec3 parentScale = parent ? parent->lossyScale() : Vec3::One();
    // Dividing by the parent's scale cancels it: a length of 1.2 under a parent scaled by 2 needs
    // a local 0.6.
    part.SetLocalScale({Unscaled(length, parentScale.x), Unscaled(hauteur, parentScale.y), 1});
}

void AlignAll(const std::vector<Ref<BreakableWallPart>>& parts, const std::vector<Vec3>& positions,
              Vec3 rightEnd, float hauteur)
{
    assert(positions.size() == parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        BreakableWallPart* part = parts[i].Get();
        if (!part) continue;
        // After a destroyed neighbour the piece stretches to `rightEnd`, across the gap.
        const bool nextThere = i + 1 < parts.size() && parts[i + 1].Get();
        Align(part->transform(), positions[i], nextThere ? positions[i + 1] : rightEnd, hauteur);
    }
}

} // namespace bc::WallPartChain
