#pragma once
// The sections of the HUD beyond its bars: each panel or pop-up family is built by a function of
// its own, in a file of its own, called once from BuildMachineHud with the HUD's root and its
// UIManager. Private to Assets/.
struct MachineBuild;
class Transform;
class UIManager;
