#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/TextLayout.h"

#include <string>

namespace bc {

class Localization;

/// Put on an interface text: fills it with the translation of `key` at start and/or whenever it
/// is enabled; for Hebrew a middle-left text turns right-to-left and middle-right, and back.
class Translator : public Component {
public:
    Ref<Localization> localizationInstance;
    /// Carried, not read.
    bool isRightOrLeft = false;
    TextAlignment textAlignmentOptions = TextAlignment::MiddleCenter;
    bool AtStart = true;
    bool AtEnable = true;
    int index = 0;
    std::string key;

    void Translate();
    void Translate(const std::string& code);

protected:
    void Start() override;
    void OnEnable() override;
};

} // namespace bc
