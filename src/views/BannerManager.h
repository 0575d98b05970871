#pragma once
#include "core/SingletonMB.h"
#include "platform/core/Event.h"

namespace bc {

/// Asks the publishing SDK for its banner advert when the scene starts.
class BannerManager : public SingletonMB<BannerManager> {
public:
    /// The banner is shown; its height in canvas units (0 when there is none).
    Event<float> OnBannerShow;

protected:
    void Start() override;
};

} // namespace bc
