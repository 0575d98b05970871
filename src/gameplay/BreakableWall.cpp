#include "gameplay/BreakableWall.h"

#include "core/RemoteConfigLoader.h"
#include "gameplay/WallPartChain.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/WorldText.h"

namespace bc {

void BreakableWall::Init(int _Goal, float _Largeur, float _Hauteur, bool hasReward)
{
    m_Goal = _Goal;
    m_Largeur = _Largeur;
    m_Hauteur = _Hauteur;
    m_goalText = std::to_string(_Goal);
    if (WorldText* text = m_TextGoal.Get()) text->SetText(m_goalText);
    HasReward = hasReward;
    if (GameObject* bubble = BubbleArea.Get()) bubble->SetActive(hasReward);
    m_NbrPart = WallPartChain::PartCount(_Largeur);
    m_AmplitudeYMax = 0.2f * _Largeur;
    if (BoxCollider2D* area = m_BoxCollider.Get()) {
        area->SetSize({_Largeur, 3});
        area->SetOffset({0, 1.5f});
    }

    m_WallPartList = WallPartChain::Lay(gameObject(), m_WallPartObject.Get(), m_WallPartTemplate, _Largeur,
                                        WallPartChain::LonePiece::KeepsRightCap);
    UpdateWallPartSizeDirection();

    if (HasReward && !RewardAlreadyInitiated) {
        if (GameObject* star = StarObject.Get()) star->SetActive(false);
        if (GameObject* coin = CoinObject.Get()) coin->SetActive(false);
        RewardAlreadyInitiated = true;
        // No skin can be offered without a shop to draw it from: the item weight is then 0.
        const BreakableMysteryPrize& prize = RemoteConfigLoader::MysteryPrize;
        const float itemWeight = 0;
        const float r = Random::Range(0.0f, prize.StarChance + itemWeight);
        if (r < prize.StarChance || itemWeight <= 0) {
            SelectedReward = BreakableReward::Stars;
            if (GameObject* star = StarObject.Get()) star->SetActive(true);
        } else {
            SelectedReward = BreakableReward::Item;
        }
    }
}

void BreakableWall::UpdateWallPartSizeDirection()
{
    const Vec3 p = transform().position();
    WallPartChain::AlignAll(m_WallPartList, {p.x + m_Largeur / 2, p.y, p.z}, m_Hauteur);
}

} // namespace bc
