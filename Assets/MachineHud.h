#pragma once
// The HUD of the machine, laid out for a portrait phone, with UIManager on its root and the
// pop-ups it holds.
struct MachineSceneSettings;
class MovingPlatform;

void BuildMachineHud(MovingPlatform* _pusher, const MachineSceneSettings& _settings);
