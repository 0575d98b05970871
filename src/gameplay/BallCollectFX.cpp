/*
 * Replays a catch effect on demand: creation fills in whichever references are still unset, and
 * each replay resets the picture to white before playing the animation.
 */
#include "gameplay/BallCollectFX.h"

#include "platform/core/GameObject.h"
#include "platform/render/Renderable.h"
#include "platform/tween/TweenAnimation.h"

namespace bc {

void BallCollectFX::Awake()
{
    if (!_anim) _anim = gameObject().GetComponentInChildren<TweenAnimation>(true);
    if (!_renderer) _renderer = gameObject().GetComponentInChildren<Renderable>(true);
}

void BallCollectFX::RestAnim()
{
    ++restarts;
    if (Renderable* r = _renderer.Get()) r->SetColor(Color::White());
    if (TweenAnimation* a = _anim.Get()) a->Play();
}

} // namespace bc
