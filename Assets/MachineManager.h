#pragma once
// MachineManager: the machine's colour. The choice recolours the machine's shared material,
// highlights the chosen swatch and is saved with the game.
#include "Assets/Scripts/SceneSingleton.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <memory>
#include <vector>

struct Material;

class MachineManager : public SceneSingleton<MachineManager> {
public:
    /// The machine's shared material: every part drawn with it changes colour together.
    std::shared_ptr<Material> mat;
    std::vector<Color> colors;
    /// One highlight frame per colour, in the order of colors.
    std::vector<Ref<GameObject>> uiBorders;
    int selectedColorIndex = 0;

    void ChangeColour(int _colourIndex);
};
