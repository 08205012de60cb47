/*
 * Redraws a beam each frame, after the updates, as one straight line from its object to the last
 * point given to Reach, with the other lines wound round it. The clock drives the winding, so the
 * strands seem to spin.
 */
#include "battle/weapons/laser_beam.h"

#include "engine/render/line.h"
#include "engine/scene/time.h"

REGISTER_COMPONENT(LaserBeam)

namespace {

constexpr int Segments = 32;
constexpr float RadiansPerSegment = 1.1f;
constexpr float RadiansPerSecond = 40;

}  // namespace

void LaserBeam::LateUpdate() {
    const engine::Vec3 start = Owner().Position();
    const float spin = static_cast<float>(engine::Time::Now()) * RadiansPerSecond;
    Impact->SetPosition(End);
    Lines.front()->Points = {start, End};
    for (std::size_t strand = 1; strand < Lines.size(); ++strand) {
        std::vector<engine::Vec3>& points = Lines[strand]->Points;
        points.clear();
        for (int segment = 0; segment <= Segments; ++segment) {
            // The points crowd near the muzzle, where perspective makes the beam largest.
            const float share = static_cast<float>(segment) / Segments;
            // Each further strand is half a turn from the one before, so strands 1 and 2 face each
            // other across the beam. The sine below brings the offset to zero at both ends, where
            // all the lines meet.
            const float angle = segment * RadiansPerSegment - spin + strand * glm::pi<float>();
            const engine::Vec3 aside = Owner().Rotation() * engine::Vec3(std::cos(angle), std::sin(angle), 0);
            points.push_back(engine::Lerp(start, End, share * share) +
                             aside * Waver * std::sin(share * glm::pi<float>()));
        }
    }
}
