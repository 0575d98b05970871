#pragma once
#include "core/SingletonMB.h"
#include "meta/Item.h"
#include "platform/core/Ref.h"

#include <vector>

namespace bc {

class CanvasGroup;
class UIButton;
class UIImage;

/// Offers the skin a prize wall gave in the last level: claimed through an advert, or declined.
class BreakableSkinCollectedView : public SingletonMB<BreakableSkinCollectedView> {
public:
    ItemPtr collected;
    /// Every image that shows the skin (editor-set).
    std::vector<Ref<UIImage>> _skinImages;
    Ref<CanvasGroup> _group;
    /// Bound to ClaimCollectible and NoThanks (presentation extras).
    Ref<UIButton> _claimButton;
    Ref<UIButton> _noThanksButton;

    /// Shows the view with the skin: opaque, interactive, blocking touches.
    void Show(ItemPtr collectible);
    /// Transparent, not interactive, letting touches through.
    void Hide();
    /// A rewarded advert (when the prize record allows it and one is available) unlocks the skin if
    /// watched to the end, and closes the view either way; otherwise an interstitial (ignoring its
    /// pacing) unlocks it; with no advert at all nothing happens and the view stays open.
    void ClaimCollectible();
    /// Closes the view; the skin stays locked.
    void NoThanks() { Hide(); }
    [[nodiscard]] bool IsShown() const;

protected:
    void Awake() override;

private:
    Connection m_claim, m_noThanks;
};

} // namespace bc
