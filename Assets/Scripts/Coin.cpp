/*
 * Decides once, at start, whether this coin's renderer swaps to the shiny material.
 */
#include "Assets/Scripts/Coin.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/MeshRenderer.h"

void Coin::Start() {
    rend = GetComponent<MeshRenderer>();
    if (Random::Range(0, 2) == 1 && rend && shinyMat) rend->SetMaterial(shinyMat);
}
