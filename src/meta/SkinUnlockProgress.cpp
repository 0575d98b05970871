#include "meta/SkinUnlockProgress.h"

#include "meta/ShopManager.h"
#include "meta/SkinUnlockPopUp.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

#include <algorithm>

namespace bc {

namespace {
/// The skin the player was heading for at `startStars`: the cheapest one still locked, or one the
/// stars up to `endStars` have already unlocked (the shop unlocks a skin the moment its price is
/// reached, so by the time the win screen shows, the skin this level earned is no longer locked).
ItemPtr NextTarget(const ShopManager& shop, int startStars, int endStars)
{
    ItemPtr best;
    int bestPrice = 0;
    for (const ItemPtr& item : shop.AllItems) {
        if (!item || item->UnlockedByDefault) continue;
        const int price = shop.GetPrice(*item);
        const bool reachedNow = price > startStars && price <= endStars;
        if (shop.IsUnlocked(*item) && !reachedNow) continue;
        if (!best || price < bestPrice) {
            best = item;
            bestPrice = price;
        }
    }
    return best;
}
} // namespace

SkinUnlockProgress::Run SkinUnlockProgress::GradualUnlock(const ShopManager& shop, int startStars,
                                                          int endStars)
{
    Run run;
    run.next = NextTarget(shop, startStars, endStars);
    if (!run.next) return run;
    const int target = shop.GetPrice(*run.next);
    const int base = shop.ProgressBase(*run.next);
    if (target - base == 0) return run;
    // Whole numbers, truncated toward zero; in 64 bits so a huge star total cannot wrap.
    run.start = int((long long)(startStars - base) * 100 / (target - base));
    run.end = int((long long)(endStars - base) * 100 / (target - base));
    return run;
}

void SkinUnlockProgress::ShowAnimation(int start, int finish, ItemPtr item, std::function<void()> onUnlocked)
{
    start = std::max(0, start);
    finish = std::min(finish, 100);
    for (UIImage* image : {_maskImage.Get(), _iconImage.Get()})
        if (image && item) image->SetSprite(item->Icon);
    ShowPercent(start);
    StopCoroutine(m_count);
    m_count = StartCoroutine(Count(start, finish, std::move(onUnlocked)));
}

Task SkinUnlockProgress::Count(int start, int finish, std::function<void()> onUnlocked)
{
    // Equal ends: nothing to count, and the bar waits where it is.
    if (start == finish) co_return;
    if (m_StartDelay > 0) co_await wait(m_StartDelay);
    if (start < finish) {
        const double step = 1.0 / double(finish - start);
        for (int current = start; current < finish;) {
            co_await wait(step);
            ShowPercent(++current);
        }
        co_await wait(step);
    }
    // A start above the end jumps to it.
    ShowPercent(finish);
    if (finish >= 100 && onUnlocked) onUnlocked();
}

void SkinUnlockProgress::ShowPercent(int percent)
{
    // The bar never shows past its ends, whatever the totals.
    percent = std::clamp(percent, 0, 100);
    m_shown = percent;
    if (UIText* text = _progressionText.Get()) text->SetText(std::to_string(percent) + "%");
    for (UIImage* image : {_maskImage.Get(), _barImage.Get()})
        if (image) image->SetFillAmount(float(percent) / 100.0f);
}

void SkinUnlockProgress::ShowGradualUnlock(int startStars, int endStars, SkinUnlockPopUp* popUp)
{
    ShopManager* shop = ShopManager::Instance();
    if (!shop) return;
    const Run run = GradualUnlock(*shop, startStars, endStars);
    if (!run.next) return;
    const Ref<SkinUnlockPopUp> target(popUp);
    const ItemPtr next = run.next;
    ShowAnimation(run.start, run.end, next, [target, next] {
        ShopManager* s = ShopManager::Instance();
        SkinUnlockPopUp* p = target.Get();
        if (p && s && s->IsUnlocked(*next)) p->Show(next);
    });
}

} // namespace bc
