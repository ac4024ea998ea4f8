#pragma once
// Light: a directional light shining along its transform's forward (+z), like the sun: its
// position does not matter. The renderer uses the first active light that is enabled, with
// shadows when it casts them. RenderSettings holds the scene-wide ambient light.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Light : public Component {
public:
    Light() = default;
    Light(const Light& _other);
    ~Light() override;

    Color color = Color::White();
    float intensity = 1;
    bool shadows = true;
    /// 0 to 1: how dark a full shadow is (1 keeps only the ambient light).
    float shadowStrength = 0.85f;
    /// Blur radius of shadow edges in shadow-map texels; larger is softer.
    float shadowSoftness = 1.5f;

    /// The direction the light travels, in world space.
    Vector3 Direction() const;
    /// The light of the current scene: the first enabled one, or none.
    static Light* Main();

    void OnEnable() override;
    void OnDisable() override;

private:
    bool enlisted = false;
};

/// Light that reaches every surface from all around: a sky above and the ground's bounce below.
/// Shared by every scene of the process; reflections on metals use the same sky.
struct RenderSettings {
    Color ambientSky{0.42f, 0.45f, 0.55f, 1};
    Color ambientGround{0.16f, 0.13f, 0.12f, 1};
    float ambientIntensity = 1;
    /// Brightness of reflections of the surroundings on smooth and metal surfaces.
    float reflectionIntensity = 1;
    /// Exposure of the final image, before tone mapping.
    float exposure = 1;
    /// Darkening towards the screen's corners, 0 for none.
    float vignette = 0.35f;
    /// Glow around bright and emissive surfaces, 0 for none.
    float bloom = 0.6f;

    static RenderSettings& Current();
};
