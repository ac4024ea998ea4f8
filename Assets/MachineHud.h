#pragma once
// The HUD of the machine, laid out for a portrait phone, with UIManager on its root and the
// pop-ups it holds. Built unless the settings ask for no HUD.
struct MachineBuild;

void BuildMachineHud(MachineBuild& _build);
