#pragma once
#include "meta/Item.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <functional>

namespace bc {

class ShopManager;
class SkinUnlockPopUp;
class UIImage;
class UIText;

/// The win screen's bar towards the next skin: the skin's icon filled from the bottom, counting
/// up one percent at a time (about a second for the whole run), and the percentage.
class SkinUnlockProgress : public Component {
public:
    Ref<UIText> _progressionText;
    /// The filled icon.
    Ref<UIImage> _maskImage;
    /// The icon under it.
    Ref<UIImage> _iconImage;
    /// A bar beside the icon, filled with it (optional).
    Ref<UIImage> _barImage;
    /// Seconds the bar waits at its start before counting, so that it fills after what its screen
    /// shows first.
    double m_StartDelay = 0;

    /// The run from one star total to another towards the next skin to unlock.
    struct Run {
        ItemPtr next;
        int start = 0; ///< percent
        int end = 0;   ///< percent
    };
    /// Where the bar runs when the star total goes from `startStars` to `endStars`: towards the
    /// cheapest skin locked at `startStars` (a skin these stars unlocked counts as locked), from the
    /// shop's progress base to its price, in whole percent (may lie outside 0..100). No next skin
    /// when everything is unlocked.
    [[nodiscard]] static Run GradualUnlock(const ShopManager& shop, int startStars, int endStars);

    /// Counts from `start` (from 0) to `finish` (up to 100) percent with the item's icon, showing
    /// nothing outside 0..100; calls `onUnlocked` once the bar stands at 100. Equal ends stay put; a
    /// start above the finish jumps to it.
    void ShowAnimation(int start, int finish, ItemPtr item, std::function<void()> onUnlocked);
    /// GradualUnlock, then the animation; at 100 % `popUp` offers the skin if it is unlocked by
    /// then (the drawer shop's star check unlocks it as the stars are stored), never a locked one.
    void ShowGradualUnlock(int startStars, int endStars, SkinUnlockPopUp* popUp);

    /// The percentage shown now.
    [[nodiscard]] int Shown() const { return m_shown; }

private:
    Task Count(int start, int finish, std::function<void()> onUnlocked);
    void ShowPercent(int percent);
    CoroutineHandle m_count;
    int m_shown = 0;
};

} // namespace bc
