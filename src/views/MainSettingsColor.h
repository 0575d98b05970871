#pragma once
#include "platform/core/Ref.h"
#include "views/SettingsColor.h"

namespace bc {

class UIImage;

/// Gives the image on its object the theme's main colour.
class MainSettingsColor : public SettingsColor {
public:
    Ref<UIImage> m_Image;

    void Initialize() override;
    void SetColor() override;
};

} // namespace bc
