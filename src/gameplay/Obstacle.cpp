/*
 * Sets up what gates and obstacles share and passes balls that enter the trigger to the subclass.
 * Init sizes the trigger, lets a moving behaviour adjust m_size, then sizes the chosen visual and
 * finds its mystery cover. Afterwards OnTriggerEnter2D filters contacts and calls
 * ActivateObstacle, and RevealMysterie removes the hidden state once.
 */
#include "gameplay/Obstacle.h"

#include "core/Cohort.h"
#include "core/LevelData.h"
#include "core/LevelManager.h"
#include "gameplay/Ball.h"
#include "gameplay/Movable.h"
#include "gameplay/ObstacleVisual.h"
#include "gameplay/Oscillate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleBurst.h"
#include "platform/tween/TweenAnimation.h"

namespace bc {

void Obstacle::Init(float _width, float _height, std::shared_ptr<const LevelData> _levelData, bool _isMystery)
{
    m_currentLevelData = std::move(_levelData);
    m_collider = Ref<BoxCollider2D>(gameObject().GetComponent<BoxCollider2D>());
    m_size = {_width, _height};
    // The trigger stops short of the walls on either side of the cell.
    const LevelManager* levels = LevelManager::Instance();
    const float wallThickness = levels ? levels->m_widthPatternWall : 0.5f;
    // A cell 5 wide with walls of 0.5 gets a trigger 4.5 wide.
    if (BoxCollider2D* trigger = m_collider.Get()) trigger->SetSize({_width - wallThickness, _height});

    m_oscillateComp = Ref<Oscillate>(gameObject().GetComponent<Oscillate>());
    m_movableComp = Ref<Movable>(gameObject().GetComponent<Movable>());
    if (m_oscillateComp || m_movableComp) {
        if (!m_currentLevelData) {
            Log::Error("Obstacle.Init: a moving obstacle needs its level data");
        } else {
            // The distance the centre can move before the cell's edge meets the level's side:
            // level width 10 and cell width 4 give 3 either way.
            const float travel = m_currentLevelData->Width / 2 - _width / 2;
            if (Oscillate* o = m_oscillateComp.Get()) o->Init(m_size, travel);
            // m_size goes in by reference and Movable narrows it, so this must come before the
            // visual is sized.
            if (Movable* m = m_movableComp.Get()) m->Init(m_size, travel);
        }
    }

    // Both visuals are switched off first; the chosen one's Init switches it back on.
    if (ObstacleVisual* v = m_objectVisual.Get()) v->gameObject().SetActive(false);
    if (ObstacleVisual* v = m_newObstacleVisual.Get()) v->gameObject().SetActive(false);
    n_usedVisual = IsCohort(CohortNames::ZoningTheme) ? m_newObstacleVisual : m_objectVisual;
    if (ObstacleVisual* v = n_usedVisual.Get()) v->Init(m_size);

    m_hideObstacle = _isMystery;
    // Cleared so that a repeated Init cannot keep a cover from the visual used before.
    m_mysterieObject = nullptr;
    if (ObstacleVisual* v = n_usedVisual.Get())
        if (TweenAnimation* cover = v->gameObject().GetComponentInChildren<TweenAnimation>(true))
            m_mysterieObject = Ref<GameObject>(cover->gameObject());
    if (GameObject* cover = m_mysterieObject.Get()) cover->SetActive(_isMystery);
}

void Obstacle::AnimateObstacle(Vec3 _position)
{
    if (m_fxObject) (void)engine().Instantiation(m_fxObject, _position, 0);
}

void Obstacle::RevealMysterie()
{
    if (!m_hideObstacle) return;
    // Cleared before the effects, so a second call returns early and Operator can show its number
    // right after this.
    m_hideObstacle = false;
    if (GameObject* cover = m_mysterieObject.Get()) {
        if (TweenAnimation* reveal = cover->GetComponent<TweenAnimation>()) reveal->Play();
        // A burst without a count of its own throws 12 particles.
        if (ParticleBurst* burst = cover->GetComponentInChildren<ParticleBurst>(true))
            burst->Emit(burst->emitOnEnable > 0 ? burst->emitOnEnable : 12);
    }
}

void Obstacle::OnTriggerEnter2D(Collider2D& other)
{
    // A used-up gate waits for its destruction at the end of the frame: it acts no more.
    if (gameObject().IsDestroyed()) return;
    GameObject& object = other.gameObject();
    if (object.tag != "Ball" || object.IsDestroyed()) return;
    if (Ball* ball = object.GetComponent<Ball>()) ActivateObstacle(*ball);
}

} // namespace bc
