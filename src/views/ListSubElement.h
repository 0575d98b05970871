#pragma once
#include "platform/core/Component.h"

namespace bc {

/// Marks the object that stands for one entry of the settings pop-up's list: an entry shown or
/// hidden (SettingsHandler::SetIsActive) shows or hides this object.
class ListSubElement : public Component {};

} // namespace bc
