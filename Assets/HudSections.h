#pragma once
// The sections of the HUD beyond its bars: each panel or pop-up family is built by a function of
// its own, in a file of its own, called once from BuildMachineHud with the HUD's root and its
// UIManager. Private to Assets/.
struct MachineBuild;
class Transform;
class UIManager;

/// The unstick button in the bottom bar, beside the pause button.
void BuildUnstickButton(Transform* _hud);
/// One purchase button per power, laid out as a grid filling _page (the prize panel's power
/// page, or any element standing in for it).
void BuildPowerButtons(Transform* _page);
