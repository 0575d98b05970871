#include "gameplay/BreakableWall.h"

#include "gameplay/BreakableWallPart.h"
#include "core/RemoteConfigLoader.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/WorldText.h"

#include <cmath>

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
    m_NbrPart = int(std::floor(_Largeur));
    m_AmplitudeYMax = 0.2f * _Largeur;
    if (BoxCollider2D* area = m_BoxCollider.Get()) {
        area->SetSize({_Largeur, 3});
        area->SetOffset({0, 1.5f});
    }

    GameObject* partTemplate = m_WallPartObject.Get();
    GameObject* partParent = partTemplate ? partTemplate->parent() : &gameObject();
    if (partTemplate) partTemplate->SetActive(false);
    const Vec3 p = transform().position();
    for (int i = 0; i < m_NbrPart && m_WallPartTemplate; ++i) {
        const Vec3 at{p.x - _Largeur / 2 + float(i) * _Largeur / float(m_NbrPart), p.y, p.z};
        GameObject& piece = engine().Instantiation(m_WallPartTemplate, at, 0, partParent);
        BreakableWallPart* part = piece.GetComponent<BreakableWallPart>();
        if (!part) continue;
        if (i == 0) {
            if (GameObject* cap = part->m_BorderLeft.Get()) cap->SetActive(false);
        } else if (i == m_NbrPart - 1) {
            if (GameObject* cap = part->m_BorderRight.Get()) cap->SetActive(false);
        }
        m_WallPartList.emplace_back(part);
        piece.SetActive(true);
    }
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
    const Vec3 rightEnd{p.x + m_Largeur / 2, p.y, p.z};
    for (size_t i = 0; i < m_WallPartList.size(); ++i) {
        BreakableWallPart* part = m_WallPartList[i].Get();
        if (!part) continue;
        BreakableWallPart* next = i + 1 < m_WallPartList.size() ? m_WallPartList[i + 1].Get() : nullptr;
        const Vec3 target = next ? next->transform().position() : rightEnd;
        const Vec2 d = (target - part->transform().position()).xy();
        if (d.Length() > 1e-6f) part->transform().SetRotation(std::atan2(d.y, d.x) * kRad2Deg);
        part->transform().SetLocalScale({d.Length(), m_Hauteur, 1});
    }
}

} // namespace bc
