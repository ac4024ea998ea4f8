#pragma once
// Coin: the behaviour of a coin body. Half the coins, drawn at random, shine.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <memory>

struct Material;
class MeshRenderer;

class Coin : public Behaviour {
public:
    std::shared_ptr<Material> shinyMat;
    void Start() override;

private:
    Ref<MeshRenderer> rend;
};
