/*
 * Feeds a debug panel section with live ball figures. Creation registers text callbacks and a
 * graph series that the panel and this component share, and each update then pushes one sample
 * into the series. The callbacks look up the managers on every call, so they keep no pointer into
 * a scene.
 */
#include "gameplay/BallDebugSection.h"

#include "core/GameManager.h"
#include "gameplay/BallManager.h"
#include "platform/core/Engine.h"
#include "platform/debug/DebugPanel.h"

#include <cstdio>
#include <string>

namespace bc {

void BallDebugSection::Awake()
{
    DebugPanel* panel = engine().GetModule<DebugPanel>();
    if (!panel) return;
    DebugSection s(kSection, 20);
    s.Value("Pool", [] {
        const BallManager* balls = BallManager::Instance();
        const Pool<Ball>* pool = balls ? balls->m_Pool.get() : nullptr;
        if (!pool) return std::string("no ball manager in this scene");
        char buf[160];
        // Free counts the members that are not locked, which can differ from those not in play:
        // 100 members with 12 locked and 10 active show 88 free.
        std::snprintf(buf, sizeof buf, "%d in play, %d free, %d in all (limit %d); %d queued",
                      pool->NbActiveInstance(), pool->Size() - pool->NbLockInstance(), pool->Size(),
                      balls->m_MaxPoolSize, balls->NbBallRequested());
        return std::string(buf);
    });
    s.Value("This step", [] {
        const GameManager* game = GameManager::Instance();
        if (!game) return std::string("-");
        char buf[160];
        std::snprintf(buf, sizeof buf, "step %d: %d active, %d collected, %d destroyed",
                      game->m_CurrentStep + 1, game->NbActiveBall, game->NbCollectedBall,
                      game->NbDestroyedBall);
        return std::string(buf);
    });
    s.Graph("Balls in play", m_inPlay, "balls");
    m_section = panel->Add(std::move(s));
}

void BallDebugSection::Update()
{
    // Without a panel the connection was never made, so no samples are gathered.
    if (!m_section.Connected()) return;
    const BallManager* balls = BallManager::Instance();
    const Pool<Ball>* pool = balls ? balls->m_Pool.get() : nullptr;
    m_inPlay->Push(pool ? float(pool->NbActiveInstance()) : 0.0f);
}

} // namespace bc
