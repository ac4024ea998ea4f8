/*
 * Switches the machine to a colour of its table: the index is checked first, then stored, and the
 * shared material and the swatch frames follow it.
 */
#include "Assets/MachineManager.h"

#include "platform/core/Log.h"
#include "platform/render/Material.h"

void MachineManager::ChangeColour(int _colourIndex) {
    // An index outside the colour table (an old or damaged save) keeps the current colour.
    if (_colourIndex < 0 || _colourIndex >= static_cast<int>(colors.size())) {
        Log::Warning("machine colour " + std::to_string(_colourIndex) + " is not in the colour table; kept " +
                     std::to_string(selectedColorIndex));
        return;
    }
    selectedColorIndex = _colourIndex;
    if (mat) mat->color = colors[static_cast<size_t>(_colourIndex)];
    for (auto& border : uiBorders)
        if (border) border->SetActive(false);
    // There may be fewer frames than colours, or empty ones; the choice then goes unhighlighted.
    if (static_cast<size_t>(_colourIndex) < uiBorders.size() && uiBorders[static_cast<size_t>(_colourIndex)])
        uiBorders[static_cast<size_t>(_colourIndex)]->SetActive(true);
}
