#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace render {
class Line;
}

/// A continuous beam from its object to a point: flickering lines, and an effect where it strikes.
class LaserBeam : public engine::Component {
public:
    void Reach(engine::Vec3 point) { End = point; }

protected:
    void LateUpdate() override;

private:
    std::vector<engine::Handle<render::Line>> Lines;
    engine::Handle<engine::Object> Impact;
    float Waver = 0;  ///< Metres by which all lines but the first wind about the straight one.
    FIELDS(Lines, Impact, Waver)

    engine::Vec3 End;
};
