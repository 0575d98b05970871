#pragma once
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "views/View.h"

namespace bc {

/// The settings pop-up: a fading screen like the others, which also says when it is shown, hidden
/// and done fading. Its content is switched off while it is hidden, so every entry brings itself up
/// to date (Refresh) each time the pop-up opens.
class PopUpSettings : public View<PopUpSettings> {
public:
    /// The pop-up's panel and everything on it. Set by the template.
    Ref<GameObject> m_Content;

    Event<> OnShown;
    Event<> OnHidden;
    /// A fade in or out has ended.
    Event<> OnTransitionEnded;

    void Show() override;
    void Hide() override;

protected:
    void Awake() override;
    void Update() override;
};

} // namespace bc
