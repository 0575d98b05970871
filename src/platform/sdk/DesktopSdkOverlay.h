#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace bc {

class DesktopPublishingSdk;
class GameObject;
class UIText;

/// The look of the desktop SDK in a window: the stand-in advert (countdown and close control),
/// the consent screen and banner, and the banner advert, drawn on a canvas above the game. Built
/// under its own object, which survives scene loads; it shows whatever the SDK's state says.
class DesktopSdkOverlay : public Component {
public:
    /// Canvas order: above every game screen.
    static constexpr int kSortingOrder = 1000;

    /// Builds the overlay on a new object kept across scene loads. `sdk` outlives it.
    static DesktopSdkOverlay& Create(Engine& engine, DesktopPublishingSdk& sdk);

    [[nodiscard]] GameObject* advertPanel() const { return m_advert.Get(); }
    [[nodiscard]] GameObject* advertCloseButton() const { return m_advertClose.Get(); }
    [[nodiscard]] GameObject* consentScreen() const { return m_consentScreen.Get(); }
    [[nodiscard]] GameObject* consentBanner() const { return m_consentBanner.Get(); }
    [[nodiscard]] GameObject* bannerAdvert() const { return m_banner.Get(); }
    [[nodiscard]] UIText* advertCountdownText() const { return m_countdown.Get(); }

protected:
    void LateUpdate() override;

private:
    void Build();

    DesktopPublishingSdk* m_sdk = nullptr;
    Ref<GameObject> m_advert, m_advertClose, m_consentScreen, m_consentBanner, m_banner;
    Ref<UIText> m_countdown, m_placement;
    ConnectionList m_clicks;
};

} // namespace bc
