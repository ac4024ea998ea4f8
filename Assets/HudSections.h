#pragma once
// The sections of the HUD beyond its bars: each panel or pop-up family is built by a function of
// its own, in a file of its own, called once from BuildMachineHud with the HUD's root and its
// UIManager. Private to Assets/.
struct MachineBuild;
class Transform;
class UIManager;

/// The ad button (Assets/HudAds.cpp), beside the prize button: the reward and, on a badge, the
/// allowance. Sets AdManager's adsButtonObject and adsRemainingTxt.
void BuildAdButton(MachineBuild& _build, Transform* _hud, UIManager& _ui);

/// The house advert the local advert SDK shows (Assets/HudAds.cpp): a full-screen sheet for one
/// of the game's powers with its countdown, skip and close controls. Over everything else.
void BuildHouseAd(MachineBuild& _build, Transform* _hud, UIManager& _ui);

/// The tutorial (Assets/HudTutorial.cpp): its pages over a veil that takes every tap, and the
/// stop control. The TutorialManager's own object becomes the tutorial's root. Over the HUD.
void BuildTutorial(MachineBuild& _build, Transform* _hud, UIManager& _ui);
