#pragma once
#include "views/View.h"

namespace bc {

/// The screen of the settings pop-up's button (a SettingsButton), shown with the main menu and
/// hidden when play starts.
class SettingsButtonView : public View<SettingsButtonView> {};

} // namespace bc
