#pragma once

#include <memory>
#include <string>

#include "engine/render/drawable.h"
#include "engine/render/lighting.h"
#include "engine/render/model.h"

namespace render {

class BakedScenery;

/// The fixed surroundings of a scene, with their sky and light: one model in world space, whose occlusion, lamps
/// and sun shadow are baked when it is first drawn. Where light is kept and there is a graphics device to draw it
/// on, the light is read back, or baked, on a thread of its own from its start, while the rest of the scene starts.
class Scenery : public Drawable {
public:
    void AddTo(DrawList& list) override;
    /// Needs the graphics device.
    BakedScenery& Baked();

    std::string Model;  ///< A path under content/models.
    /// The box that cameras stay in. What cannot be seen from there is left out.
    engine::Vec3 ViewFrom{-10, 0, -10}, ViewTo{10, 6, 10};
    Lighting Light;
    FIELDS(Model, ViewFrom, ViewTo, Light)

private:
    void Start() override;
    const render::Model& Built();

    struct LightAhead;

    const render::Model* Cached = nullptr;
    std::shared_ptr<LightAhead> Ahead;
    std::shared_ptr<BakedScenery> Bake;
};

}  // namespace render
