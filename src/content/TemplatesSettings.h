#pragma once

namespace bc {

class GameObject;

/// The menu's settings button (top left), opening the settings pop-up.
void BuildSettingsButtonView(GameObject& root);
/// The settings pop-up's canvas: a panel listing sound, vibration and privacy, and a close button.
void BuildPopUpSettings(GameObject& root);
/// The settings screen: big sound and vibration buttons, the privacy button, close.
void BuildSettingsView(GameObject& root);
/// The tutorial hand, showing the press and the drag.
void BuildTutoView(GameObject& root);
/// What the start-up scene shows while it loads: the name and a spinner.
void BuildLoadingScreen(GameObject& root);

} // namespace bc
