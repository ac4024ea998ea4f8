#pragma once
struct MachineBuild;

/// The plinko board beside the machine, its slot labels and the plinko manager, which is the
/// board itself. Built after the HUD and the camera.
void BuildPlinkoBoard(MachineBuild& _b);
