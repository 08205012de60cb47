#pragma once

#include <optional>

#include "engine/scene/component.h"

namespace nav {

/// Marks the region of a scene in which agents walk. The mesh is baked from the static colliders in that region when
/// an agent first needs it. A scene has one.
class NavSurface : public engine::Component {
public:
    engine::Vec3 Size{100, 20, 100};
    engine::Vec3 Center;  ///< From its object's position. The region is neither turned nor scaled.
    float AgentRadius = 0.35f;
    float AgentHeight = 1.8f;
    float StepHeight = 0.45f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    FIELDS(Size, Center, AgentRadius, AgentHeight, StepHeight)
};

/// The closest walkable point within a few metres.
std::optional<engine::Vec3> NearestWalkable(engine::Vec3 position);

}  // namespace nav
