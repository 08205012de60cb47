/*
 * Turns a share of the gait's cycle into an ankle position and pitch: a straight run back along
 * the ground, then an arc forward through the air that joins its two ends.
 */
#include "engine/anim/footfall.h"

namespace anim {
namespace {

// Shares of the time on the ground.
constexpr float SoleFlatFrom = 0.25f;
constexpr float HeelRisesFrom = 0.55f;

}  // namespace

Footfall::Placement Footfall::At(float cycle, float stride) const {
    const float sinceLanding = glm::fract(cycle - lands);
    const float span = stride * down;
    engine::Vec3 position = at;
    float pitch = 0;
    if (sinceLanding < down) {
        const float t = sinceLanding / down;
        // With a stride of 1.5 and `down` at 0.6, `span` is 0.9: z runs from +0.45 to -0.45 in 0.6
        // of a cycle, which is 1.5 per cycle.
        position.z += span * (0.5f - t);
        pitch = push * glm::smoothstep(HeelRisesFrom, 1.f, t) - heel * (1 - glm::smoothstep(0.f, SoleFlatFrom, t));
    } else {
        const float t = (sinceLanding - down) / (1 - down);
        const float arc = std::sin(glm::radians(180 * t));
        position += engine::Vec3(out * arc, lift * arc, span * (glm::smoothstep(0.f, 1.f, t) - 0.5f));
        pitch = glm::mix(push, -heel, t * t);
    }
    const float heelUp = glm::radians(std::max(pitch, 0.f));
    // The ankle circles the ball, up and forward, so the ball keeps its place under a rising heel.
    return {position + toe * engine::Vec3(0, std::sin(heelUp), 1 - std::cos(heelUp)), pitch};
}

}  // namespace anim
