#pragma once
#include "views/View.h"

namespace bc {

/// The settings button's screen, shown with the main menu and hidden when play starts. Only the
/// fade of the base: the button on it comes with the settings screen, and no scene holds one yet.
class SettingsButtonView : public View<SettingsButtonView> {};

} // namespace bc
