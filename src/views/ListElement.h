#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace bc {

class SettingsHandler;

/// A row of the settings pop-up's list: shown only while one of its entries is.
class ListElement : public Component {
public:
    /// The entries among its children, hidden ones included; collected at creation.
    std::vector<Ref<SettingsHandler>> m_Handlers;

    /// At least one of its entries is active.
    [[nodiscard]] bool HasActiveHandler() const;

protected:
    void Awake() override;
    void OnEnable() override;
};

} // namespace bc
