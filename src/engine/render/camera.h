#pragma once

#include "engine/render/drawable.h"

namespace render {

struct View;

/// Sky starts a new picture; Depth draws over what cameras of lower depth have drawn.
ENUM(CameraClear, Sky, Depth)

/// Looks along its object's +z and fills the screen.
class Camera : public engine::Component {
public:
    /// The live camera that starts the picture now on screen; empty when there is none.
    static engine::Handle<Camera> Main();

    /// From the near plane through a pixel, counted from the bottom left.
    engine::Ray ScreenToRay(engine::Vec2 pixel) const;
    /// A pixel, and in z the distance ahead of the camera: negative behind it, where the pixel is mirrored.
    engine::Vec3 WorldToScreen(engine::Vec3 point) const;
    View ViewFor(float aspect) const;

    float FieldOfView = 45;  ///< From the bottom of the screen to the top.
    float Near = 0.1f;
    float Far = 600;
    float Depth = 0;  ///< Higher draws later.
    engine::LayerMask Layers = engine::LayerMask::All();
    CameraClear Clear = CameraClear::Sky;
    FIELDS(FieldOfView, Near, Far, Depth, Layers, Clear)

private:
    void OnEnable() override;
    void OnDisable() override;
    /// In pixels, for the present screen.
    float FocalLength() const;
};

/// Drains the colour from the 3D picture while it is live.
class GreyEffect : public Drawable {
public:
    void AddTo(DrawList& list) override;

    float Amount = 1;
    FIELDS(Amount)
};

}  // namespace render
