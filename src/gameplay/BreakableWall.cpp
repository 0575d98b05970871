/*
 * Lays out a wall with a ball goal, turns the tally of balls into a charge, and pays out a prize
 * at the burst. Init draws the prize at most once, and SelectedReward and collectible carry that
 * choice to OnExplosed. Balls arrive through OnTriggerEnter2D or directly through ReceiveBall,
 * which drives the inherited UpdateCharge and Explose. OnDeformed and OnExplosed add the label and
 * prize work to the inherited wall.
 */
#include "gameplay/BreakableWall.h"

#include "core/GameManager.h"
#include "core/RemoteConfigLoader.h"
#include "core/StarManager.h"
#include "meta/ShopManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Renderable.h"
#include "platform/render/WorldText.h"

namespace bc {

namespace {
constexpr float kBandHeight = 3.0f;
constexpr int kPrizeStars = 3;
// A skin prize draws over the bubble.
constexpr int kPrizeDepth = 21;
} // namespace

void BreakableWall::Init(int _Goal, float _Largeur, float _Hauteur, bool hasReward)
{
    m_Goal = _Goal;
    m_goalText = std::to_string(_Goal);
    if (WorldText* text = m_TextGoal.Get()) text->SetText(m_goalText);
    HasReward = hasReward;
    if (GameObject* bubble = BubbleArea.Get()) bubble->SetActive(hasReward);
    if (BoxCollider2D* area = m_BoxCollider.Get()) {
        area->SetSize({_Largeur, kBandHeight});
        area->SetOffset({0, kBandHeight / 2});
    }
    LayParts(_Largeur, _Hauteur, 0.2f * _Largeur, WallPartChain::LonePiece::KeepsRightCap);

    // A repeated Init keeps the first prize: the flag stops a second draw and a second picture
    // under the holder.
    if (HasReward && !RewardAlreadyInitiated) {
        if (GameObject* star = StarObject.Get()) star->SetActive(false);
        if (GameObject* coin = CoinObject.Get()) coin->SetActive(false);
        RewardAlreadyInitiated = true;
        const BreakableMysteryPrize& prize = RemoteConfigLoader::MysteryPrize;
        // Without the drawer shop no skin is drawn at all (nor any random number for one), so the
        // game plays as it does without skins.
        const GameManager* gm = GameManager::Instance();
        const ShopManager* shop = ShopManager::Instance();
        const bool skins = gm && gm->ShopActivated() && shop;
        collectible = skins ? shop->GetRandomItem() : nullptr;
        const float itemWeight = skins && shop->ItemsAvailable() ? prize.ItemChance : 0.0f;
        // The two chances are weights and need not add up to 1 or 100. With StarChance 3 and
        // ItemChance 1, r runs from 0 to 4: 2.5 gives stars and 3.5 the skin. A zero item weight
        // or a null collectible ends in stars.
        const float r = Random::Range(0.0f, prize.StarChance + itemWeight);
        if (r < prize.StarChance || itemWeight <= 0 || !collectible) {
            SelectedReward = BreakableReward::Stars;
            if (GameObject* star = StarObject.Get()) star->SetActive(true);
        } else {
            SelectedReward = BreakableReward::Item;
            ShowSkinPrize();
        }
    }
}

void BreakableWall::ShowSkinPrize()
{
    GameObject* holder = (collectible->ItemType == ItemType::Cup ? CupParent : BallParent).Get();
    // Without a holder or prefab only the picture is skipped; SelectedReward is already Item, so
    // the burst still awards the skin.
    if (!holder || !collectible->Prefab) return;
    GameObject& copy = engine().Instantiation(collectible->Prefab, {}, 0, holder);
    // Only a picture: no body, no collider.
    for (Rigidbody2D* body : copy.GetComponents<Rigidbody2D>()) {
        // Disabled first because destruction waits for the end of the frame, and until then the
        // body could still act.
        body->SetEnabled(false);
        engine().Destroy(*body);
    }
    for (CircleCollider2D* collider : copy.GetComponents<CircleCollider2D>()) {
        collider->SetEnabled(false);
        engine().Destroy(*collider);
    }
    copy.transform().SetLocalPosition({});
    copy.transform().SetLocalRotation(0);
    copy.layer = holder->layer;
    for (GameObject* child : copy.children())
        child->layer = holder->layer;
    std::vector<Renderable*> renderers;
    copy.GetComponentsInChildren<Renderable>(renderers, true);
    for (Renderable* r : renderers)
        r->SetDepth(kPrizeDepth);
}

void BreakableWall::OnTriggerEnter2D(Collider2D& other)
{
    // Every entry counts, a ball coming back in too.
    if (other.gameObject().tag == "Ball") ReceiveBall();
}

void BreakableWall::ReceiveBall()
{
    ++m_NbrBallsOnIt;
    // With a goal of 20 the fifth ball gives a charge of 0.25. The test avoids dividing by zero; a
    // goal of 0 or less bursts on the first ball.
    if (m_Goal > 0) UpdateCharge(static_cast<float>(m_NbrBallsOnIt) / static_cast<float>(m_Goal));
    if (m_NbrBallsOnIt >= m_Goal) Explose();
}

void BreakableWall::OnDeformed()
{
    if (WorldText* text = m_TextGoal.Get()) {
        Vec3 p = text->transform().localPosition();
        p.y = m_HauteurMin;
        text->transform().SetLocalPosition(p);
    }
}

void BreakableWall::OnExplosed()
{
    if (WorldText* text = m_TextGoal.Get()) text->gameObject().SetActive(false);
    if (!HasReward) return;
    if (SelectedReward == BreakableReward::Item && collectible) {
        if (GameManager* gm = GameManager::Instance()) gm->SkinCollected(*collectible);
    } else {
        // Stars go to two separate tallies, and a missing manager skips only its own.
        if (StarManager* stars = StarManager::Instance()) stars->AddStar(kPrizeStars);
        if (GameManager* gm = GameManager::Instance()) gm->m_extraStarsCollected += kPrizeStars;
    }
    if (GameObject* fx = CollectFX.Get()) fx->SetActive(true);
    if (GameObject* bubble = BubbleArea.Get()) bubble->SetActive(false);
}

} // namespace bc
