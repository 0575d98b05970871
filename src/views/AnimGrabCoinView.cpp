/*
 * Brings level points and interface points into one space, the view's own rectangle, and flies a
 * short-lived copy of a picture between two of them. Fire projects the start, sets off the move
 * tweens and leaves the copy to a coroutine that destroys it. Awake has to fetch the rectangle
 * first, since both conversions return the origin without it.
 */
#include "views/AnimGrabCoinView.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIRect.h"

namespace bc {

void AnimGrabCoinView::Awake()
{
    SingletonMB::Awake();
    canvasRectT = gameObject().GetComponent<UIRect>();
}

Vec2 AnimGrabCoinView::ProjectLevelPoint(Vec3 world) const
{
    const Camera* camera = Camera::main();
    const UIRect* view = canvasRectT.Get();
    if (!camera || !view) return {};
    return view->ScreenToLocal(camera->WorldToScreen(world));
}

Vec2 AnimGrabCoinView::ViewPointOf(const UIRect& element) const
{
    const UIRect* view = canvasRectT.Get();
    if (!view) return {};
    // Undoing the view's own canvas transform makes the result usable directly as Fire's PosGoal.
    return view->localToCanvas().Inverse().Apply(element.CanvasPosition());
}

void AnimGrabCoinView::Fire(const Sprite& ImageSprite, Vec2 SizeImage, Vec3 PosInitial, Vec2 PosGoal,
                            Vec3 CurvePos, float Timing)
{
    if (!m_SpriteObject) return;
    GameObject& copy = engine().Instantiation(m_SpriteObject, {}, 0, &gameObject());
    if (GameObject* n2 = copy.FindChild("N2")) {
        if (GameObject* image = n2->FindChild("Image")) {
            if (auto* picture = image->GetComponent<UIImage>()) picture->SetSprite(ImageSprite);
            if (auto* rect = image->GetComponent<UIRect>()) rect->SetSizeDelta(SizeImage);
        }
        // Out to the curve offset and back while the copy flies: the path bends.
        Tweens::LocalMove(*n2, CurvePos, Timing * 0.5f).SetLoops(2, LoopType::Yoyo).SetEase(Ease::Linear);
    }
    // Anchored at the view's pivot, the copy's local position is a point of the view's space.
    if (auto* rect = copy.GetComponent<UIRect>()) {
        const Vec2 pivot = canvasRectT ? canvasRectT->pivot() : Vec2{0.5f, 0.5f};
        rect->SetAnchors(pivot, pivot);
        rect->SetAnchoredPosition({});
    }
    const Vec2 start = ProjectLevelPoint(PosInitial);
    copy.transform().SetLocalPosition({start.x, start.y, 0});
    copy.SetActive(true);
    // The root flies straight while N2 bends inside it: with Timing 1, N2 reaches CurvePos at 0.5
    // s and is back as the root lands.
    Tweens::LocalMove(copy, Vec3{PosGoal.x, PosGoal.y, 0}, Timing).SetEase(Ease::Linear);
    StartCoroutine(DestroyAfter(Ref<GameObject>(copy), Timing));
}

Task AnimGrabCoinView::DestroyAfter(Ref<GameObject> copy, float seconds)
{
    co_await wait(seconds);
    // The copy may already be gone when the wait ends.
    if (GameObject* o = copy.Get()) engine().Destroy(*o);
}

} // namespace bc
