#pragma once
// A small scene to look at until the machine is built: a lit pile of gold coins and a few tokens
// on a dark floor, with soft shadows and now and then a sparkle. Behind the hidden --demo-scene.
class Scene;

struct DemoSceneSettings {
    int coins = 150;
    unsigned seed = 7;
};

void BuildDemoScene(Scene& _scene, const DemoSceneSettings& _settings = {});
